/*
 * Builds one reward's icon and amount text in init, from the reward it is given. The icon is
 * scaled through a wrapping container, and the text starts where the icon's square ends.
 */
#include "view/quests/UIQuestReward.h"

#include "view/layout/AlignUtils.h"
#include "view/widgets/UIImage.h"

namespace zu {

UIQuestReward::UIQuestReward(AssetStorePtr assets, QuestRewardPtr reward)
    : UIObject("UIQuestReward"), _assets(std::move(assets)), _reward(std::move(reward)) {}

void UIQuestReward::init() {
    UIObject::init();
    // The reward is its quest's: rebuilding a row must leave it whole.
    setAutoDisposeModel(false);
    setModel(_reward);
    auto icon =
        GameObject::create<UIImage>(_assets, _reward->textureAtlasName, _reward->textureName);
    auto box = GameObject::create<GameObject>("reward icon");
    box->addChild(icon);
    _baseContainer->addChild(box);
    // Measured in the icon's own space and applied to the box, so the icon object itself is never
    // resized here.
    Rectangle fitted = AlignUtils::fit(icon->getBounds(icon.get()), {0, 0, ICON_BOX, ICON_BOX},
                                       AlignUtils::SHOW_ALL, false, true);
    box->setWidth(fitted.width);
    box->setHeight(fitted.height);
    box->setPosition(fitted.x, fitted.y);

    label = GameObject::create<UILabel>(LABEL_WIDTH, ICON_BOX, _reward->getString(), TEXT_SIZE,
                                        UILabel::WHITE, "Segoe");
    // This is a copy: changing it does nothing to the label until setFormat hands it back.
    TextFormat format = label->textField()->format();
    format.letterSpacing = LETTER_SPACING;
    label->textField()->setFormat(format);
    label->setX(ICON_BOX);
    _baseContainer->addChild(label);
}

}  // namespace zu

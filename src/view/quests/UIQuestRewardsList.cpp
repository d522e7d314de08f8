/*
 * Lays out a quest's rewards from left to right, one cell each. The constructor, init and setQuest
 * only bind the quest; the cells are made in display, so a quest set later shows at the next
 * display call.
 */
#include "view/quests/UIQuestRewardsList.h"

#include "view/layout/AlignUtils.h"
#include "view/quests/UIQuestReward.h"

namespace zu {

UIQuestRewardsList::UIQuestRewardsList(AssetStorePtr assets, QuestPtr quest)
    : UIObject("UIQuestRewardsList"), _assets(std::move(assets)), _quest(std::move(quest)) {}

void UIQuestRewardsList::init() {
    UIObject::init();
    setAutoDisposeModel(false);  // quests outlive their cards
    if (_quest) setModel(_quest);
}

void UIQuestRewardsList::setQuest(QuestPtr quest) {
    _quest = std::move(quest);
    if (_quest) setModel(_quest);
}

void UIQuestRewardsList::display() {
    UIObject::display();
    _baseContainer->removeChildren(true);
    // The old cells are already gone here, so a null quest leaves an empty row.
    if (!_quest) return;
    double x = 0;
    for (const auto& reward : _quest->rewards) {
        auto cell = GameObject::create<UIQuestReward>(_assets, reward);
        Rectangle fitted =
            AlignUtils::fit(cell->getBounds(cell.get()), {0, 0, CELL_WIDTH, CELL_HEIGHT},
                            AlignUtils::SHOW_ALL, false, true, false);
        cell->setWidth(fitted.width);
        cell->setHeight(fitted.height);
        cell->setPosition(x, fitted.y);
        _baseContainer->addChild(cell);
        // Steps by the fitted width: cells 200 wide start at 0, 220 and 440, and a narrower one
        // draws the next closer.
        x += cell->width() + GAP;
    }
}

}  // namespace zu

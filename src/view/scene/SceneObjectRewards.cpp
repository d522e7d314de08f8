// SceneObject: the on-screen giving of rewards and items through timed
// overlays, and the overlay of a finished quest.
#include <memory>

#include "base/utils/NumberUtils.h"
#include "model/core/Inventory.h"
#include "model/core/QuestReward.h"
#include "model/database/GameDatabase.h"
#include "view/items/GameItemObject.h"
#include "view/layout/AlignUtils.h"
#include "view/overlays/AnimationOverlay.h"
#include "view/overlays/LevelUpOverlay.h"
#include "view/overlays/RewardOverlay.h"
#include "view/quests/UIQuest.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"

namespace zu {

namespace {

constexpr double ICON_BOX = 250;
constexpr double LABEL_SIZE = 80;
constexpr const char* REWARD_FONT = "Hallo";
constexpr const char* ITEM_FONT = "goldenfont";
constexpr const char* PARTICLES = RewardOverlay::DEFAULT_PARTICLES;

// A row of icons standing on one line, side by side, each with its caption
// centred under it.
class RewardRow {
  public:
    explicit RewardRow(const std::string& name) : row_(GameObject::create<UIObject>(name)) {}

    // Measures the picture, fits it and only then places it, since the caption is centred on the
    // fitted width and not on the natural one.
    void add(const AssetStorePtr& assets, const std::string& atlas, const std::string& texture,
             const std::string& caption, const std::string& font) {
        auto icon = GameObject::create<UIImage>(assets, atlas, texture);
        Rectangle natural = icon->getBounds(icon.get());
        Rectangle fitted = AlignUtils::fit(natural, {0, 0, ICON_BOX, ICON_BOX});
        // The pivot counts in the picture's own unscaled coordinates, so it takes the natural
        // bottom, not the fitted one. With the lower edge as pivot, pictures of different heights
        // share one base line.
        icon->setPivotY(natural.bottom());
        icon->setWidth(fitted.width);
        icon->setHeight(fitted.height);
        // Read before the icon is added, so the width covers just the earlier icons and captions,
        // and the new icon starts after them.
        icon->setX(row_->width());
        row_->baseContainer()->addChild(icon);

        auto label = GameObject::create<UILabel>(0, 0, caption, LABEL_SIZE, UILabel::WHITE, font);
        // A caption 150 wide under an icon 250 wide moves in by (250 - 150) / 2 = 50. One 300 wide
        // gets -25 and sticks out equally on both sides.
        label->setX(icon->x() + (fitted.width - label->width()) / 2);
        row_->baseContainer()->addChild(label);
    }
    // The helper is a local of the giving methods; the row itself lives on through this shared
    // pointer once an overlay has taken it.
    const UIObjectPtr& view() const { return row_; }

  private:
    UIObjectPtr row_;
};

// Gives a longer row more reading time: three entries stay for 2300 + 3 * 500 = 3800 ms, an empty
// list for 2300 ms.
double overlayTime(size_t count) {
    return SceneObject::OVERLAY_MS + SceneObject::OVERLAY_MS_PER_REWARD * count;
}

}  // namespace

void SceneObject::giveRewards(std::vector<std::shared_ptr<QuestReward>> list, bool give,
                              Callback onComplete, bool /*showChestOpen*/, bool saveAfterGiving) {
    RewardRow row("rewards(giveRewards)");
    for (const auto& reward : list)
        row.add(assets(), reward->textureAtlasName, reward->textureName, reward->getString(),
                REWARD_FONT);
    // Taken before the list moves into the closure below, because a moved-from vector no longer
    // has a size to rely on.
    size_t count = list.size();
    // The closure owns the rewards until the overlay calls it, so the caller need not keep them.
    // The save comes after the loop, so one save covers the whole list, and it is skipped when
    // nothing is given.
    auto credit = [list = std::move(list), give, saveAfterGiving] {
        if (!give) return;
        for (const auto& reward : list) reward->give();
        if (saveAfterGiving) GameDatabase::getInstance()->save();
    };
    showRewardOverlay(row.view(), REWARDS_TITLE, "", PARTICLES, std::move(credit),
                      std::move(onComplete), overlayTime(count));
}

void SceneObject::giveItems(std::vector<std::shared_ptr<GameItemObject>> list, bool give,
                            std::string text, Callback onComplete) {
    RewardRow row("rewards(giveItems)");
    // Collects the models behind the views, so that the later credit depends on neither the views
    // nor what they show by then.
    std::vector<GameItemPtr> items;
    for (const auto& view : list) {
        GameItemPtr item = view->item();
        // A view without an item gets no icon and is not credited.
        if (!item) continue;
        row.add(assets(), item->textureAtlasName(), item->textureName(), item->itemFriendlyName,
                ITEM_FONT);
        items.push_back(item);
    }
    auto credit = [items = std::move(items), give] {
        if (!give) return;
        for (const auto& item : items) Inventory::getInstance()->add(item);
    };
    // The list was only read above, never moved from, so its size still holds here.
    showRewardOverlay(row.view(), std::move(text), "", PARTICLES, std::move(credit),
                      std::move(onComplete), overlayTime(list.size()));
}

// Builds captions from amounts rather than names, and shows the row for a fixed 30 s however many
// items it has.
void SceneObject::levelUp(std::vector<std::shared_ptr<GameItemObject>> items,
                          std::vector<std::string> suffixes, int level, bool give,
                          Callback onComplete) {
    RewardRow row("rewards(levelUp)");
    for (size_t i = 0; i < items.size(); ++i) {
        GameItemPtr item = items[i]->item();
        if (!item) continue;
        // Suffixes pair with items by index, and a skipped item still uses up its index. With
        // three items and two suffixes, the third caption ends after the number.
        std::string suffix = i < suffixes.size() ? suffixes[i] : "";
        row.add(assets(), item->textureAtlasName(), item->textureName(),
                "+" + NumberUtils::addComma(item->count) + suffix, ITEM_FONT);
        if (give) Inventory::getInstance()->add(item);
    }
    showLevelUpOverlay(row.view(), "LEVEL UP!", "LEVEL " + std::to_string(level), PARTICLES,
                       std::move(onComplete), LEVEL_UP_MS);
}

// The overlay's own callback stays empty, because completion is reported through the queue.
void SceneObject::showRewardOverlay(std::shared_ptr<UIObject> content, std::string text1,
                                    std::string text2, std::string particles, Callback onShow,
                                    Callback onComplete, double timeMs) {
    auto overlay = GameObject::create<RewardOverlay>(sharedAs<SceneObject>(), std::move(content),
                                                     std::move(text1), std::move(text2), Callback{},
                                                     timeMs, std::move(particles));
    // The queue takes onComplete before onShow, the reverse of this method's parameters. Both have
    // the same type, so swapping them would still compile and would credit rewards at the wrong
    // moment.
    overlayManager->queuePopup(overlay, std::move(onComplete), std::move(onShow));
}

void SceneObject::showLevelUpOverlay(std::shared_ptr<UIObject> content, std::string text1,
                                     std::string text2, std::string particles, Callback onComplete,
                                     double timeMs) {
    auto overlay = GameObject::create<LevelUpOverlay>(sharedAs<SceneObject>(), std::move(content),
                                                      std::move(text1), std::move(text2),
                                                      Callback{}, timeMs, std::move(particles));
    // No show callback is passed: levelUp has already credited its items by now.
    overlayManager->queuePopup(overlay, std::move(onComplete));
}

void SceneObject::showAnimationOverlay(std::string name, std::string text1, std::string text2,
                                       std::string sound, std::string particles,
                                       Callback onComplete, double timeMs) {
    auto overlay = GameObject::create<AnimationOverlay>(
        sharedAs<SceneObject>(), std::move(name), std::move(text1), std::move(text2),
        std::move(sound), Callback{}, timeMs, std::move(particles));
    // Waits its turn among the popups, not behind the reward and level-up overlays, which have a
    // queue of their own.
    popupManager->queuePopup(overlay, std::move(onComplete));
}

void SceneObject::showQuestCompleted(const Value& quest) {
    auto finished = quest.asObjectOf<Quest_Common>();
    // A value that holds no Quest_Common shows nothing.
    if (!finished) return;
    auto card = GameObject::create<UIQuest>(sharedAs<SceneObject>(), finished, true);
    // Only displays the card: with no callbacks passed, nothing is credited here, and the overlay
    // keeps the default 2300 ms.
    showRewardOverlay(card, QUEST_TITLE, "", PARTICLES);
}

}  // namespace zu

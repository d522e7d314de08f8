#pragma once

#include <memory>

#include "model/core/Quest_Common.h"
#include "view/quests/UIQuestItem.h"
#include "view/quests/UIQuestRewardsList.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"
#include "view/widgets/UIProgressBar.h"

namespace zu {

class SceneObject;

// The card of one quest: its item icon, its description on a headline band,
// its progress as "3 / 10" on a bar, its rewards and, once the quest is
// finished and not claimed, a shining Claim button that gives the rewards.
// The light theme (the "QUEST COMPLETED!" overlay) shows only the icon, the
// band with the description and the bar. A card shows its quest without
// owning it.
class UIQuest : public UIObject {
  public:
    static constexpr double BAND_X = 100, BAND_Y = 35, BAND_HEIGHT = 230;
    static constexpr const char* CAPTION_FONT = "Hobo Std Shadow";
    static constexpr uint32_t DESC_COLOR = 0xEAE9E7;
    static constexpr uint32_t REWARDS_COLOR = 0xFFC513;
    static constexpr double CLAIM_SIZE = 70;
    static constexpr double CLAIM_SCALE = 0.6;
    static constexpr double CLAIM_RISE = 35;
    static constexpr double CLAIM_SHINE_DELAY = 1.5;

    UIQuest(const std::shared_ptr<SceneObject>& scene, std::shared_ptr<Quest_Common> quest,
            bool lightTheme = false, bool showClaim = true);

    void setQuest(std::shared_ptr<Quest_Common> quest);
    // "goalProgress / goal" on the bar, which shows the rounded share.
    void updateProgress(bool animate);
    void reset() { updateProgress(false); }
    void update() override {}

    void onModelMessage(GameEvent& event) override;

    std::shared_ptr<Quest_Common> quest() const { return _quest; }
    const UIButtonPtr& claimButton() const { return _claim; }
    const UIProgressBarPtr& progressBar() const { return _bar; }
    const UIQuestItemPtr& icon() const { return _icon; }
    const UIQuestRewardsListPtr& rewardsList() const { return _rewards; }
    const UIImagePtr& background() const { return _background; }
    const UILabelPtr& rewardsLabel() const { return _rewardsLabel; }
    const UIImagePtr& headline() const { return _headline; }

    UILabelPtr desc;

  protected:
    void init() override;
    void destruct() override;
    void onClaimTouch();

  private:
    void disableClaim();
    AnimatePtr particleClock() const;

    std::weak_ptr<SceneObject> _scene;
    AssetStorePtr _assets;
    std::shared_ptr<Quest_Common> _quest;
    bool _lightTheme, _showClaim;
    UIButtonPtr _claim;
    ListenerId _claimListener = 0;
    UIImagePtr _background, _headline;
    UIQuestItemPtr _icon;
    UIProgressBarPtr _bar;
    UIQuestRewardsListPtr _rewards;
    UILabelPtr _rewardsLabel;
};

using UIQuestPtr = std::shared_ptr<UIQuest>;

}  // namespace zu

#pragma once

#include <memory>

#include "model/core/Quest.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIObject.h"

namespace zu {

// The rewards row of a quest card: one UIQuestReward per reward of the
// quest, each fitted into 200 x 100, 20 apart. It shows a quest without
// owning it, and is rebuilt only by display().
class UIQuestRewardsList : public UIObject {
  public:
    static constexpr double CELL_WIDTH = 200;
    static constexpr double CELL_HEIGHT = 100;
    static constexpr double GAP = 20;

    UIQuestRewardsList(AssetStorePtr assets, QuestPtr quest);

    void setQuest(QuestPtr quest);
    void display() override;

  protected:
    void init() override;

  private:
    AssetStorePtr _assets;
    QuestPtr _quest;
};

using UIQuestRewardsListPtr = std::shared_ptr<UIQuestRewardsList>;

}  // namespace zu

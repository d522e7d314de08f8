#pragma once

#include <memory>

#include "model/core/QuestReward.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"

namespace zu {

// One reward of a quest card's row: its icon in an 80 x 80 box and its
// amount beside it, 240 x 80 in all.
class UIQuestReward : public UIObject {
  public:
    static constexpr double ICON_BOX = 80;
    static constexpr double LABEL_WIDTH = 160;
    static constexpr double TEXT_SIZE = 70;
    static constexpr double LETTER_SPACING = -5;

    UIQuestReward(AssetStorePtr assets, QuestRewardPtr reward);

    UILabelPtr label;

  protected:
    void init() override;

  private:
    AssetStorePtr _assets;
    QuestRewardPtr _reward;
};

}  // namespace zu

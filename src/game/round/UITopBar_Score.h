#pragma once

#include <functional>
#include <memory>

#include "game/round/UITopBar_Game.h"

namespace zu {

class SceneObject;
class UITopBarData;

// The mini-games' bar: the in-game bar with the round score beside the
// pause button, counting to each new score. The tower and the lumberjack
// each name it their own.
class UITopBar_Score : public UITopBar_Game {
  public:
    static constexpr const char* SCORE_TITLE = "Score";
    static constexpr const char* SCORE_KEY = "coins";
    // The counter sits this far left of the band's centre.
    static constexpr double SCORE_SHIFT = 30;

    UITopBar_Score(const std::shared_ptr<SceneObject>& scene, Callback onTimerFinished);

    const std::shared_ptr<UITopBarData>& score() const { return coins; }

  protected:
    void init() override;
};

}  // namespace zu

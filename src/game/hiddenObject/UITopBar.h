#pragma once

#include <memory>

#include "game/round/UITopBar_Game.h"

namespace zu {
namespace hiddenObject {

// The hidden-object search's in-game bar: the round frame's bar with its
// band made see-through, so the room shows beneath it and only the pause
// button and, in a tournament, the round timer stand over it. Its score and
// lives counters are built and kept hidden: the search shows no counter.
//
// Each game names its bar UITopBar; this one lives in the game's own
// namespace beside the others.
class UITopBar : public UITopBar_Game {
  public:
    static constexpr const char* SCORE_TITLE = "Score";
    static constexpr const char* SCORE_KEY = "coins";
    static constexpr const char* LIVES_TITLE = "Lives";
    static constexpr const char* LIVES_KEY = "lives";

    UITopBar(const std::shared_ptr<SceneObject>& scene, Callback onTimerFinished);

  protected:
    void init() override;
};

}  // namespace hiddenObject
}  // namespace zu

#pragma once

#include <memory>

#include "game/round/GameSceneObject.h"
#include "platform/display/Quad.h"

namespace zu {

class DominoGameObject;
class DominoTutorialObject;
class MyPlayer;

// The scene of the domino puzzle: the round frame around the puzzle view,
// with the glow and shine pools the tiles borrow, a gradient backdrop, the
// puzzle's tutorials and white fades.
class DominoSceneObject : public GameSceneObject {
  public:
    static constexpr const char* NAME = "DominoScene";
    static constexpr uint32_t BG_TOP = 0xF6ECE5;
    static constexpr uint32_t BG_BOTTOM = 0x62424E;
    static constexpr int FILTER_CHAINS = 10;
    static constexpr double BAR_OUT_SECONDS = 0.6;

    using GameSceneObject::GameSceneObject;

    const std::shared_ptr<DominoGameObject>& domino() const { return _domino; }
    const std::shared_ptr<DominoTutorialObject>& tutorialView() const { return _tutorial; }

    // Always white, whatever colour is asked for.
    void fadeIn(uint32_t color = WHITE, Callback callback = {}) override;
    // Also slides the top bar up out of the stage.
    void fadeOut(uint32_t color = WHITE, Callback callback = {}) override;
    // An accepted time extension: the player plays on with one life.
    void revive() override;

    QuadPtr bg;
    std::shared_ptr<MyPlayer> player;

  protected:
    void construct() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;

  private:
    // Whether there is a level to play.
    bool ensureCatalogue();

    std::shared_ptr<DominoGameObject> _domino;
    std::shared_ptr<DominoTutorialObject> _tutorial;
};

using DominoSceneObjectPtr = std::shared_ptr<DominoSceneObject>;

}  // namespace zu

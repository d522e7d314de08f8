/*
 * Adds the score counter to the common game bar, once the base class has built the band on which
 * it lies.
 */
#include "game/round/UITopBar_Score.h"

#include "view/scene/SceneObject.h"
#include "view/widgets/UITopBarData.h"

namespace zu {

UITopBar_Score::UITopBar_Score(const std::shared_ptr<SceneObject>& scene, Callback onTimerFinished)
    : UITopBar_Game(scene, std::move(onTimerFinished)) {}

void UITopBar_Score::init() {
    UITopBar_Game::init();
    coins = GameObject::create<UITopBarData>(_scene.lock(), SCORE_TITLE, SCORE_KEY);
    addChild(coins);
    coins->setVisible(true);
    // A counter 300 wide would go to x = (1080 - 300) / 2 - 30 = 360.
    coins->setPosition((WIDTH - UITopBarData::WIDTH) / 2 - SCORE_SHIFT,
                       (HEIGHT - UITopBarData::HEIGHT) / 2);
}

}  // namespace zu

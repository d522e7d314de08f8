/*
 * Extends the round frame's bar once the base init has run, since topQuad and player are used
 * straight after it.
 */
#include "game/hiddenObject/UITopBar.h"

#include <string>

#include "view/widgets/UITopBarData.h"

namespace zu {
namespace hiddenObject {

UITopBar::UITopBar(const std::shared_ptr<SceneObject>& scene, Callback onTimerFinished)
    : UITopBar_Game(scene, std::move(onTimerFinished)) {}

void UITopBar::init() {
    UITopBar_Game::init();
    topQuad->setAlpha(0);
    auto scene = _scene.lock();
    coins = GameObject::create<UITopBarData>(scene, SCORE_TITLE, SCORE_KEY, "", player->coins());
    coins->setVisible(false);
    addChild(coins);
    lives = GameObject::create<UITopBarData>(scene, LIVES_TITLE, LIVES_KEY, "", player->lives());
    // Puts the maximum behind the count: with a maximum of 3 the suffix is "/3".
    lives->setSuffix("/" + std::to_string(player->maxLives()));
    lives->setVisible(false);
    addChild(lives);
}

}  // namespace hiddenObject
}  // namespace zu

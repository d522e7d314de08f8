#include "game/domino/UITopBar.h"

#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UITopBarData.h"

namespace zu {

UITopBar::UITopBar(const std::shared_ptr<SceneObject>& scene,
                   const std::shared_ptr<DominoGameObject>& game, Callback onTimerFinished)
    : UITopBar_Game(scene, std::move(onTimerFinished)), _game(game) {}

void UITopBar::init() {
    UITopBar_Game::init();
    auto scene = _scene.lock();
    coins = GameObject::create<UITopBarData>(scene, "Score", "coins");
    addChild(coins);
    AlignUtils::alignToObjectHoriz(*coins, *topQuad, AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*coins, *topQuad, AlignUtils::CENTER);
    coins->setX(coins->x() - SCORE_SHIFT);
    // Made for the round frame's sake; the puzzle shows no lives.
    lives = GameObject::create<UITopBarData>(scene, "Lives", "lives");
}

void UITopBar::destruct() {
    // Not on the bar, so the bar's children do not take it along.
    if (lives) lives->dispose();
    UITopBar_Game::destruct();
}

}  // namespace zu

/*
 * Builds the layer views bottom to top from the game's layers, then the tray, for a board whose
 * game already has its layers.
 */
#include "support/game/BoardBuild.h"

#include "game/domino/DominoGameObject.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/PiecesGroup.h"

namespace zu::test {

BoardBuild::BoardBuild(const std::shared_ptr<TestBoard>& board) {
    const auto& game = board->game;
    layersContainer = std::make_shared<Sprite>();
    layersContainer->setName("layersContainer");
    const auto& models = game->layers();
    const size_t n = models.size();
    for (size_t a = 0; a < n; ++a) {
        auto view = DominoGameObject::makeLayerView(board, models[a], a, n);
        // With n = 6 and four shown layers, a = 0 and 1 are hidden, as 6 and 5 exceed 4.
        view.holder->setVisible(n - a <= size_t(DominoGameObject::SHOWN_LAYERS));
        layersContainer->addChild(view.holder);
        layerContainers.push_back(view.holder);
        layers.push_back(view.layer);
    }
    if (!layers.empty()) {
        // The last layer is the top one, and only it gets particles started here.
        board->activeLayer = layers.back();
        layers.back()->startParticles();
    }
    tray = GameObject::create<DominoPieceListObject>(board, game->pl());
    tray->setName("piecesList");
    tray->display();
    tray->animate = false;
    tray->update();
}

}  // namespace zu::test

#include "support/game/BoardBuild.h"

#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoPieceObject.h"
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
        auto layer = GameObject::create<DominoLayerObject>(board, models[a]);
        for (const auto& hole : models[a]->holes()) {
            auto view = GameObject::create<DominoHoleObject>(layer, hole);
            view->display();
            view->update();
            layer->addHole(view);
        }
        for (const auto& tile : models[a]->pieces()->list) {
            auto view = GameObject::create<DominoPieceObject>(board, tile);
            view->setConfirmed(true);
            view->display();
            layer->piecesLayer->addPiece(view);
            view->update();
            view->alignToBoard();
        }
        const bool top = a + 1 == n;
        layer->doBatch(!top);
        layer->addBg(4, top);
        auto holder = std::make_shared<Sprite>();
        Rectangle b = layer->getBounds(layer.get());
        holder->setPivotX(b.width / 2);
        holder->setPivotY(b.height / 2);
        holder->setPosition(b.width / 2, b.height / 2);
        layer->setTouchable(false);
        holder->addChild(layer);
        holder->setScale(1 - LAYER_SCALE * double(n - 1 - a));
        holder->setVisible(n - a <= size_t(SHOWN_LAYERS));
        layersContainer->addChild(holder);
        layerContainers.push_back(holder);
        layers.push_back(layer);
    }
    if (!layers.empty()) {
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

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/domino/BoardFixture.h"
#include "game/domino/DominoGameObject.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoItemObject.h"
#include "game/domino/DominoLayerObject.h"
#include "model/core/ItemsDatabase.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Quad.h"
#include "platform/render/FragmentFilter.h"
#include "platform/render/Painter.h"

using namespace zu;
using namespace zu::test;

namespace {

class DominoLayerObjectTest : public BoardFixture {
  public:
    using BoardFixture::board;
    using BoardFixture::bonusSlot;
    using BoardFixture::fillNeighbours;
    using BoardFixture::layerView;

  protected:
    static int filled(const DominoLayer& layer) {
        int n = 0;
        for (const auto& h : layer.holes()) n += h->piece != nullptr;
        return n;
    }
    static std::vector<MeshBatch*> batches(const Sprite& container) {
        std::vector<MeshBatch*> out;
        for (const auto& c : container.children()) out.push_back(dynamic_cast<MeshBatch*>(c.get()));
        return out;
    }
};

// Below the top layer every slot is drawn from batches of at most 25; on
// the top layer only filled slots are, and the empty ones stay live views.
// Each layer's tiles are batched and hidden.
TEST_F(DominoLayerObjectTest, LowerLayersAreBatchedWholeAndTheTopOnlyWhereFilled) {
    startGame(1);
    BoardBuild built(board);
    ASSERT_EQ(built.layers.size(), 10u);
    for (size_t a = 0; a < built.layers.size(); ++a) {
        SCOPED_TRACE("layer " + std::to_string(a));
        const auto& layer = built.layers[a];
        const bool top = a + 1 == built.layers.size();
        int live = 0;
        for (const auto& h : layer->holes()) {
            live += h->visible();
            if (!top || h->hole()->piece) {
                EXPECT_FALSE(h->visible());
            }
        }
        EXPECT_EQ(live, top ? int(layer->holes().size()) - filled(*layer->model) : 0);
        const int slots = top ? filled(*layer->model) : int(layer->holes().size());
        EXPECT_GE(layer->_batchedHoles->numChildren(), (slots + 24) / 25);
        for (auto* b : batches(*layer->_batchedHoles)) {
            ASSERT_TRUE(b);
            EXPECT_FALSE(b->touchable());
            EXPECT_TRUE(b->batchable());
        }
        for (const auto& p : layer->piecesLayer->pieces) EXPECT_FALSE(p->visible());
        EXPECT_EQ(layer->piecesLayer->_batchedPieces->numChildren(),
                  (int(layer->piecesLayer->pieces.size()) + 12) / 13);
        EXPECT_EQ(built.layerContainers[a]->scaleX(), 1 - 0.05 * double(9 - a));
        EXPECT_EQ(built.layerContainers[a]->visible(), a >= 6);
    }
    EXPECT_TRUE(log.contains("mesh batches for all holes"));
}

// A lower layer is drawn as it was built: its bonus slots' covers, item
// art and shown lights are in its batches, though every slot view is
// hidden; the tinted full art is not.
TEST_F(DominoLayerObjectTest, ALowerLayerKeepsItsBonusArtInItsBatches) {
    startGame(1, withBonuses);
    BoardBuild built(board);
    int bonusSlots = 0;
    for (size_t a = 0; a + 1 < built.layers.size(); ++a) {
        const auto& layer = built.layers[a];
        // Four corners an image: the hole; on a bonus slot its cover while
        // shown, the item's background and empty art and the lights shown;
        // on a locked slot the lock cover and its icon.
        int expected = 0;
        for (const auto& h : layer->holes()) {
            int images = 1;
            if (h->bonusItem) {
                ++bonusSlots;
                EXPECT_FALSE(h->visible());
                images += 2 + (h->_coverBottom->visible() ? 1 : 0);
                for (const auto* side : {&h->lightsLeft, &h->lightsRight})
                    for (const auto& l : *side) images += l->visible() && l->alpha() > 0;
            }
            if (h->hole()->locked()) images += 2;
            expected += 4 * images;
        }
        int vertices = 0;
        for (auto* b : batches(*layer->_batchedHoles)) vertices += b->numVertices();
        EXPECT_EQ(vertices, expected) << "layer " << a;
    }
    EXPECT_GE(bonusSlots, 5);
}

// 25 filled slots then empty ones: one batch of the 25, then an empty batch
// closed by the last slot view.
TEST_F(DominoLayerObjectTest, TwentyFiveFilledSlotsFillOneBatchAndTheLastSlotClosesAnother) {
    startGame(1);
    auto layer = GameObject::create<DominoLayerObject>(board, game->activeLayer());
    std::vector<DominoHolePtr> full, empty;
    for (const auto& l : game->layers())
        for (const auto& h : l->holes()) (h->piece ? full : empty).push_back(h);
    ASSERT_GE(full.size(), 25u);
    ASSERT_GE(empty.size(), 2u);
    std::vector<DominoHolePtr> chosen(full.begin(), full.begin() + 25);
    chosen.push_back(empty[0]);
    chosen.push_back(empty[1]);
    for (const auto& h : chosen) {
        auto v = GameObject::create<DominoHoleObject>(layer, h);
        v->display();
        layer->addHole(v);
    }
    layer->doBatch(false);
    auto made = batches(*layer->_batchedHoles);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_GE(made[0]->numVertices(), 25 * 4);
    EXPECT_TRUE(made[1]->isEmpty());
    EXPECT_TRUE(log.contains("Used 2 mesh batches for all holes"));
    // Batched all, the 27 slots make two batches again, neither empty.
    layer->doBatch(true);
    made = batches(*layer->_batchedHoles);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FALSE(made[1]->isEmpty());
}

// The rim: four copies, smallest first, each scaled about the centre of the
// slots' outline; only the active layer's is cached.
TEST_F(DominoLayerObjectTest, TheRimIsFourShrinkingCopiesAboutTheLayerCentre) {
    startGame(1);
    BoardBuild built(board);
    const double scales[] = {0.952, 0.964, 0.976, 0.988};
    for (size_t a = 0; a < built.layers.size(); ++a) {
        const auto& layer = built.layers[a];
        ASSERT_EQ(layer->bgLayer->numChildren(), 4);
        Rectangle slots;
        bool any = false;
        for (const auto& h : layer->holes()) {
            EXPECT_TRUE(h->bg->visible());
            EXPECT_FALSE(h->_bg3D->visible());
            Rectangle r = h->_bg3D->getBounds(layer.get());
            slots = any ? Rectangle{std::min(slots.x, r.x), std::min(slots.y, r.y),
                                    std::max(slots.right(), r.right()) - std::min(slots.x, r.x),
                                    std::max(slots.bottom(), r.bottom()) - std::min(slots.y, r.y)}
                        : r;
            any = true;
        }
        for (int i = 0; i < 4; ++i) {
            auto* rim = layer->bgLayer->getChildAt(i);
            EXPECT_EQ(rim->name(), "bgContainer");
            EXPECT_NEAR(rim->scaleX(), scales[i], 1e-12);
            EXPECT_NEAR(rim->pivotX(), slots.x + slots.width / 2, 1e-3);
            EXPECT_NEAR(rim->pivotY(), slots.y + slots.height / 2, 1e-3);
            EXPECT_EQ(rim->x(), rim->pivotX());
            EXPECT_EQ(rim->y(), rim->pivotY());
        }
        const bool top = a + 1 == built.layers.size();
        EXPECT_EQ(layer->bgLayer->filter() != nullptr, top);
        if (top) {
            EXPECT_TRUE(layer->bgLayer->filter()->isCached());
        }
    }
}

// A finished layer hands over to the next: re-batched with only its filled
// slots, its empty slots come back as live views, its rim cached; a tile
// the player places stays live until the layer is done.
TEST_F(DominoLayerObjectTest, TheNextLayerComesAliveWithItsEmptySlots) {
    startGame(1);
    BoardBuild built(board);
    auto top = built.layers.back();
    auto next = built.layers[built.layers.size() - 2];
    for (const auto& h : next->holes()) EXPECT_FALSE(h->visible());
    ASSERT_TRUE(driver->playLayer());
    ASSERT_EQ(game->activeLayer(), next->model);
    next->doBatch(false);
    next->cacheBg();
    next->startParticles();
    for (const auto& h : next->holes()) EXPECT_EQ(h->visible(), h->hole()->piece == nullptr);
    EXPECT_TRUE(next->bgLayer->filter() && next->bgLayer->filter()->isCached());

    // A tile placed by the player joins the layer's group as a live view.
    board->activeLayer = next;
    auto hole = next->model->findBestHole();
    ASSERT_TRUE(hole);
    auto tile = next->model->findPieceForHole(*hole);
    auto view = GameObject::create<DominoPieceObject>(board, tile);
    view->display();
    ASSERT_TRUE(driver->drop(tile, hole));
    next->piecesLayer->addPiece(view);
    view->alignToBoard();
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->parent(), next->piecesLayer->_unbatchedPieces.get());
    top->stopParticles();
}

TEST_F(DominoLayerObjectTest, SlotsAreFoundByModelIdTheLaterFirst) {
    startGame(1);
    buildActiveLayer();
    auto hole = game->activeLayer()->holes().front();
    auto first = layerView->getHoleByID(hole->mId());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->hole(), hole);
    EXPECT_EQ(layerView->getHoleByID(-1), nullptr);
    auto again = GameObject::create<DominoHoleObject>(layerView, hole);
    again->display();
    layerView->addHole(again);
    EXPECT_EQ(layerView->getHoleByID(hole->mId()), again);
}

// The whole board on the scene with everything moving: a bonus jumping to
// the inventory, pulses, a bomb's countdown, a cover sliding away, the tray
// sliding its tiles and its first tile shining and glowing.
std::unique_ptr<BoardBuild> movingBoard(DominoLayerObjectTest& t) {
    auto built = std::make_unique<BoardBuild>(t.board);
    t.board->addChild(built->layersContainer);
    t.board->addChild(built->tray);
    t.layerView = built->layers.back();
    auto coins = t.bonusSlot(ItemsDatabase::ITEM_COINS);
    EXPECT_TRUE(coins && t.fillNeighbours(coins));
    built->tray->animate = true;
    if (!built->tray->pieces.empty()) {
        built->tray->pieces[0]->hideFromList = true;
        built->tray->pieces[0]->shineEffect([] {});
        built->tray->pieces[0]->flashLeftItem();
    }
    built->tray->update();
    t.board->run(0.4);
    return built;
}

TEST_F(DominoLayerObjectTest, DisposingTheBoardMidAnimationIsClean) {
    startGame(1, withBonuses);
    auto built = movingBoard(*this);
    log.clear();
    built->layersContainer->removeFromParent(true);
    built->tray->removeFromParent(true);
    EXPECT_TRUE(log.contains("Clearing layer bg filter cache"));
    EXPECT_EQ(board->filters()->numBorrowed(), 0);
    EXPECT_EQ(Inventory::getInstance()->getItemCount(ItemsDatabase::ITEM_COINS), 1);
    built.reset();
    layerView.reset();
    board->run(60);
}

// Leaving the scene mid-animation: the scene disposes its children (the
// board among them) first, then its clocks and pools.
TEST_F(DominoLayerObjectTest, LeavingTheSceneMidAnimationIsClean) {
    startGame(1, withBonuses);
    auto built = movingBoard(*this);
    auto filters = board->filters();
    board->scene()->removeFromParent(true);
    EXPECT_EQ(filters->numBorrowed(), 0);
    EXPECT_EQ(Inventory::getInstance()->getItemCount(ItemsDatabase::ITEM_COINS), 1);
    built.reset();
    layerView.reset();
    board->run(60);
}

// What a player sees: the ten-layer tournament board with its tray, at the
// window's size, written for a look.
TEST_F(DominoLayerObjectTest, ScreenshotOfTheTournamentBoard) {
    startGame(1, withBonuses);
    BoardBuild built(board);
    constexpr int W = 1200, H = 1600;
    auto backdrop = Quad::create(W, H);
    backdrop->setVertexColor(0, 0xF6ECE5);
    backdrop->setVertexColor(1, 0xF6ECE5);
    backdrop->setVertexColor(2, 0x62424E);
    backdrop->setVertexColor(3, 0x62424E);
    board->scene()->baseLayer->addChildAt(backdrop, 0);
    // Laid out as the puzzle screen lays it out: the board fitted over the
    // tray and under the top bar, centred, 70 up; the tray 5 above the edge.
    auto& layers = *built.layersContainer;
    board->addChild(built.layersContainer);
    Rectangle b = layers.getBounds(board.get());
    const double areaW = W - 50, areaH = H - 299 - 208;
    const double s = std::min({areaW / b.width, areaH / b.height, 1.0});
    layers.setScale(s);
    b = layers.getBounds(board.get());
    layers.setPosition(layers.x() + (W - b.width) / 2 - b.x,
                       layers.y() + (H - b.height) / 2 - b.y - 70);
    auto pane = GameObject::create<UIScrollPane>(W, DominoGameObject::PANE_HEIGHT, false);
    board->addChild(pane);
    built.tray->setY(built.tray->y() + DominoGameObject::TRAY_DROP);
    pane->addChild(built.tray);
    DominoGameObject::alignTray(*pane, *built.tray);
    // The tray's lowest tile, its shadow included, ends 5 above the edge;
    // none is cut off.
    double lowest = 0;
    for (const auto& tile : built.tray->pieces) {
        const Rectangle b = tile->getVisibleBounds(board->stage());
        EXPECT_LE(b.bottom(), H - 5 + 1e-6) << tile->piece()->orientation();
        lowest = std::max(lowest, b.bottom());
    }
    EXPECT_NEAR(lowest, H - 5, 1e-6);
    // The scene has faded in.
    board->run(1.6);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Painter painter(renderer);
        Painter::setCurrent(&painter);
        painter.beginFrame(0xFF000000);
        painter.drawObject(*harness.stage.stage);
        painter.finish();
        SDL_RenderPresent(renderer);
        EXPECT_LE(painter.drawCalls(), 12);
        Painter::setCurrent(nullptr);
    }
    const std::filesystem::path out = std::filesystem::path(ZU_BUILD_DIR) / "tests/out";
    std::filesystem::create_directories(out);
    EXPECT_EQ(IMG_SavePNG(surface, (out / "domino_board.png").string().c_str()), 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

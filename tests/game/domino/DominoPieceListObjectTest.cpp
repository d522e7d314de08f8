#include <gtest/gtest.h>

#include "game/domino/BoardFixture.h"
#include "game/domino/DominoPieceListObject.h"
#include "game/domino/PiecesGroupObject.h"

using namespace zu;
using namespace zu::test;

namespace {

class DominoPieceListObjectTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        startGame(1);
        for (const auto& layer : game->layers())
            for (const auto& t : layer->pieces()->list)
                (t->isHorizontal() ? horizontals : verticals).push_back(t);
    }
    // A tray of that many vertical and horizontal tiles of the level, in
    // that order, built and laid out at once.
    DominoPieceListObjectPtr trayOf(size_t v, size_t h) {
        auto& list = game->pl()->pieces->list;
        list.assign(verticals.begin(), verticals.begin() + long(v));
        list.insert(list.end(), horizontals.begin(), horizontals.begin() + long(h));
        auto tray = GameObject::create<DominoPieceListObject>(board, game->pl());
        tray->animateCallback = [this] { ++callbacks; };
        tray->display();
        board->addChild(tray);
        return tray;
    }
    std::vector<std::shared_ptr<DominoPiece>> verticals, horizontals;
    int callbacks = 0;
};

// The row: verticals 171 apart, then horizontals in pairs 322 apart (the
// second 157 down, or 152 when tweened), centred on a 1200 stage.
TEST_F(DominoPieceListObjectTest, TheLayoutTable) {
    struct Case {
        size_t verticals, horizontals;
        bool animate;
        std::vector<Point> places;
        double totalWidth, trayX;
        int callbacks;
    };
    const Case cases[] = {
        {0, 0, false, {}, 141, 529.5, 0},
        {0, 0, true, {}, 141, 529.5, 0},
        {2, 3, false, {{0, 0}, {171, 0}, {342, 0}, {342, 157}, {664, 0}}, 986, 107, 4},
        {2, 3, true, {{0, 0}, {171, 0}, {342, 0}, {342, 152}, {664, 0}}, 986, 107, 5},
        {0, 1, false, {{0, 0}}, 322, 439, 1},
        {8,
         0,
         false,
         {{0, 0}, {171, 0}, {342, 0}, {513, 0}, {684, 0}, {855, 0}, {1026, 0}, {1197, 0}},
         1368,
         0,
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.verticals) + " | " + std::to_string(c.horizontals) +
                     (c.animate ? " tweened" : " at once"));
        callbacks = 0;
        auto tray = trayOf(c.verticals, c.horizontals);
        callbacks = 0;
        tray->animate = c.animate;
        tray->update();
        board->run(0.55);
        ASSERT_EQ(tray->pieces.size(), c.places.size());
        for (size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(tray->pieces[i]->x(), c.places[i].x) << i;
            EXPECT_EQ(tray->pieces[i]->y(), c.places[i].y) << i;
        }
        EXPECT_EQ(tray->totalWidth, c.totalWidth);
        EXPECT_EQ(tray->x(), c.trayX);
        EXPECT_EQ(callbacks, c.callbacks);
        tray->removeFromParent(true);
    }
}

// A dragged tile is left out and the ones after it close the gap over
// half a second; back in the list, it slides into its old place.
TEST_F(DominoPieceListObjectTest, ADraggedTileLeavesAGapThatCloses) {
    auto tray = trayOf(3, 0);
    auto dragged = tray->pieces[0];
    dragged->hideFromList = true;
    tray->animate = true;
    tray->update();
    board->run(0.25);
    EXPECT_GT(tray->pieces[1]->x(), 0);
    EXPECT_LT(tray->pieces[1]->x(), 171);
    board->run(0.3);
    EXPECT_EQ(tray->pieces[1]->x(), 0);
    EXPECT_EQ(tray->pieces[2]->x(), 171);
    EXPECT_EQ(tray->totalWidth, 342);
    dragged->hideFromList = false;
    dragged->setPosition(500, -300);
    tray->update();
    board->run(0.55);
    EXPECT_EQ(dragged->x(), 0);
    EXPECT_EQ(dragged->y(), 0);
    EXPECT_EQ(tray->pieces[2]->x(), 342);
}

// A tile sent back after a bad move joins the end of the list, as a child
// of the tray itself, once, and is laid out after its own orientation.
TEST_F(DominoPieceListObjectTest, ATileAddedBackJoinsTheTrayItselfOnce) {
    auto tray = trayOf(2, 2);
    auto back = GameObject::create<DominoPieceObject>(board, verticals[5]);
    back->display();
    tray->addPiece(back);
    tray->addPiece(back);
    EXPECT_EQ(back->parent(), tray.get());
    EXPECT_EQ(std::count(tray->pieces.begin(), tray->pieces.end(), back), 1);
    tray->update();
    EXPECT_EQ(back->x(), 342);
    EXPECT_EQ(tray->pieces[2]->x(), 513);
    EXPECT_TRUE(back->visible());
}

TEST_F(DominoPieceListObjectTest, TouchingATileHighlightsItAloneAndSendsItBack) {
    auto tray = trayOf(2, 2);
    auto touched = tray->pieces[2];
    EXPECT_TRUE(tray->highlightPieceByID(touched->piece()->pieceId));
    EXPECT_EQ(tray->getChildIndex(touched.get()), 0);
    EXPECT_TRUE(touched->_textureLSelected->visible());
    for (const auto& p : tray->pieces) {
        if (p != touched) {
            EXPECT_FALSE(p->_textureLSelected->visible());
        }
    }
    EXPECT_FALSE(tray->highlightPieceByID(-1));
    EXPECT_FALSE(touched->_textureLSelected->visible());
    EXPECT_EQ(tray->getPieceByID(-7), nullptr);
    EXPECT_EQ(tray->removePieceByID(-7), nullptr);
    auto taken = tray->removePieceByID(touched->piece()->pieceId);
    EXPECT_EQ(taken, touched);
    EXPECT_EQ(tray->pieces.size(), 3u);
    EXPECT_EQ(touched->parent(), tray.get()) << "left in place for the caller";
}

// The hint's scroll is kept within the pane's overflow: a tile far along a
// wide tray scrolls to the end, never past it.
TEST_F(DominoPieceListObjectTest, TheHintScrollStaysWithinTheTray) {
    auto tray = trayOf(12, 0);
    tray->update();
    const double pane = 1200;
    EXPECT_EQ(tray->hintScrollPercent(*tray->pieces[0], pane), 0);
    EXPECT_NEAR(tray->hintScrollPercent(*tray->pieces[3], pane), 513 / pane * 100, 1e-9);
    EXPECT_EQ(tray->hintScrollPercent(*tray->pieces[11], pane), 100);
    EXPECT_EQ(tray->hintScrollPercent(*tray->pieces[11], 0), 0);
}

TEST_F(DominoPieceListObjectTest, ALayerGroupBatchesThirteenTilesABatch) {
    std::vector<std::shared_ptr<DominoPiece>> tiles = verticals;
    tiles.insert(tiles.end(), horizontals.begin(), horizontals.end());
    for (size_t n : {0u, 13u, 14u, 27u}) {
        SCOPED_TRACE(n);
        ASSERT_GE(tiles.size(), n);
        auto group = GameObject::create<PiecesGroupObject>();
        board->addChild(group);
        for (size_t i = 0; i < n; ++i) {
            auto v = GameObject::create<DominoPieceObject>(board, tiles[i]);
            v->display();
            group->addPiece(v);
            v->alignToBoard();
        }
        log.clear();
        group->doBatch();
        const int batches = int(n == 0 ? 0 : (n + 12) / 13);
        EXPECT_EQ(group->_batchedPieces->numChildren(), batches);
        EXPECT_TRUE(
            log.contains("Used " + std::to_string(batches) + " mesh batches for all pieces"));
        for (const auto& p : group->pieces) {
            EXPECT_FALSE(p->visible());
            EXPECT_TRUE(p->confirmed());
        }
        // Re-batching drops the old batches.
        group->doBatch();
        EXPECT_EQ(group->_batchedPieces->numChildren(), batches);
        group->removeFromParent(true);
    }
}

// A tray disposed while its tiles slide: nothing calls back afterwards.
TEST_F(DominoPieceListObjectTest, DisposingTheTrayMidLayoutIsClean) {
    auto tray = trayOf(3, 3);
    tray->animate = true;
    tray->pieces[0]->hideFromList = true;
    tray->update();
    tray->pieces[1]->shineEffect(nullptr);
    board->run(0.2);
    callbacks = 0;
    tray->removeFromParent(true);
    board->run(1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(board->filters()->numBorrowed(), 0);
}

}  // namespace

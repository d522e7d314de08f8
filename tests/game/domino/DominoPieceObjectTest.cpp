#include <gtest/gtest.h>

#include <cmath>

#include "game/domino/BoardFixture.h"
#include "game/domino/DominoPieceObject.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoPiece.h"
#include "support/model/DominoDriver.h"

using namespace zu;
using namespace zu::test;

namespace {

class DominoPieceObjectTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        startGame(1);
    }
    // A built view of a tile, in the scene.
    DominoPieceObjectPtr view(const std::shared_ptr<DominoPiece>& tile) {
        auto v = GameObject::create<DominoPieceObject>(board, tile);
        v->display();
        board->addChild(v);
        return v;
    }
    std::shared_ptr<DominoPiece> trayTile(const std::string& orientation) {
        for (const auto& t : tray())
            if (t->orientation() == orientation) return t;
        return nullptr;
    }
    std::shared_ptr<DominoPiece> boardTile(const std::string& orientation) {
        for (const auto& t : game->activeLayer()->pieces()->list)
            if (t->orientation() == orientation && t->hole()) return t;
        return nullptr;
    }
    int borrowed() const { return board->filters()->numBorrowed(); }
};

// Where a tile's parts lie in its own space, for both orientations and a
// face shown at 65 %.
TEST_F(DominoPieceObjectTest, HalvesFacesAndFramesLieByOrientation) {
    struct Case {
        const char* orientation;
        Point rightSquare;
        double frameRotation;
    };
    const Case cases[] = {{"-", {141, 0}, M_PI / 2}, {"|", {0, 142}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        auto tile = boardTile(c.orientation);
        ASSERT_TRUE(tile);
        tile->right->scale = 0.65;
        auto v = view(tile);
        EXPECT_EQ(v->_squareL->x(), 0);
        EXPECT_EQ(v->_squareR->x(), c.rightSquare.x);
        EXPECT_EQ(v->_squareR->y(), c.rightSquare.y);
        EXPECT_DOUBLE_EQ(v->_textureL->rotation(), c.frameRotation);
        // Faces never turn; a full face fills its box along one side, a
        // scaled one shrinks about the box's centre.
        for (const auto& face : {v->itemL, v->itemR}) EXPECT_EQ(face->rotation(), 0);
        Rectangle left = v->itemL->getBounds(v->_squareL.get());
        EXPECT_NEAR(left.width, 101, 0.01);
        EXPECT_NEAR(left.x + left.width / 2, 70.5, 0.01);
        EXPECT_NEAR(left.y + left.height / 2, 71, 0.01);
        Rectangle right = v->itemR->getBounds(v->_squareR.get());
        EXPECT_NEAR(right.width, 101 * 0.65, 0.01);
        EXPECT_NEAR(right.x + right.width / 2, 70.5, 0.01);
        EXPECT_NEAR(right.y + right.height / 2, 71, 0.01);
        // The turned frame covers the two squares.
        Rectangle frame = v->_textureLI->getBounds(v.get());
        Rectangle squares = v->_squareL->getBounds(v.get());
        Rectangle second = v->_squareR->getBounds(v.get());
        EXPECT_NEAR(frame.width, second.right() - squares.x, 3);
        EXPECT_NEAR(frame.height, second.bottom() - squares.y, 3);
    }
}

// A loose tile sits centred in its cell; one in a slot is nudged into the
// slot's art, and alignToBoard puts it on its cell.
TEST_F(DominoPieceObjectTest, OffsetFollowsWhetherTheTileLiesInASlot) {
    for (const char* o : {"-", "|"}) {
        auto loose = view(trayTile(o));
        EXPECT_EQ(loose->getOffset(), (Point{14.5, 14})) << o;
    }
    auto h = view(boardTile("-"));
    auto v = view(boardTile("|"));
    EXPECT_EQ(h->getOffset(), (Point{28.5, 15}));
    EXPECT_EQ(v->getOffset(), (Point{15.5, 26}));
    v->alignToBoard();
    EXPECT_EQ(v->x(), v->boardX() * 170 + 15.5);
    EXPECT_EQ(v->y(), v->boardY() * 170 + 26);
}

// A tray tile the driver drops into the slot the newest solution names is
// in a slot from then on; its view takes the slot's offset.
TEST_F(DominoPieceObjectTest, ATilePlacedThroughTheModelTakesTheSlotOffset) {
    auto layer = game->activeLayer();
    auto hole = layer->findBestHole();
    ASSERT_TRUE(hole);
    auto tile = layer->findPieceForHole(*hole);
    ASSERT_TRUE(tile);
    auto v = view(tile);
    EXPECT_EQ(v->getOffset(), (Point{14.5, 14}));
    ASSERT_TRUE(driver->drop(tile, hole));
    ASSERT_EQ(tile->hole(), hole);
    EXPECT_EQ(v->getOffset(), tile->isHorizontal() ? (Point{28.5, 15}) : (Point{15.5, 26}));
}

TEST_F(DominoPieceObjectTest, ConfirmingFadesTheConfirmedLookInAndStopsTouches) {
    auto v = view(trayTile("-"));
    v->setHighlight(true);
    EXPECT_TRUE(v->_textureLSelected->visible());
    EXPECT_FALSE(v->_textureL->visible());
    v->setConfirmed(true);
    EXPECT_TRUE(v->piece()->confirmed);
    EXPECT_FALSE(v->touchable());
    EXPECT_FALSE(v->_textureLSelected->visible());
    EXPECT_EQ(v->_textureLConfirmed->alpha(), 0);
    board->run(0.25);
    EXPECT_GT(v->_textureLConfirmed->alpha(), 0.2);
    EXPECT_LT(v->_textureLConfirmed->alpha(), 0.8);
    board->run(0.3);
    EXPECT_EQ(v->_textureLConfirmed->alpha(), 1);
    EXPECT_FALSE(v->_textureL->visible());

    // Highlighting a confirmed tile changes nothing on screen.
    v->setHighlight(false);
    v->setHighlight(true);
    EXPECT_FALSE(v->_textureLSelected->visible());
    EXPECT_TRUE(v->_textureLConfirmed->visible());
}

TEST_F(DominoPieceObjectTest, UnconfirmingDuringTheFadeLeavesTheNormalLook) {
    auto v = view(trayTile("|"));
    v->setConfirmed(true);
    board->run(0.2);
    v->setConfirmed(false);
    board->run(0.5);
    EXPECT_TRUE(v->_textureL->visible());
    EXPECT_FALSE(v->_textureLConfirmed->visible());
    EXPECT_TRUE(v->touchable());
}

// Board tiles are confirmed before they are built: the look follows.
TEST_F(DominoPieceObjectTest, ATileConfirmedBeforeItsBuildShowsTheConfirmedLook) {
    auto v = GameObject::create<DominoPieceObject>(board, boardTile("-"));
    v->setConfirmed(true);
    v->display();
    board->addChild(v);
    board->run(0.6);
    EXPECT_TRUE(v->_textureLConfirmed->visible());
    EXPECT_FALSE(v->_textureL->visible());
    EXPECT_FALSE(v->touchable());
}

TEST_F(DominoPieceObjectTest, ADimmedTileKeepsItsDimmedFrame) {
    auto v = view(trayTile("-"));
    v->makeTransparent();
    board->run(0.6);
    EXPECT_DOUBLE_EQ(v->_textureL->alpha(), 0.75);
    v->setConfirmed(false);
    board->run(1);
    EXPECT_DOUBLE_EQ(v->_textureL->alpha(), 0.75);
}

// The good-move effects: the shine's callback glows both faces and
// confirms; every chain is back in its pool at the end.
TEST_F(DominoPieceObjectTest, TheShineSweepsThenItsCallbackRunsAndEveryChainGoesBack) {
    auto v = view(trayTile("|"));
    int calls = 0;
    v->shineEffect([&] {
        ++calls;
        v->flashLeftItem();
        v->flashRightItem();
        v->setConfirmed(true);
    });
    EXPECT_EQ(borrowed(), 1);
    EXPECT_NE(v->filter(), nullptr);
    board->run(0.95);
    EXPECT_EQ(calls, 0);
    board->run(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(v->filter(), nullptr);
    EXPECT_EQ(borrowed(), 2);                  // the two glows
    EXPECT_EQ(v->_squareL->numChildren(), 3);  // hit quad, face, glow copy
    board->run(1.05);
    EXPECT_EQ(borrowed(), 0);
    EXPECT_EQ(v->_squareL->numChildren(), 2);
    EXPECT_EQ(v->_squareR->numChildren(), 2);
}

TEST_F(DominoPieceObjectTest, ASecondShineOrGlowEndsTheFirstAndDropsItsCallback) {
    auto v = view(trayTile("-"));
    int first = 0, second = 0;
    v->shineEffect([&] { ++first; });
    board->run(0.5);
    v->shineEffect([&] { ++second; });
    EXPECT_EQ(borrowed(), 1);
    v->flashLeftItem();
    board->run(0.3);
    v->flashLeftItem();
    EXPECT_EQ(borrowed(), 2);
    EXPECT_EQ(v->_squareL->numChildren(), 3);
    board->run(1.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(borrowed(), 0);
}

TEST_F(DominoPieceObjectTest, TheStarBurstStartsAtTheTileCentreInItsParent) {
    auto v = view(trayTile("|"));
    v->setPosition(100, 200);
    const double cx = 100 + v->width() / 2, cy = 200 + v->height() / 2;
    v->sparklesEffect();
    EXPECT_EQ(board->particles()->numRunning(), 1);
    auto* system = board->getChildAt(board->numChildren() - 1);
    EXPECT_EQ(system->className(), "ParticleSystem");
    EXPECT_EQ(system->x(), cx);
    EXPECT_EQ(system->y(), cy);
}

// Disposing a tile in the middle of its effects returns every chain and
// leaves nothing to call back.
TEST_F(DominoPieceObjectTest, DisposingMidEffectReturnsEveryChain) {
    auto v = view(trayTile("|"));
    int calls = 0;
    v->shineEffect([&] { ++calls; });
    v->flashLeftItem();
    v->flashRightItem();
    v->setConfirmed(true);
    v->makeTransparent();
    board->run(0.3);
    v->removeFromParent(true);
    EXPECT_EQ(borrowed(), 0);
    board->run(2);
    EXPECT_EQ(calls, 0);
}

// When the scene's disposal has cleared its pools and clocks first, the
// tile's own disposal has nothing left to give back and must not fail.
TEST_F(DominoPieceObjectTest, DisposingAfterTheSceneLetGoIsClean) {
    auto v = view(trayTile("-"));
    v->shineEffect(nullptr);
    v->flashRightItem();
    board->releaseScene();
    EXPECT_NO_THROW(v->removeFromParent(true));
}

TEST_F(DominoPieceObjectTest, OnlyTheTextureMessagesAreKnown) {
    auto v = view(trayTile("-"));
    v->piece()->sendViewMessage("updateLTexture", rec());
    EXPECT_TRUE(log.contains("Piece view got model message to update its texture"));
    EXPECT_THROW(v->piece()->sendViewMessage("damagePiece", rec()), std::runtime_error);
}

}  // namespace

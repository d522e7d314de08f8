#include <gtest/gtest.h>

#include <memory>

#include "game/MiniGameFixture.h"
#include "game/tower/FlyingBonusObject.h"
#include "game/tower/TowerPlayObject.h"
#include "game/tower/TowerWallObject.h"
#include "model/tower/TowerTintRamp.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr const char* TOWER_ASSETS = "assets/games/tower/etc1";

// A bare scene that shows the tower's field and counts what it reports.
class TowerHost : public SceneObject {
  public:
    using SceneObject::SceneObject;

    TowerPlayObjectPtr play;
    int misses = 0, missScrolls = 0, timeUpScrolls = 0;

  protected:
    void onObjectAddedToStage(Event& event) override {
        SceneObject::onObjectAddedToStage(event);
        if (play) return;
        if (particles) particles->setClock(particlesAnimate->clock());
        TowerPlayObject::Handlers handlers;
        handlers.onMiss = [this] { ++misses; };
        handlers.onMissScrolled = [this] { ++missScrolls; };
        handlers.onTimeUpScrolled = [this] { ++timeUpScrolls; };
        play = GameObject::create<TowerPlayObject>(sharedAs<SceneObject>(), handlers);
        addChild(play);
    }
};

class TowerPlayTest : public MiniGameTest {
  protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        scene = harness.enter<TowerHost>({TOWER_ASSETS});
        ASSERT_TRUE(scene && scene->play);
        play = scene->play;
    }
    void TearDown() override {
        scene->removeFromParent();
        scene->dispose();
        MiniGameTest::TearDown();
    }

    // Drops the block in play at x, as a finger would at that moment.
    void tapAt(double x) {
        play->lastWall->setX(x);
        harness.stage.fingers.tap(600, 800);
    }
    // Places the next block exactly on the one below, waiting for it first.
    void placePerfect() {
        for (int i = 0; i < 120 && play->state() != TowerStack::State::Play; ++i) harness.frame();
        const auto& blocks = play->play().blocks();
        tapAt(blocks[blocks.size() - 2].x);
    }
    double stageY(const DisplayObjectPtr& d) { return d->localToGlobal({0, 0}).y; }

    std::shared_ptr<TowerHost> scene;
    TowerPlayObjectPtr play;
};

TEST_F(TowerPlayTest, TheFieldStandsOnTheGroundWithTheBaseCentredAndTheFirstBlockAtTheLeft) {
    const double H = 1600;
    ASSERT_EQ(play->stack.size(), 2u);
    EXPECT_EQ(play->stack[0]->x(), 300);
    EXPECT_EQ(stageY(play->stack[0]), H - 200);
    EXPECT_EQ(play->stack[1]->x(), 0);
    EXPECT_EQ(stageY(play->stack[1]), H - 300);
    EXPECT_EQ(play->lastWall, play->stack[1]);
    EXPECT_EQ(play->cloudsObject->y(), -H);
    EXPECT_EQ(childrenOf<UIImage>(*play->cloudsObject).size(), size_t(TowerPlayObject::CLOUDS));
    // The layers bottom to top.
    EXPECT_EQ(play->getChildIndex(play->bgContainer.get()), 0);
    EXPECT_EQ(play->getChildIndex(play->toastContainer.get()), 3);
    // The ramp's first two steps: the base and the first block.
    EXPECT_DOUBLE_EQ(play->stack[0]->tintRed(), 135.0 / 255);
    EXPECT_DOUBLE_EQ(play->stack[1]->tintRed(), 137.0 / 255);
    EXPECT_DOUBLE_EQ(play->stack[1]->tintGreen(), 58.0 / 255);
    EXPECT_EQ(play->state(), TowerStack::State::Pause);
}

TEST_F(TowerPlayTest, TheBlockSweepsBetweenTheEndsUntilATapDropsIt) {
    play->startPlay();
    harness.run(0.3);
    const double halfway = play->lastWall->x();
    EXPECT_NEAR(halfway, 300, 20);
    harness.run(0.3);
    EXPECT_NEAR(play->lastWall->x(), 600, 1);  // the right end: 1200 - 600
    harness.run(0.6);
    EXPECT_NEAR(play->lastWall->x(), 0, 1);
    // A tap taken while the block is off to one side drops it there.
    harness.run(0.1);
    const double at = play->lastWall->x();
    harness.stage.fingers.tap(600, 800);
    harness.run(0.2);
    EXPECT_EQ(play->stack[1]->x(), at);
}

TEST_F(TowerPlayTest, AnAlignedTapScoresAHundredLightsTheBlockAndRatesPerfect) {
    play->startPlay();
    const int stars = plays("result_star"), sparkles = plays("sparkles1");
    tapAt(300);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(play->state(), TowerStack::State::Waiting);
    EXPECT_EQ(plays("result_star"), stars + 1);
    EXPECT_EQ(plays("sparkles1"), sparkles + 1);
    EXPECT_EQ(particles->numRunning(), 1);
    // The light-up copy, nothing that falls.
    ASSERT_EQ(childrenOf<TowerWallObject>(*play->lastWall).size(), 1u);
    EXPECT_EQ(childrenOf<TowerWallObject>(*play->lastWall)[0]->blendMode(), BlendMode::Add);
    auto toasts = childrenOf<tower::FlyingBonusObject>(*play->toastContainer);
    ASSERT_EQ(toasts.size(), 1u);
    auto toast = toasts[0];
    EXPECT_EQ(toast->label()->text(), "PERFECT!");
    EXPECT_EQ(toast->y(), 450);
    EXPECT_NEAR(toast->x() + toast->width() / 2, 600, 1);
    // The next block comes half a second later on the gameplay clock.
    harness.run(0.45);
    EXPECT_EQ(play->stack.size(), 2u);
    harness.run(0.1);
    EXPECT_EQ(play->stack.size(), 3u);
    EXPECT_EQ(play->state(), TowerStack::State::Play);
    EXPECT_EQ(play->lastWall->cutLeft(), 0);
}

// The toast the tower really flies, watched frame by frame with the scene
// paused all along: it runs on the particles clock, rises 200 over 3 s on
// a cubic ease-out, fades in its last second and then goes.
TEST_F(TowerPlayTest, TheRatingToastRisesTwoHundredAndFadesInItsLastSecondThroughAPause) {
    play->startPlay();
    tapAt(300);
    auto toasts = childrenOf<tower::FlyingBonusObject>(*play->toastContainer);
    ASSERT_EQ(toasts.size(), 1u);
    const auto toast = toasts[0];
    scene->paused = true;

    struct Moment {
        double t, y, alpha;
    };
    const auto easeOut = [](double p) { return 1 - (1 - p) * (1 - p) * (1 - p); };
    double now = 0;
    for (const Moment& m : {Moment{0.5, 450 - 200 * easeOut(0.5 / 3), 1}, Moment{1.5, 275, 1},
                            Moment{2, 450 - 200 * easeOut(2 / 3.0), 1},
                            Moment{2.5, 450 - 200 * easeOut(2.5 / 3), 0.125},
                            Moment{2.9, 450 - 200 * easeOut(2.9 / 3), 1 - easeOut(0.9)}}) {
        harness.run(m.t - now);
        now = m.t;
        EXPECT_NEAR(toast->y(), m.y, 1e-6) << m.t;
        EXPECT_NEAR(toast->alpha(), m.alpha, 1e-6) << m.t;
        EXPECT_EQ(toast->parent(), play->toastContainer.get()) << m.t;
    }
    harness.run(3 - now);
    harness.frame();  // the frame that passes 3 s, whatever the sum of the steps
    EXPECT_FALSE(toast->parent()) << "removed once it has risen";
    EXPECT_TRUE(toast->isDisposed());
}

TEST_F(TowerPlayTest, AnOverhangIsCutOffAndFallsAwayAsTheStripBetweenTheCuts) {
    play->startPlay();
    tapAt(450);  // 150 over the right edge of the base: a quarter off
    EXPECT_EQ(coins(), 75);
    EXPECT_EQ(play->lastWall->cutLeft(), 0);
    EXPECT_EQ(play->lastWall->cutRight(), 150);
    EXPECT_EQ(*play->lastWall->baseContainer()->clipRect(), (Rectangle{0, 0, 450, 100}));
    // The piece that falls shows 450 to 600 of the block.
    TowerWallObjectPtr piece;
    for (int i = 0; i < play->lastWall->numChildren(); ++i)
        if (auto p = play->lastWall->getChildAt(i)->sharedAs<TowerWallObject>()) piece = p;
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->cutLeft(), 450);
    EXPECT_EQ(piece->cutRight(), 0);
    auto toasts = childrenOf<tower::FlyingBonusObject>(*play->toastContainer);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->label()->text(), "GOOD");
    harness.run(1);
    EXPECT_GT(piece->y(), 500);
    harness.run(1.1);
    EXPECT_FALSE(piece->parent());
    EXPECT_TRUE(piece->isDisposed());
    // The next block takes the cut over and starts at the stage's edge.
    ASSERT_EQ(play->stack.size(), 3u);
    EXPECT_EQ(play->lastWall->cutRight(), 150);
}

TEST_F(TowerPlayTest, AMissStopsPlayAndScrollsTheFieldBackBeforeTheRoundHearsOfIt) {
    play->startPlay();
    for (int i = 0; i < 9; ++i) placePerfect();
    harness.run(1);
    EXPECT_EQ(play->gameField->y(), 200);  // two scrolls up: the stack holds 11 blocks
    EXPECT_EQ(play->tempQuad->y(), -200);
    tapAt(-600);
    EXPECT_EQ(scene->misses, 1);
    EXPECT_EQ(play->state(), TowerStack::State::GameOver);
    EXPECT_EQ(play->beforeDeathScrollY, 200);
    harness.run(1.9);
    EXPECT_EQ(scene->missScrolls, 0);
    harness.run(0.2);
    EXPECT_EQ(scene->missScrolls, 1);
    EXPECT_EQ(play->gameField->y(), 0);
    EXPECT_EQ(play->cloudsObject->y(), play->beforeDeathCloudY + 35);
    // The taps that follow do nothing.
    harness.stage.fingers.tap(600, 800);
    EXPECT_EQ(scene->misses, 1);
}

TEST_F(TowerPlayTest, TheEighthBlockAboveTheBaseStartsTheFirstScrollUp) {
    play->startPlay();
    for (int i = 0; i < 7; ++i) placePerfect();
    harness.run(1);
    EXPECT_EQ(play->gameField->y(), 0);
    placePerfect();
    harness.run(0.6);
    EXPECT_EQ(play->gameField->y(), 100);
    // The block in play sweeps with its top at H - 1000.
    EXPECT_EQ(stageY(play->lastWall), 600);
}

TEST_F(TowerPlayTest, AReviveRegrowsTheTopBlocksAndStartsAWholeBlockAboveThem) {
    play->startPlay();
    tapAt(450);
    harness.run(0.6);
    tapAt(-700);  // a miss
    harness.run(2.1);
    ASSERT_EQ(scene->missScrolls, 1);
    const size_t blocks = play->stack.size();
    play->revive();
    EXPECT_EQ(play->state(), TowerStack::State::Waiting);
    harness.run(1.05);
    // A new whole block sweeps above the regrown ones.
    ASSERT_EQ(play->stack.size(), blocks + 1);
    EXPECT_EQ(play->state(), TowerStack::State::Play);
    EXPECT_EQ(play->gameField->y(), 100);
    EXPECT_EQ(play->lastWall->cutLeft(), 0);
    EXPECT_EQ(play->lastWall->cutRight(), 0);
    harness.run(1);
    const auto& missed = play->stack[blocks - 1];
    EXPECT_EQ(missed->x(), 300);
    EXPECT_EQ(missed->cutLeft(), 0);
    EXPECT_EQ(missed->cutRight(), 0);
    // The base was whole in the centre already and stays so.
    EXPECT_EQ(play->stack[0]->x(), 300);
    EXPECT_EQ(play->stack[0]->cutRight(), 0);
}

TEST_F(TowerPlayTest, UnderAPauseTheSweepRunsOnButTheNextBlockWaits) {
    play->startPlay();
    tapAt(300);
    scene->paused = true;
    harness.run(1);
    EXPECT_EQ(play->stack.size(), 2u);
    // The toast rises on the particles clock all the same, and goes.
    harness.run(2.1);
    EXPECT_TRUE(childrenOf<tower::FlyingBonusObject>(*play->toastContainer).empty());
    scene->paused = false;
    harness.run(0.55);
    ASSERT_EQ(play->stack.size(), 3u);
    scene->paused = true;
    const double x = play->lastWall->x();
    harness.run(0.2);
    EXPECT_NE(play->lastWall->x(), x);
}

TEST_F(TowerPlayTest, ATimeUpWhileWaitingDropsThePendingBlockAndScrollsDownOverThreeSeconds) {
    play->startPlay();
    for (int i = 0; i < 8; ++i) placePerfect();
    // The eighth placement scrolls up; the time runs out meanwhile.
    play->timeUp();
    EXPECT_EQ(play->state(), TowerStack::State::Pause);
    harness.run(2.9);
    EXPECT_EQ(scene->timeUpScrolls, 0);
    harness.run(0.2);
    EXPECT_EQ(scene->timeUpScrolls, 1);
    EXPECT_EQ(play->gameField->y(), 0);
    EXPECT_EQ(play->stack.size(), 9u);
    // After the revive the sweeping block is part of the tower, whole, and a
    // new one starts above it.
    play->revive();
    harness.run(2.1);
    EXPECT_EQ(play->stack.size(), 10u);
    EXPECT_EQ(play->stack[8]->x(), 300);
    EXPECT_EQ(play->stack[8]->cutLeft(), 0);
}

TEST_F(TowerPlayTest, BlocksFarAboveOrBelowTheScreenAreHiddenNotRemoved) {
    play->startPlay();
    for (int i = 0; i < 20; ++i) placePerfect();
    harness.run(1);
    // 21 blocks above the base: the field has scrolled by 13 blocks, so the
    // base and the lowest blocks lie below the screen.
    EXPECT_EQ(play->stack.size(), 22u);
    EXPECT_FALSE(play->stack[0]->visible());
    EXPECT_TRUE(play->stack.back()->visible());
    int shown = 0;
    for (const auto& wall : play->stack) shown += wall->visible();
    EXPECT_LT(shown, 22);
}

class TowerWallTest : public TowerPlayTest {};

TEST_F(TowerWallTest, GrowingMovesTheCutsAndTheCentreByTheRatioOverTwoSeconds) {
    struct Case {
        double ratio, x, cutLeft, cutRight;
    };
    for (const Case& c : {Case{1, 300, 0, 0}, Case{0.5, 250, 50, 100}, Case{0, 200, 100, 200}}) {
        auto wall = GameObject::create<TowerWallObject>(scene, std::make_shared<TowerWallModel>());
        play->stackObject->addChild(wall);
        wall->setX(200);
        wall->setCutLeft(100);
        wall->setCutRight(200);
        wall->grow(c.ratio);
        harness.run(2.05);
        EXPECT_DOUBLE_EQ(wall->x(), c.x) << c.ratio;
        EXPECT_DOUBLE_EQ(wall->cutLeft(), c.cutLeft) << c.ratio;
        EXPECT_DOUBLE_EQ(wall->cutRight(), c.cutRight) << c.ratio;
    }
}

TEST_F(TowerWallTest, EveryBlockViewStepsTheRampFallingPiecesAndLightsIncluded) {
    // Base and first block took steps 1 and 2; a "GREAT!" with an overhang
    // makes a piece (3) and a light (4), so the next block takes step 5.
    play->startPlay();
    tapAt(350);  // 50 over: 550 of 600 stay, a ratio of 0.92
    EXPECT_EQ(TowerTintRamp::shared().r(), 4);
    harness.run(0.6);
    EXPECT_DOUBLE_EQ(play->lastWall->tintRed(), (133 + 2 * 5) / 255.0);
}

}  // namespace

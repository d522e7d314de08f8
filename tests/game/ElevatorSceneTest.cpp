#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/RootFixture.h"
#include "game/elevator/ElevatorElevatorObject.h"
#include "game/elevator/ElevatorMagnetsObject.h"
#include "game/elevator/ElevatorSceneObject.h"
#include "game/elevator/ElevatorTubeObject.h"
#include "game/elevator/UITopBar.h"
#include "view/layout/AlignUtils.h"

using namespace zu;
using namespace zu::test;
using State = ElevatorRun::State;

namespace {

// The experiment entered through the root's scene switch.
class ElevatorSceneTest : public RootFixture {
  protected:
    void SetUp() override {
        RootFixture::SetUp();
        start();
        request("elevatorScene");
        waitForScene("elevatorScene");
        scene = std::dynamic_pointer_cast<ElevatorSceneObject>(root->scene());
        ASSERT_TRUE(scene);
    }
    static double screenY(const DisplayObject& o) {
        return o.parent()->localToGlobal({o.x(), o.y()}).y;
    }
    void tapStage() { harness.stage.fingers.tap(600, 900); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) harness.frame();
    }

    std::shared_ptr<ElevatorSceneObject> scene;
};

TEST_F(ElevatorSceneTest, TheShaftStandsOnTheStageBottomWithTheCarOnItsLowestSegment) {
    EXPECT_EQ(scene->name(), "ElevatorScene");
    ASSERT_EQ(scene->tubes().size(), 5u);
    ASSERT_EQ(scene->elevatorMagnets().size(), 5u);
    const double tubeH = scene->tubes()[0]->height();
    for (int a = 0; a < 5; ++a) {
        EXPECT_DOUBLE_EQ(scene->tubes()[a]->y(), -a * tubeH);
        EXPECT_EQ(scene->elevatorMagnets()[a]->name(), "magnets_" + std::to_string(a));
        EXPECT_DOUBLE_EQ(scene->elevatorMagnets()[a]->y(), -1000.0 * a);
    }
    const double stageH = AlignUtils::stageHeight();
    // The lowest segment rests on the stage's bottom edge; the world has
    // then moved down to bring the car to the middle of the stage.
    EXPECT_NEAR(scene->tubesObject()->y() + tubeH, stageH, 1e-6);
    auto car = scene->elevator();
    EXPECT_NEAR(screenY(*car), stageH / 2, 1e-6);
    const Rectangle shaft = scene->tubes()[0]->getBounds(scene->tubesObject().get());
    EXPECT_NEAR(car->x(), shaft.x + shaft.width / 2, 1e-6) << "centred on the shaft";
    EXPECT_LE(car->y(), 0.0);
    EXPECT_EQ(scene->topBar()->name(), "UI_Top");
    EXPECT_EQ(scene->run().state(), State::Recharge);
}

TEST_F(ElevatorSceneTest, AFullChargeLaunchesAtThreeTimesTheBaseSpeedAndShakesTheWorld) {
    // Charged at 40 a second to just above 98 of the cap of 100.
    while (scene->run().car().energy() <= 98.5) harness.frame();
    const double energy = scene->run().car().energy();
    const double x0 = scene->gameContainer()->x();
    tapStage();
    EXPECT_DOUBLE_EQ(scene->run().elevatorSpeedY, 3000);
    EXPECT_DOUBLE_EQ(scene->run().car().maxEnergy(), energy) << "the cap is the release";
    EXPECT_NEAR(scene->elevator()->capMarker()->y(), -40, 1e-9) << "drawn at the next frame";
    harness.frame();
    EXPECT_NEAR(scene->elevator()->capMarker()->y(), 380 - energy * 3.8 - 40, 1e-9);
    harness.run(0.1);
    EXPECT_NE(scene->gameContainer()->x(), x0) << "shaking";
    harness.run(0.5);
    EXPECT_NEAR(scene->gameContainer()->x(), x0, 1e-6) << "the shake ends where it began";

    // The car rises, the camera keeps it in view, and the charge starts
    // again once the camera's lead has ended.
    EXPECT_LT(scene->elevator()->y(), -1000);
    const double carOnScreen = screenY(*scene->elevator());
    EXPECT_GT(carOnScreen, 0);
    EXPECT_LT(carOnScreen, AlignUtils::stageHeight());
    harness.run(0.6);
    EXPECT_EQ(scene->run().state(), State::Recharge);
    EXPECT_DOUBLE_EQ(scene->run().elevatorSpeedInc, 100);
    EXPECT_DOUBLE_EQ(scene->run().rechargeSpeed, 0.5);
    // Segments that left the stage's bottom came back above the shaft's top.
    EXPECT_LT(scene->tubes().back()->y(), -4 * scene->tubes()[0]->height());
}

TEST_F(ElevatorSceneTest, AnEmptyReleaseLowersTheCapToNothingAndTheNextChargeLosesTheCar) {
    // Released before the gauge holds anything worth speaking of: the cap
    // falls to that, and the charge passes it at once.
    tapStage();
    const double cap = scene->run().car().maxEnergy();
    EXPECT_LT(cap, 1.0);
    EXPECT_NEAR(scene->run().elevatorSpeedY, 1000 * cap / 100, 1e-9);
    harness.run(1.2);  // the camera's lead, then the charge
    EXPECT_FALSE(scene->elevator()->visible());
    EXPECT_EQ(scene->run().state(), State::Idle);

    // Nothing launches a lost car, and nothing in it turns into no number.
    tapStage();
    harness.run(2.0);
    EXPECT_EQ(scene->run().state(), State::Idle);
    EXPECT_TRUE(std::isfinite(scene->run().elevatorSpeedY));
    EXPECT_TRUE(std::isfinite(scene->elevator()->y()));
    EXPECT_TRUE(std::isfinite(scene->gameContainer()->y()));
    EXPECT_LE(scene->elevator()->y(), 0.0);
}

TEST_F(ElevatorSceneTest, AReleaseAtACapOfZeroGivesNoSpeed) {
    ElevatorCar car;
    car.releaseEnergy();
    ASSERT_EQ(car.maxEnergy(), 0);
    EXPECT_EQ(car.releaseEnergy(), 0);
    EXPECT_DOUBLE_EQ(car.capMarkerY(), 340) << "the marker sits at the gauge's bottom";
}

TEST_F(ElevatorSceneTest, TheGaugeChargesUnderPopupsAndATapOnThePauseButtonIsALaunch) {
    scene->popupManager->queueAction();
    EXPECT_TRUE(scene->paused);
    frames(30);
    EXPECT_NEAR(scene->run().car().energy(), 40 * 30 / 60.0, 1.0);
    harness.frame();
    const double shown = scene->elevator()->gauge()->clipRect()->height;
    EXPECT_NEAR(shown, scene->run().car().energy() * 3.8, 1e-6);

    harness.stage.fingers.tapObject(*scene->topBar()->pauseButton());
    EXPECT_EQ(scene->run().state(), State::MovingStart);
}

}  // namespace

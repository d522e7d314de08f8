// The elevator experiment without its screen: the car's charge and release,
// the launch speed, gravity and the states of the camera's moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/elevator/ElevatorCar.h"
#include "model/elevator/ElevatorMagnetModel.h"
#include "model/elevator/ElevatorRun.h"

using namespace zu;

namespace {

using State = ElevatorRun::State;
using Camera = ElevatorRun::Camera;

constexpr double FRAME = 1.0 / 60;

TEST(ElevatorCar, ChargeStopsAtTheCapAndTheGaugeShowsIt) {
    struct Case {
        double value;
        bool taken;
        double energy;  // after the call
        double maskTop;
    };
    ElevatorCar car;
    for (const Case& c :
         {Case{50, true, 50, 190}, Case{100, true, 100, 0}, Case{100.5, false, 100, 0},
          Case{-5, true, 0, 380}, Case{12.5, true, 12.5, 332.5}}) {
        EXPECT_EQ(car.setEnergy(c.value), c.taken) << c.value;
        EXPECT_EQ(car.energy(), c.energy) << c.value;
        EXPECT_DOUBLE_EQ(car.gaugeMaskTop(), c.maskTop) << c.value;
    }
    EXPECT_EQ(car.maxEnergy(), 100);
    EXPECT_EQ(car.capMarkerY(), -40) << "just above the gauge";
}

TEST(ElevatorCar, ReleaseGivesTheShareOfTheCapAndLowersTheCapToIt) {
    struct Case {
        double energy;  // charged from a cap of 100
        double ratio;
        double markerY;
    };
    for (const Case& c :
         {Case{100, 1, -40}, Case{99, 1, 380 - 0.99 * 380 - 40},
          Case{98.5, 1, 380 - 0.985 * 380 - 40}, Case{98, 0.98, 380 - 0.98 * 380 - 40},
          Case{96, 0.96, 380 - 0.96 * 380 - 40}, Case{50, 0.5, 380 - 190 - 40}, Case{0, 0, 340}}) {
        ElevatorCar car;
        car.setEnergy(c.energy);
        EXPECT_DOUBLE_EQ(car.releaseEnergy(), c.ratio) << c.energy;
        EXPECT_EQ(car.maxEnergy(), c.energy);
        EXPECT_EQ(car.energy(), 0);
        EXPECT_DOUBLE_EQ(car.capMarkerY(), c.markerY) << c.energy;
    }

    // Each cap is the last release: 49 of a cap of 50 is a near-full share.
    ElevatorCar car;
    car.setEnergy(50);
    car.releaseEnergy();
    EXPECT_FALSE(car.setEnergy(51));
    car.setEnergy(49.5);
    EXPECT_DOUBLE_EQ(car.releaseEnergy(), 1);

    // A release at a cap of 0 has released nothing.
    ElevatorCar empty;
    empty.releaseEnergy();
    EXPECT_EQ(empty.maxEnergy(), 0);
    const double ratio = empty.releaseEnergy();
    EXPECT_FALSE(std::isnan(ratio));
    EXPECT_EQ(ratio, 0);
}

TEST(ElevatorRun, LaunchSpeedFollowsTheShareOfTheCap) {
    struct Case {
        double energy;
        int multiplier;
        bool shake;
        double speed;
    };
    for (const Case& c : {Case{99, 3, true, 3000}, Case{97, 2, false, 1940},
                          Case{95, 1, false, 950}, Case{40, 1, false, 400}, Case{0, 1, false, 0}}) {
        ElevatorRun run;
        // Charge to exactly the energy by frames of the right length.
        run.frame(c.energy / ElevatorRun::CHARGE_RATE);
        ElevatorRun::Launch launch = run.launch();
        ASSERT_TRUE(launch.launched);
        EXPECT_EQ(launch.multiplier, c.multiplier) << c.energy;
        EXPECT_EQ(launch.shake, c.shake) << c.energy;
        EXPECT_NEAR(launch.speed, c.speed, 1e-9) << c.energy;
        EXPECT_EQ(run.elevatorSpeedY, launch.speed);
        EXPECT_EQ(run.state(), State::MovingStart);
        EXPECT_FALSE(run.launch().launched) << "one launch a charge";
    }
}

TEST(ElevatorRun, EachLaunchRaisesTheBaseSpeedAndTheChargeRate) {
    ElevatorRun run;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(run.state(), State::Recharge);
        const double rate = ElevatorRun::CHARGE_RATE + 0.5 * k;
        const double before = run.car().energy();
        run.frame(0.5);
        EXPECT_DOUBLE_EQ(run.car().energy() - before, rate * 0.5);
        // Up to just under the cap, so each launch is a plain one.
        const double cap = run.car().maxEnergy();
        run.frame((cap * 0.9 - run.car().energy()) / rate);
        ElevatorRun::Launch launch = run.launch();
        EXPECT_NEAR(launch.ratio, 0.9, 1e-9);
        EXPECT_NEAR(launch.speed, (1000 + 100 * k) * 0.9, 1e-6);

        // The camera: the lead, then back to the middle, then a new charge.
        ElevatorRun::Frame f = run.frame(FRAME);
        EXPECT_EQ(f.camera, Camera::Lead);
        EXPECT_EQ(run.state(), State::Idle);
        EXPECT_EQ(run.frame(FRAME).camera, Camera::None);
        run.cameraArrived();
        EXPECT_EQ(run.state(), State::MovingFinish);
        EXPECT_EQ(run.frame(FRAME).camera, Camera::Rest);
    }
}

TEST(ElevatorRun, ChargePastTheCapLosesTheCarForGood) {
    // A touch before any charge: nothing released, the cap becomes 0.
    ElevatorRun run;
    ElevatorRun::Launch launch = run.launch();
    EXPECT_EQ(launch.speed, 0);
    EXPECT_EQ(run.car().maxEnergy(), 0);
    run.frame(FRAME);
    run.cameraArrived();
    run.frame(FRAME);
    ASSERT_EQ(run.state(), State::Recharge);
    // A touch now, at a cap of 0, is a launch of nothing, not of no number.
    launch = run.launch();
    EXPECT_EQ(launch.ratio, 0);
    EXPECT_EQ(launch.speed, 0);
    run.frame(FRAME);
    run.cameraArrived();
    run.frame(FRAME);

    ElevatorRun::Frame f = run.frame(FRAME);
    EXPECT_TRUE(f.destroyed);
    EXPECT_EQ(run.state(), State::Dead);
    f = run.frame(FRAME);
    EXPECT_EQ(f.camera, Camera::Rest);
    EXPECT_EQ(run.state(), State::Idle);
    run.cameraArrived();
    EXPECT_EQ(run.state(), State::Idle) << "a lost car stays lost";
    EXPECT_FALSE(run.launch().launched);
    EXPECT_FALSE(std::isnan(run.carY));
}

TEST(ElevatorRun, GravityGrowsToItsCapAndTheCarRestsOnItsStart) {
    ElevatorRun run;
    run.frame(99 / ElevatorRun::CHARGE_RATE);  // the charge frame
    run.launch();                              // 3000 up
    const double g = run.elevatorGravity;
    run.frame(FRAME);
    EXPECT_DOUBLE_EQ(run.carY, -3000 * FRAME);
    EXPECT_DOUBLE_EQ(run.elevatorGravity, g + 0.25 * FRAME);
    EXPECT_DOUBLE_EQ(run.elevatorSpeedY, 3000 - run.elevatorGravity) << "once a frame";

    // Long after, gravity holds at 10, and the car rests at 0 while its
    // speed keeps falling.
    for (int i = 0; i < 60 * 60; ++i) run.frame(FRAME);
    EXPECT_EQ(run.elevatorGravity, 10);
    EXPECT_EQ(run.carY, 0);
    const double speed = run.elevatorSpeedY;
    run.frame(FRAME);
    EXPECT_EQ(run.elevatorSpeedY, speed - 10);
    EXPECT_EQ(run.carY, 0);
}

TEST(ElevatorRun, ScreenRulesForRecyclingAndTheCameraFollow) {
    EXPECT_EQ(ElevatorRun::recycled({100, 1700, 1800}, 1600), 1) << "the first below";
    EXPECT_EQ(ElevatorRun::recycled({100, 1600}, 1600), -1) << "on the edge stays";
    EXPECT_EQ(ElevatorRun::recycled({}, 1600), -1);
    EXPECT_EQ(ElevatorRun::follow(500, 800), 300);
    EXPECT_EQ(ElevatorRun::follow(900, 800), 0);

    ElevatorMagnetModel::Band whole = ElevatorMagnetModel::band();
    EXPECT_EQ(whole.top, 0);
    EXPECT_EQ(whole.bottom, 384);
    ElevatorMagnetModel::Band inset = ElevatorMagnetModel::band(20);
    EXPECT_EQ(inset.top, 20);
    EXPECT_EQ(inset.bottom, 364);
}

}  // namespace

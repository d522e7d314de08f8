#pragma once

#include <vector>

#include "model/elevator/ElevatorCar.h"

namespace zu {

// The elevator experiment's play without its screen: the car's charge and
// launch, its speed under a growing gravity, the state of the camera's
// moves, and the rules the screen's frame applies to what it measures on
// screen. The screen calls frame() on every frame of the stage, launch() on
// every touch that begins, cameraArrived() when its lead move ends, and
// carries out the camera moves the frame asks for.
class ElevatorRun {
  public:
    static constexpr double BASE_SPEED = 1000;
    static constexpr double SPEED_INC = 100;
    static constexpr double CHARGE_RATE = 40;
    static constexpr double CHARGE_RATE_INC = 0.5;
    static constexpr double GRAVITY_START = 1;
    static constexpr double GRAVITY_INC = 0.25;
    static constexpr double MAX_GRAVITY = 10;
    // A launch just under a full one doubles the speed, a full one triples it.
    static constexpr double DOUBLE_ABOVE = 0.95;
    static constexpr int FULL_MULTIPLIER = 3;
    static constexpr int NEAR_MULTIPLIER = 2;
    // How far below the middle the camera leads after a launch.
    static constexpr double CAMERA_LEAD = 300;

    enum class State { Recharge, Dead, MovingStart, MovingFinish, Idle };
    // "recharge", "dead", "movingStart", "movingFinish", "idle".
    static const char* stateName(State state);

    // The camera move a frame asks for: none; back to the middle over 3 s
    // after the car is lost or after a launch's lead; or, after a launch,
    // the car brought to the middle at once and the camera line led to
    // the middle plus CAMERA_LEAD over 1 s.
    enum class Camera { None, Rest, Lead };
    static constexpr double REST_SECONDS = 3;
    static constexpr double LEAD_SECONDS = 1;

    struct Frame {
        Camera camera = Camera::None;
        // The charge passed the cap: the car is gone, for good.
        bool destroyed = false;
    };

    struct Launch {
        // False outside the state "recharge"; nothing else is set then.
        bool launched = false;
        double ratio = 0;
        int multiplier = 1;
        // A full launch shakes the world.
        bool shake = false;
        double speed = 0;
    };

    const ElevatorCar& car() const { return car_; }
    State state() const { return state_; }

    // One frame of dt seconds: the state's step, then the car's motion.
    Frame frame(double dt);
    Launch launch();
    // The camera's lead after a launch has ended; the charge begins anew.
    // Nothing else ends the idle state: a lost car stays lost.
    void cameraArrived();

    // The first of the pieces (in recycling order) whose on-screen y lies
    // below the stage, which the frame moves up and to the end of the
    // list; -1 when none does. One piece a frame at the most.
    static int recycled(const std::vector<double>& screenY, double stageHeight);
    // How far the world moves down to keep the car at the camera line.
    static double follow(double carScreenY, double cameraLine);

    // The car's height in the shaft: 0 at the start, less going up.
    double carY = 0;
    double elevatorSpeedY = 0;
    double elevatorSpeedInc = 0;
    double elevatorGravity = GRAVITY_START;
    double rechargeSpeed = 0;

  private:
    ElevatorCar car_;
    State state_ = State::Recharge;
    bool leading_ = false;
};

}  // namespace zu

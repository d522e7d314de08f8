/*
 * Steps the car through charge, launch and camera lead, one frame() call at a time. Charging ends
 * in launch() or, once the energy passes the cap, in loss; either way the next frame asks for the
 * camera move and goes idle. After a launch, cameraArrived() leads back to charging through one
 * more frame. Speed and gravity run on in every state.
 */
#include "model/elevator/ElevatorRun.h"

#include <algorithm>

namespace zu {

const char* ElevatorRun::stateName(State state) {
    switch (state) {
        case State::Recharge:
            return "recharge";
        case State::Dead:
            return "dead";
        case State::MovingStart:
            return "movingStart";
        case State::MovingFinish:
            return "movingFinish";
        case State::Idle:
            return "idle";
    }
    return "";
}

ElevatorRun::Frame ElevatorRun::frame(double dt) {
    Frame result;
    switch (state_) {
        case State::Recharge:
            // At the first rate of 40 a second, an empty charge needs 2.5 s to reach the cap of
            // 100; the first value above the cap loses the car.
            if (!car_.setEnergy(car_.energy() + (CHARGE_RATE + rechargeSpeed) * dt)) {
                state_ = State::Dead;
                result.destroyed = true;
            }
            break;
        case State::Dead:
            result.camera = Camera::Rest;
            state_ = State::Idle;
            break;
        case State::MovingStart:
            result.camera = Camera::Lead;
            state_ = State::Idle;
            leading_ = true;
            break;
        case State::MovingFinish:
            result.camera = Camera::Rest;
            state_ = State::Recharge;
            break;
        case State::Idle:
            break;
    }
    carY -= elevatorSpeedY * dt;
    if (elevatorGravity < MAX_GRAVITY) {
        elevatorGravity += GRAVITY_INC * dt;
    } else {
        elevatorGravity = MAX_GRAVITY;
    }
    // Once a frame, whatever its length.
    elevatorSpeedY -= elevatorGravity;
    carY = std::min(carY, 0.0);
    return result;
}

ElevatorRun::Launch ElevatorRun::launch() {
    Launch result;
    if (state_ != State::Recharge) return result;
    result.launched = true;
    result.ratio = car_.releaseEnergy();
    // releaseEnergy() gives exactly 1 above a share of 0.98, so comparing for equality works. A
    // first launch at energy 96 gives 1000 * 0.96 * 2 = 1920.
    if (result.ratio == 1) {
        result.multiplier = FULL_MULTIPLIER;
        result.shake = true;
    } else if (result.ratio > DOUBLE_ABOVE) {
        result.multiplier = NEAR_MULTIPLIER;
    }
    result.speed = (BASE_SPEED + elevatorSpeedInc) * result.ratio * result.multiplier;
    elevatorSpeedY = result.speed;
    elevatorSpeedInc += SPEED_INC;
    rechargeSpeed += CHARGE_RATE_INC;
    state_ = State::MovingStart;
    return result;
}

void ElevatorRun::cameraArrived() {
    // Ignored unless a lead is under way, so a lost car cannot start charging again.
    if (!leading_) return;
    leading_ = false;
    state_ = State::MovingFinish;
}

int ElevatorRun::recycled(const std::vector<double>& screenY, double stageHeight) {
    for (size_t i = 0; i < screenY.size(); ++i)
        if (screenY[i] > stageHeight) return static_cast<int>(i);
    return -1;
}

double ElevatorRun::follow(double carScreenY, double cameraLine) {
    return carScreenY < cameraLine ? cameraLine - carScreenY : 0;
}

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "model/core/Timeout.h"
#include "model/domino/DominoItem.h"

namespace zu {

// A timed bonus. From its layer's activation it counts down by the frame
// time its view passes to tick(); when it runs out it leaves its hole
// unplayed and sends "explode", which costs the player a life.
class DominoItem_Bomb : public DominoItem {
  public:
    static constexpr double DEFAULT_TIME = 10;
    static constexpr const char* TIMER_PREFIX = "timeout_bomb_";

    DominoItem_Bomb(int worldIndex, std::string atlas, const std::string& itemName);

    // The clone is named `name`, its reward.
    std::shared_ptr<GameItem> clone(const std::string& name = "") const override;

    const std::string& itemName() const { return itemName_; }
    // The reward's name; the texture follows it.
    void setItemName(const std::string& name);

    double time() const { return time_; }
    // A fresh countdown of that many seconds.
    void setTime(int seconds);
    void start();
    void tick(double seconds);
    void stop();
    // The reward of a bomb the player collected in time.
    void collectEffect();

    const TimeoutPtr& timeout() const { return timeout_; }

    std::string className() const override { return "DominoItem_Bomb"; }

  private:
    void expire();

    std::string itemName_;
    double time_ = DEFAULT_TIME;
    TimeoutPtr timeout_;
};

using DominoItem_BombPtr = std::shared_ptr<DominoItem_Bomb>;

}  // namespace zu

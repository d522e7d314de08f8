/*
 * Places a found-object item in its room from its layer record and moves it into the inventory
 * once. Without a record the corner falls back to 0, 0.
 */
#include "model/hiddenObject/HOItem.h"

namespace zu {

HOItem::HOItem(int worldIndex, int val, std::string atlas, std::string texture,
               std::string friendlyName, RecordPtr layer)
    : GameItem(worldIndex, val, std::move(atlas), std::move(texture), std::move(friendlyName)),
      PSDData(std::move(layer)) {}

double HOItem::layerX() const {
    return PSDData ? PSDData->get("x").toNumber() : 0;
}

double HOItem::layerY() const {
    return PSDData ? PSDData->get("y").toNumber() : 0;
}

bool HOItem::Area::intersects(const Area& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

HOItem::Point HOItem::roomCentre(double w, double h, bool tournament, const Control& timer,
                                 const Control& pauseButton, double u) const {
    // How far below the timer an item may land, so that items moved off it
    // do not all line up.
    constexpr double TIMER_SPREAD = 100;
    const Area frame{layerX(), layerY(), w, h};
    Point centre{layerX() + w / 2, layerY() + h / 2};
    // With barY 20, barHeight 50, h 60 and u 0.5 the centre lands at 20 + 50 + 30 + 50 = 150, its
    // top edge 50 below the timer.
    if (tournament && frame.intersects(timer.onScreen))
        centre.y = timer.barY + timer.barHeight + h / 2 + TIMER_SPREAD * u;
    // Tests the original frame, not the moved one, so the timer's shift has no say here.
    if (frame.intersects(pauseButton.onScreen))
        centre.y = pauseButton.barY + pauseButton.barHeight + h / 2;
    return centre;
}

bool HOItem::collect() {
    if (collected_) return false;
    collected_ = true;
    addToInventory();
    return true;
}

}  // namespace zu

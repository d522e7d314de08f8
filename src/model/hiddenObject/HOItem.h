#pragma once

#include <memory>
#include <string>

#include "base/core/Value.h"
#include "model/core/GameItem.h"

namespace zu {

// One findable object of a hidden-object room: a frame of the room's item
// atlas, named after its layer, with the layer's whole record, whose corner
// places the object in the room.
class HOItem : public GameItem {
  public:
    HOItem(int worldIndex, int val, std::string atlas, std::string texture,
           std::string friendlyName, RecordPtr layer);

    // The layer record as the room's layer file gives it.
    RecordPtr PSDData;

    // The layer's top-left corner, in room units.
    double layerX() const;
    double layerY() const;

    // A rectangle; two meet when they share some area, not just an edge.
    struct Area {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        bool intersects(const Area& other) const;
    };
    // A control of the top bar: where it lies on the screen, and its y and
    // height within the bar.
    struct Control {
        Area onScreen;
        double barY = 0;
        double barHeight = 0;
    };
    struct Point {
        double x;
        double y;
    };
    // The centre of the item's view in the room for a frame of w by h: the
    // frame's corner on the layer's corner, then moved below the top bar's
    // controls where its rectangle (room units taken as stage units, the
    // room not being scaled yet) meets one of them. Below the round timer,
    // in a tournament only, by a further u times 100 (u from 0 to 1, the
    // caller's draw); below the pause button in both modes, which decides
    // when both are met.
    Point roomCentre(double w, double h, bool tournament, const Control& timer,
                     const Control& pauseButton, double u) const;

    // Puts the item into the inventory unless this item already went there:
    // the view collects a find when its jump ends and again when the room is
    // taken down under a running jump, and only the first of the two counts.
    // True when it added the item.
    bool collect();
    bool collected() const { return collected_; }

    std::string className() const override { return "HOItem"; }

  private:
    bool collected_ = false;
};

using HOItemPtr = std::shared_ptr<HOItem>;

}  // namespace zu

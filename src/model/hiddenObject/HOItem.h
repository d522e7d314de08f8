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

#pragma once

#include <string>
#include <vector>

#include "base/core/Value.h"
#include "model/hiddenObject/HOItem.h"

namespace zu {

// Builds the item list of one hidden-object room from its two data files:
// the item atlas's description "items<i>-json" (only the keys of its
// "frames" are read) and the layer file "psd-data<i>". Each frame
// "_layer_<n>.png" with n below the number of frames becomes an item, in
// ascending layer number, named and placed by the first layer record whose
// "source" is "layer_<n>.png".
//
// A room whose files would give a room that cannot be played or finished is
// refused as a whole, with the reason: a file that is missing or not of the
// expected shape, a probed frame without a layer record, a layer name that
// is not text, a corner that is not a number, or fewer items than the bottom
// bar has slots. A layer that no frame points to (one without a source, or
// an object without a frame) is only logged: it is part of the picture and
// nothing asks for it.
class HORoomLoader {
  public:
    // The slots of the bottom bar: a room must fill them all.
    static constexpr size_t MIN_ITEMS = 6;

    static std::string atlasName(int room) { return "items" + std::to_string(room); }
    static std::string framesName(int room) { return atlasName(room) + "-json"; }
    static std::string layersName(int room) { return "psd-data" + std::to_string(room); }

    struct Result {
        std::vector<HOItemPtr> items;
        // Empty when the room loaded.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Every item is of world 0, its value its place in the list.
    static Result load(int room, const Value& frames, const Value& layers);

  private:
    static std::string check(int room, const Record& frames, const List& layers);
};

}  // namespace zu

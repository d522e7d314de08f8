// Any bytes as the two data files of a hidden-object room, the item atlas's
// frame list and the layer file, split at the first line "=====": the room
// is refused with its reason, or every item it gives is placed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "model/hiddenObject/HORoomLoader.h"

namespace {
const std::string SPLIT = "\n=====\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    fuzz::scratch();
    const std::string input = fuzz::text(data, size);
    const size_t cut = input.find(SPLIT);
    const std::string frames = input.substr(0, cut);
    const std::string layers = cut == std::string::npos ? "" : input.substr(cut + SPLIT.size());
    HORoomLoader::Result room =
        HORoomLoader::load(0, fuzz::parsedOrNull(frames), fuzz::parsedOrNull(layers));
    if (room.ok() == !room.error.empty()) std::abort();
    if (room.ok() && room.items.size() < HORoomLoader::MIN_ITEMS) std::abort();
    for (const auto& item : room.items) {
        item->layerX();
        item->layerY();
    }
    return 0;
}

// Any bytes as the balance data, over the packaged level catalogue: the
// catalogue loads with it and the first level is generated, its rewards
// worked out from the balance (which applies alike to every world).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/core/ValueJson.h"
#include "fuzz/PlayLevels.h"

namespace {
// The catalogue as the game ships it; scripts/fuzz runs from the checkout.
const char* CATALOGUE = "assets-src/games/domino/data/levels_base.json";
zu::Value catalogue;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zu::Storage::FileText file = zu::Storage::readFile(CATALOGUE);
    if (!file.ok()) std::abort();
    catalogue = zu::parseJson(file.text);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    fuzz::playLevels(fuzz::parsedOrNull(fuzz::text(data, size)), catalogue, 1);
    return 0;
}

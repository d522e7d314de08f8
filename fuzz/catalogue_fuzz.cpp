// Any bytes as the level catalogue: it is refused with the catalogue's error,
// or its first level of each world is generated.
#include <cstddef>
#include <cstdint>

#include "fuzz/PlayLevels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    const Value catalogue = fuzz::parsedOrNull(fuzz::text(data, size));
    if (catalogue.isNull()) return 0;
    fuzz::playLevels(Value(rec({{"chain_bonus_multiply", 3}})), catalogue);
    return 0;
}

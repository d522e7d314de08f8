// The one JSON reader on any bytes: it parses or refuses with an error, and
// whatever it accepts is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/core/ValueJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zu::Value value;
    try {
        value = zu::parseJson(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = zu::stringifyJson(value);
    if (zu::stringifyJson(zu::parseJson(written)) != written) std::abort();
    return 0;
}

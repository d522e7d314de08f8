// What the fuzz targets share: a quiet log, a scratch folder of their own,
// and the input as text.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/core/Debug.h"
#include "base/core/Value.h"
#include "base/core/ValueJson.h"

namespace zu::fuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// As the asset store gives a data file: null when it cannot be parsed.
inline Value parsedOrNull(const std::string& text) {
    try {
        return parseJson(text);
    } catch (const std::runtime_error&) {
        return {};
    }
}

// A folder for this process alone, in memory where there is a memory file
// system (a flushed write to disk would be most of the time of a run),
// removed at exit. The first call makes it and silences the log.
inline const std::filesystem::path& scratch() {
    // Never destroyed, so that the clean-up at exit can still name it.
    static const std::filesystem::path* dir = [] {
        zu::Debug::setSink([](const std::string&) {});
        auto* d = new std::filesystem::path((std::filesystem::is_directory("/dev/shm")
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path()) /
                                            ("zu_fuzz_" + std::to_string(::getpid())));
        std::filesystem::create_directories(*d);
        return d;
    }();
    static const bool cleanUp = [] {
        return std::atexit([] {
                   std::error_code ignored;
                   std::filesystem::remove_all(*dir, ignored);
               }) == 0;
    }();
    (void)cleanUp;
    return *dir;
}

// Empties the scratch folder, so that each input sees only its own files.
inline void clearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratch(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace zu::fuzz

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace zu {

// The one diagnostic log. Lines go to the developer output (stderr by
// default, or a sink set by tests) as "[Game] " + message.
class Debug {
public:
    static int LOG_LEVEL_NORMAL;
    static int LOG_LEVEL_VERBOSE;
    static int logLevel;
    // Lines for the log file; log() does not add to it.
    static std::vector<std::string> cache;

    static void log(const Value& message, int level = 0);
    // Writes cache to "log.txt" in the storage directory, each line ended by CR LF.
    static void saveCache();

    // Where written lines go; null restores stderr.
    using Sink = std::function<void(const std::string& line)>;
    static void setSink(Sink sink);
    // The private storage directory that saveCache writes into.
    static void setStorageDirectory(std::string dir);
    static const std::string& storageDirectory();
};

}  // namespace zu

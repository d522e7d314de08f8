#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/core/Value.h"

namespace zu {

// The one diagnostic log. Lines go to the developer output (stderr by
// default, or a sink set by tests) as "[Game] " + message.
class Debug {
  public:
    static int LOG_LEVEL_NORMAL;
    static int LOG_LEVEL_VERBOSE;
    // The highest level written.
    static int logLevel;
    // Lines for the log file; log() does not add to it.
    static std::vector<std::string> cache;

    static void log(const Value& message, int level = 0);
    // Replaces "log.txt" in the private storage directory with the cached
    // lines, each ended by CR LF; an empty cache leaves an empty file.
    static void saveCache();

    // Where written lines go; null restores stderr.
    using Sink = std::function<void(const std::string& line)>;
    static void setSink(Sink sink);
    static const Sink& sink();

    static constexpr const char* LOG_FILE = "log.txt";
};

}  // namespace zu

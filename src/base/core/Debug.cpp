#include "base/core/Debug.h"

#include <cstdio>

#include "base/core/Storage.h"
#include "base/utils/LogMask.h"

namespace zu {

int Debug::LOG_LEVEL_NORMAL = 0;
int Debug::LOG_LEVEL_VERBOSE = 1;
int Debug::logLevel = 1;
std::vector<std::string> Debug::cache;

namespace {
Debug::Sink& currentSink() {
    static Debug::Sink s;
    return s;
}
}  // namespace

void Debug::log(const Value& message, int level) {
    if (level > logLevel) return;
    // Much of what is logged comes from outside (links, replies, file
    // names): every line is made safe on its way out.
    std::string line = "[Game] " + safeForLog(message.toString());
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void Debug::saveCache() {
    std::string text;
    for (const auto& l : cache) text += l + "\r\n";
    // A failure is logged by Storage; the caller goes on either way.
    Storage::write(LOG_FILE, text);
}

void Debug::setSink(Sink s) {
    currentSink() = std::move(s);
}
const Debug::Sink& Debug::sink() {
    return currentSink();
}

}  // namespace zu

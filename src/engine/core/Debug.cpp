/*
 * Filters messages by level and hands them to a replaceable sink or stderr, while cached lines go
 * separately to a file. The sink and directory are function-local statics, so they exist by first
 * use.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <fstream>

namespace zu {

int Debug::LOG_LEVEL_NORMAL = 0;
int Debug::LOG_LEVEL_VERBOSE = 1;
int Debug::logLevel = 1;
std::vector<std::string> Debug::cache;

namespace {
Debug::Sink& sink() {
    static Debug::Sink s;
    return s;
}
std::string& storageDir() {
    static std::string d = ".";
    return d;
}
}  // namespace

void Debug::log(const Value& message, int level) {
    // With logLevel 1, levels 0 and 1 are written and 2 is dropped.
    if (level > logLevel) return;
    std::string line = "[Game] " + message.toString();
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void Debug::saveCache() {
    // Each save replaces the previous file; binary mode keeps CR LF as written.
    std::ofstream out(storageDir() + "/log.txt", std::ios::binary | std::ios::trunc);
    if (!out) return;  // the caller goes on either way
    for (const auto& l : cache) out << l << "\r\n";
}

void Debug::setSink(Sink s) { sink() = std::move(s); }
void Debug::setStorageDirectory(std::string dir) { storageDir() = std::move(dir); }
const std::string& Debug::storageDirectory() { return storageDir(); }

}  // namespace zu

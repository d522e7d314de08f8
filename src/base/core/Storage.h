#pragma once

#include <optional>
#include <string>

namespace zu {

// The private storage directory and whole-file access to it. Names are plain
// file names inside the directory; a name that would leave it (a slash, "..")
// is refused. Synchronous, main thread.
class Storage {
public:
    // Set at start-up from --storage or the platform's preference path.
    static void setDirectory(const std::string& dir);
    static const std::string& directory();
    static std::string pathOf(const std::string& name);
    static bool isValidName(const std::string& name);

    static bool exists(const std::string& name);
    static std::optional<std::string> read(const std::string& name);
    // Atomic replace: written to a temporary file beside it, flushed to disk,
    // then renamed over the old file, so a torn write never loses the old one.
    static bool write(const std::string& name, const std::string& data);
    static bool remove(const std::string& name);
    static bool rename(const std::string& from, const std::string& to);
    // Restricts a file to its owner (0600), for files holding secrets.
    static bool makePrivate(const std::string& name);

    // Test hook: the write fails after this many bytes of the temporary file,
    // as a crash midway would leave it. -1 turns it off.
    static void failNextWriteAfter(long bytes);
};

}  // namespace zu

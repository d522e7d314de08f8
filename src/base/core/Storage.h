#pragma once

#include <optional>
#include <string>

namespace zu {

// The private storage directory and whole-file access to it. Names are plain
// file names inside the directory; a name that would leave it (a slash, "..")
// is refused. Synchronous, main thread.
class Storage {
  public:
    // The outcome of reading a whole file: it is not there, it is there but
    // cannot be read (not a regular file, no permission, an I/O error; the
    // reason is in `error`), or its text.
    struct FileText {
        enum class Status { Missing, Unreadable, Ok };
        Status status = Status::Missing;
        std::string text;
        std::string error;
        bool ok() const { return status == Status::Ok; }
    };
    // Any path. Only regular files are read: a FIFO or a device would block
    // the game in its open or read for ever.
    static FileText readFile(const std::string& path);
    // A file of the storage directory, as readFile.
    static FileText readEntry(const std::string& name);

    // Set at start-up from --storage or the platform's preference path.
    static void setDirectory(const std::string& dir);
    static const std::string& directory();
    static std::string pathOf(const std::string& name);
    static bool isValidName(const std::string& name);

    // Whether anything (a file, a directory, a FIFO, a link) has the name.
    static bool exists(const std::string& name);
    static std::optional<std::string> read(const std::string& name);
    // Atomic replace: written to a temporary file beside it, flushed to disk,
    // then renamed over the old file, so a torn write never loses the old one;
    // the directory is flushed after the rename, so that the rename itself
    // survives a power loss.
    // The temporary file is made afresh (whatever has its name, a link
    // included, is removed first) and its name is this process's own. A
    // storage folder deleted meanwhile is made again.
    static bool write(const std::string& name, const std::string& data);
    // As write, for files holding secrets: readable by the owner only (0600)
    // from the first byte on.
    static bool writePrivate(const std::string& name, const std::string& data);
    // The name write gives the temporary file of a file, in this process.
    static std::string temporaryOf(const std::string& name);
    static bool remove(const std::string& name);
    static bool rename(const std::string& from, const std::string& to);
    // Restricts a file to its owner (0600), for files holding secrets.
    static bool makePrivate(const std::string& name);

    // One writer per storage folder: an advisory lock on LOCK_FILE in it,
    // held until the process ends or unlockDirectory. InUse when another
    // process holds it; Failed (the reason in error) when it cannot be
    // taken at all, as in a folder that cannot be made.
    enum class Lock { Held, InUse, Failed };
    static constexpr const char* LOCK_FILE = "instance.lock";
    static Lock lockDirectory(std::string* error = nullptr);
    static void unlockDirectory();

    // Test hook: the write fails after this many bytes of the temporary file,
    // as a crash midway would leave it. -1 turns it off.
    static void failNextWriteAfter(long bytes);
    // Test hook: the next rename fails, as it does in a read-only folder.
    static void failNextRename();
};

}  // namespace zu

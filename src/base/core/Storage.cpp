#include "base/core/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/core/Debug.h"

namespace zu {

namespace {
std::string& dir() {
    static std::string d = ".";
    return d;
}
long failAfter = -1;
bool failRename = false;
// The folder's lock while this process holds it.
int lockFd = -1;

// Flushes a directory's entries (a rename into it) to disk.
bool syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

void Storage::setDirectory(const std::string& d) {
    dir() = d;
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    if (ec) Debug::log("Storage: cannot create " + d + ": " + ec.message());
}

const std::string& Storage::directory() {
    return dir();
}

bool Storage::isValidName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string Storage::pathOf(const std::string& name) {
    return dir() + "/" + name;
}

bool Storage::exists(const std::string& name) {
    if (!isValidName(name)) return false;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(pathOf(name), ec));
}

Storage::FileText Storage::readFile(const std::string& path) {
    FileText out;
    auto fail = [&out](const std::string& why) {
        out.status = FileText::Status::Unreadable;
        out.error = why;
        return out;
    };
    // Non-blocking, so that opening a FIFO returns at once; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        return fail(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::string why = S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file";
        ::close(fd);
        return fail(why);
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = std::strerror(errno);
            ::close(fd);
            out.text.clear();
            return fail(why);
        }
        if (n == 0) break;
        out.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out.status = FileText::Status::Ok;
    return out;
}

Storage::FileText Storage::readEntry(const std::string& name) {
    if (!isValidName(name)) {
        Debug::log("Storage: refused file name " + name);
        FileText refused;
        refused.status = FileText::Status::Unreadable;
        refused.error = "not a valid file name";
        return refused;
    }
    return readFile(pathOf(name));
}

std::optional<std::string> Storage::read(const std::string& name) {
    FileText file = readEntry(name);
    if (!file.ok()) return std::nullopt;
    return std::move(file.text);
}

namespace {

// A fresh temporary file at path. Whatever already has the name goes first:
// the leftover of a crash, or a link planted there, which opening through
// would overwrite the link's target and then rename the link into place.
int openTemporary(const std::string& path, mode_t mode) {
    ::unlink(path.c_str());
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// The storage folder, made again after it was deleted under the running
// game. The lock held on the old one is taken on the new one, and a folder
// another instance has taken meanwhile is not written. errno stays that of
// the failed open when nothing is made.
bool remakeDirectory() {
    const int openError = errno;
    std::error_code ec;
    if (!std::filesystem::create_directories(dir(), ec)) {
        errno = openError;
        return false;
    }
    Debug::log("Storage: " + dir() + " was gone and is made again");
    if (lockFd >= 0 && Storage::lockDirectory() == Storage::Lock::InUse) {
        Debug::log("Storage: " + dir() + " is now in use by another instance of the game");
        errno = EBUSY;
        return false;
    }
    return true;
}

bool replaceFile(const std::string& name, const std::string& data, mode_t mode) {
    if (!Storage::isValidName(name)) {
        Debug::log("Storage: refused file name " + name);
        return false;
    }
    std::string target = Storage::pathOf(name);
    std::string tmp = Storage::pathOf(Storage::temporaryOf(name));
    int fd = openTemporary(tmp, mode);
    // The folder was deleted while the game ran: made again, so that what
    // the player did since is not lost with it.
    if (fd < 0 && errno == ENOENT && remakeDirectory()) fd = openTemporary(tmp, mode);
    if (fd < 0) {
        Debug::log("Storage: cannot write " + target + ": " + std::strerror(errno));
        return false;
    }
    size_t size = data.size();
    bool torn = false;
    if (failAfter >= 0 && static_cast<size_t>(failAfter) < size) {
        size = static_cast<size_t>(failAfter);
        torn = true;
    }
    failAfter = -1;
    bool ok = writeAll(fd, data.data(), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (torn) {
        // Stands for a crash between writing and renaming: the temporary file
        // stays behind, the old file is untouched.
        return false;
    }
    if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
        Debug::log("Storage: cannot write " + target + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (!syncDirectory(dir())) {
        // The new file is in place; only its durability across a power loss
        // is in doubt.
        Debug::log("Storage: cannot flush the directory of " + target + ": " +
                   std::strerror(errno));
    }
    return true;
}

}  // namespace

bool Storage::write(const std::string& name, const std::string& data) {
    return replaceFile(name, data, 0644);
}

bool Storage::writePrivate(const std::string& name, const std::string& data) {
    return replaceFile(name, data, S_IRUSR | S_IWUSR);
}

std::string Storage::temporaryOf(const std::string& name) {
    // One per process: two writers of the folder (a lock that could not be
    // taken) never write into, or rename, each other's half-written file.
    return name + ".tmp-" + std::to_string(::getpid());
}

Storage::Lock Storage::lockDirectory(std::string* error) {
    unlockDirectory();
    auto failed = [error](Lock outcome, int code) {
        if (error) *error = std::strerror(code);
        return outcome;
    };
    int fd = ::open(pathOf(LOCK_FILE).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failed(Lock::Failed, errno);
    // flock, not fcntl: a lock of the open file itself, which no other
    // descriptor of the file that this process opens and closes can drop.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        return failed(code == EWOULDBLOCK ? Lock::InUse : Lock::Failed, code);
    }
    lockFd = fd;
    return Lock::Held;
}

void Storage::unlockDirectory() {
    if (lockFd < 0) return;
    ::close(lockFd);
    lockFd = -1;
}

bool Storage::remove(const std::string& name) {
    if (!isValidName(name)) return false;
    return std::remove(pathOf(name).c_str()) == 0;
}

bool Storage::rename(const std::string& from, const std::string& to) {
    if (!isValidName(from) || !isValidName(to)) return false;
    if (failRename) {
        failRename = false;
        return false;
    }
    return std::rename(pathOf(from).c_str(), pathOf(to).c_str()) == 0;
}

bool Storage::makePrivate(const std::string& name) {
    if (!isValidName(name)) return false;
    return ::chmod(pathOf(name).c_str(), S_IRUSR | S_IWUSR) == 0;
}

void Storage::failNextWriteAfter(long bytes) {
    failAfter = bytes;
}

void Storage::failNextRename() {
    failRename = true;
}

}  // namespace zu

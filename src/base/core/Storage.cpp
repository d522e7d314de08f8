#include "base/core/Storage.h"

#include <fcntl.h>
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

bool Storage::write(const std::string& name, const std::string& data) {
    if (!isValidName(name)) {
        Debug::log("Storage: refused file name " + name);
        return false;
    }
    std::string target = pathOf(name);
    std::string tmp = target + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

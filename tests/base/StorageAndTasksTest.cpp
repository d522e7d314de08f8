/*
 * Exercises the file store in a real temporary folder, then the task queue and the replaceable
 * wall clock. The store is static state: the fixture points it at a fresh folder before each test,
 * and unlocks and deletes that folder afterwards. A write takes the file's place only when it is
 * whole, which the tests show by a forced failure, planted links and a second process. The folder
 * lock is tested from forked children, whose results come back as exit statuses. The queue runs
 * posted tasks in batches on the thread that calls runPending().
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/core/Storage.h"
#include "base/time/Clock.h"
#include "base/time/TaskQueue.h"
#include "support/base/LogCapture.h"

using namespace zu;

namespace {
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going at the same time apart, and the test name does so
        // for tests within one run.
        dir_ = std::filesystem::temp_directory_path() /
               ("zu_storage_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died may have left a folder under a reused id, and its files would upset
        // tests that expect none.
        std::filesystem::remove_all(dir_);
        Storage::setDirectory(dir_.string());
    }
    void TearDown() override {
        // The lock lives in static state, so it would otherwise last into the next test.
        Storage::unlockDirectory();
        std::filesystem::remove_all(dir_);
    }

    // Runs fn in a child process and gives its exit status (fn's result).
    static int inChild(const std::function<int()>& fn) {
        const pid_t child = ::fork();
        // _exit() skips the exit handlers and the flushing of stdio buffers copied from the
        // parent, so the child prints no second copy of the test output.
        if (child == 0) ::_exit(fn());
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal has no exit status; -1 matches none, as those run from 0 to
        // 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path dir_;
};

// Reads by path, past Storage, so that a check does not depend on the code under test. A file that
// cannot be opened gives an empty text.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST_F(StorageTest, WriteReplacesWholeFileAndReadsBack) {
    EXPECT_FALSE(Storage::read("a.json").has_value());
    // The first text is the longer one: written over in place without being cut, it would leave
    // "secondversion, long".
    ASSERT_TRUE(Storage::write("a.json", "first version, long"));
    ASSERT_TRUE(Storage::write("a.json", "second"));
    EXPECT_EQ(Storage::read("a.json").value(), "second");
}

TEST_F(StorageTest, InterruptedWriteLeavesTheOldFileIntact) {
    ASSERT_TRUE(Storage::write("save.json", "{\"good\":true}"));
    // Makes one write break off part way, as a crash or a full disk would; it applies once, as the
    // write after it shows.
    Storage::failNextWriteAfter(5);
    EXPECT_FALSE(Storage::write("save.json", "{\"newer\":\"and longer\"}"));
    EXPECT_EQ(Storage::read("save.json").value(), "{\"good\":true}");
    // The next write goes through again.
    EXPECT_TRUE(Storage::write("save.json", "{}"));
    EXPECT_EQ(Storage::read("save.json").value(), "{}");
}

TEST_F(StorageTest, NamesThatLeaveTheDirectoryAreRefused) {
    for (const char* bad : {"../x", "/etc/passwd", "a/b", "..", ""}) {
        EXPECT_FALSE(Storage::write(bad, "x")) << bad;
        EXPECT_FALSE(Storage::read(bad).has_value()) << bad;
    }
}

TEST_F(StorageTest, OnlyRegularFilesAreReadAndTheReasonIsGiven) {
    using Status = Storage::FileText::Status;
    ASSERT_TRUE(Storage::write("plain.json", "{}"));
    std::filesystem::create_directory(dir_ / "folder.json");
    // Opening a FIFO for reading would wait for a writer for ever.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.json").c_str(), 0644), 0);

    Storage::FileText plain = Storage::readEntry("plain.json");
    EXPECT_EQ(plain.status, Status::Ok);
    EXPECT_EQ(plain.text, "{}");
    EXPECT_EQ(Storage::readEntry("none.json").status, Status::Missing);
    // readFile() takes a whole path, readEntry() a name in the store's folder. A missing parent
    // folder counts as Missing too, not as Unreadable.
    EXPECT_EQ(Storage::readFile((dir_ / "no-folder" / "x.json").string()).status, Status::Missing);
    struct Case {
        const char* name;
        const char* error;
    } unreadable[] = {{"folder.json", "a directory, not a file"},
                      {"fifo.json", "not a regular file"},
                      {"../x", "not a valid file name"}};
    for (const auto& c : unreadable) {
        Storage::FileText read = Storage::readEntry(c.name);
        EXPECT_EQ(read.status, Status::Unreadable) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_FALSE(Storage::read(c.name).has_value()) << c.name;
    }
    // Whatever has the name counts as there, so nothing is written over it.
    EXPECT_TRUE(Storage::exists("fifo.json"));
    EXPECT_TRUE(Storage::exists("folder.json"));
    EXPECT_FALSE(Storage::exists("none.json"));
}

TEST_F(StorageTest, PrivateFilesAreReadableOnlyByTheOwner) {
    ASSERT_TRUE(Storage::write("token", "secret"));
    ASSERT_TRUE(Storage::makePrivate("token"));
    auto perms = std::filesystem::status(dir_ / "token").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(StorageTest, ALinkOrAStaleFileAtTheTemporaryNameIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    // Lies beside the folder, not in it, so TearDown does not reach it and the test deletes it
    // itself.
    const fs::path victim = dir_.string() + "_victim";
    struct Writer {
        const char* name;
        std::function<bool(const std::string&, const std::string&)> write;
        fs::perms mode;
    } writers[] = {
        {"a save", Storage::write,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::others_read},
        {"a private token", Storage::writePrivate, fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const fs::path tmp = dir_ / Storage::temporaryOf("file");
        // A link planted at the temporary name: opened through, its target
        // would be overwritten and the link renamed into the file's place.
        std::ofstream(victim) << "not the game's";
        fs::create_symlink(victim, tmp);
        ASSERT_TRUE(w.write("file", "the data"));
        EXPECT_EQ(fileText(victim), "not the game's");
        // symlink_status() looks at the entry itself; status() would follow a link and report the
        // regular file behind it.
        EXPECT_EQ(fs::symlink_status(dir_ / "file").type(), fs::file_type::regular);
        EXPECT_EQ(fileText(dir_ / "file"), "the data");
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));

        // A stale temporary file, world-readable, from a process that died.
        std::ofstream(tmp) << "a crash's leftover, longer than the data";
        // Longer text and wider rights than the new file's: if the stale file were reused, the
        // tail or the mode would show it.
        fs::permissions(tmp, fs::perms::all);
        ASSERT_TRUE(w.write("file", "new data"));
        EXPECT_EQ(fileText(dir_ / "file"), "new data");
        EXPECT_EQ(fs::status(dir_ / "file").permissions() & fs::perms::all, w.mode);
        fs::remove(dir_ / "file");
    }
    fs::remove(victim);
}

TEST_F(StorageTest, TwoProcessesWritingOneFileNeverTakeEachOthersHalfWrittenFile) {
    // Each writes its own whole text again and again; whatever is in place
    // afterwards is one of the two texts whole.
    const std::string mine(64 * 1024, 'a'), theirs(96 * 1024, 'b');
    const pid_t child = ::fork();
    if (child == 0) {
        bool ok = true;
        // write() stands left of && so that it still runs after an earlier failure; the other way
        // round the first failure would end the writing.
        for (int i = 0; i < 60; ++i) ok = Storage::write("save.json", theirs) && ok;
        ::_exit(ok ? 0 : 1);
    }
    int failed = 0, torn = 0;
    for (int i = 0; i < 60; ++i) {
        if (!Storage::write("save.json", mine)) ++failed;
        // Either text may be in place here, since the child can write between these two lines. A
        // failed read gives an empty text and counts as torn.
        std::string now = Storage::read("save.json").value_or("");
        if (now != mine && now != theirs) ++torn;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";
}

TEST_F(StorageTest, AFolderDeletedUnderTheGameIsMadeAgainByTheNextWrite) {
    test::LogCapture log;
    ASSERT_EQ(Storage::lockDirectory(), Storage::Lock::Held);
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(Storage::write("save.json", "kept"));
    EXPECT_EQ(Storage::read("save.json").value_or(""), "kept");
    EXPECT_TRUE(log.contains("Storage: " + dir_.string() + " was gone and is made again"));
    // The new folder is locked again: no second game starts on it.
    EXPECT_EQ(inChild([] { return static_cast<int>(Storage::lockDirectory()); }),
              static_cast<int>(Storage::Lock::InUse));
}

TEST_F(StorageTest, OneProcessAtATimeHoldsTheFolder) {
    using Lock = Storage::Lock;
    auto lockInChild = [this] {
        return inChild([] { return static_cast<int>(Storage::lockDirectory()); });
    };
    // A child's lock ends with the child, so this success leaves the folder free for the parent
    // below.
    EXPECT_EQ(lockInChild(), static_cast<int>(Lock::Held));
    ASSERT_EQ(Storage::lockDirectory(), Lock::Held);
    EXPECT_EQ(lockInChild(), static_cast<int>(Lock::InUse));
    Storage::unlockDirectory();
    EXPECT_EQ(lockInChild(), static_cast<int>(Lock::Held));

    // A "folder" that is a file cannot be locked, and is no other game's.
    std::filesystem::remove_all(dir_);
    std::ofstream(dir_) << "a file";
    std::string error;
    EXPECT_EQ(Storage::lockDirectory(&error), Lock::Failed);
    EXPECT_EQ(error, "Not a directory");
}

TEST(TaskQueue, RunsPostedTasksInOrderAndDefersTasksTheyPost) {
    TaskQueue q;
    std::vector<int> ran;
    q.post([&] {
        ran.push_back(1);
        q.post([&] { ran.push_back(3); });
    });
    q.post([&] { throw std::runtime_error("boom"); });
    q.post([&] { ran.push_back(2); });
    // Counts the tasks taken, the one that threw included. The task posted during the run is not
    // part of this batch and waits for the second call, which returns 1.
    EXPECT_EQ(q.runPending(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.runPending(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(TaskQueue, WhateverATaskThrowsGoesToTheHandlerAndTheRestStillRun) {
    TaskQueue q;
    std::vector<std::string> seen;
    // The handler gets an exception_ptr, not a std::exception, because a task may throw any type;
    // rethrowing it here is how the type is found out.
    q.setErrorHandler([&](const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            seen.push_back(e.what());
        } catch (int code) {
            seen.push_back("code " + std::to_string(code));
        }
    });
    q.post([] { throw std::runtime_error("reply broken"); });
    q.post([] { throw 7; });  // not an exception class: must not drop the batch
    q.post([&] { seen.push_back("ran"); });
    EXPECT_EQ(q.runPending(), 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"reply broken", "code 7", "ran"}));

    // Without a handler (or with one that fails) errors are only logged.
    q.setErrorHandler([](const std::exception_ptr&) { throw 1; });
    q.post([] { throw 7; });
    q.post([&] { seen.push_back("ran again"); });
    EXPECT_EQ(q.runPending(), 2u);
    q.setErrorHandler(nullptr);
    q.post([] { throw std::runtime_error("unheard"); });
    q.post([&] { seen.push_back("and again"); });
    EXPECT_EQ(q.runPending(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"reply broken", "code 7", "ran", "ran again",
                                              "and again"}));
}

TEST(TaskQueue, AcceptsTasksFromOtherThreads) {
    TaskQueue q;
    int sum = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&q, &sum] {
            // The threads only post; the additions run one after another inside runPending() on
            // this thread, so sum needs no lock. 4 threads * 100 posts give 400.
            for (int k = 0; k < 100; ++k) q.post([&sum] { ++sum; });
        });
    for (auto& t : threads) t.join();
    q.runPending();
    EXPECT_EQ(sum, 400);
}

TEST(WallClock, ScopedFakeClockIsSeenAndRestored) {
    double before = WallClock::current().nowMs();
    {
        auto fake = std::make_shared<FakeWallClock>(1000.0, 60);
        ScopedWallClock scope(fake);
        EXPECT_EQ(WallClock::current().nowMs(), 1000.0);
        fake->advance(500);
        EXPECT_EQ(WallClock::current().nowMs(), 1500.0);
        EXPECT_EQ(WallClock::current().timezoneOffsetMinutes(0), 60);
    }
    // At least, not equal: real time has gone on since the first reading.
    EXPECT_GE(WallClock::current().nowMs(), before);
}

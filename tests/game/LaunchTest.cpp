// The game binary started twice, headless, on one storage folder: the second
// launch must read back what the first one saved. And started on damaged
// files: it must come up and leave the player's save intact. And ended by a
// signal, beside another instance, on a folder that goes away or fills up:
// it must save on its way out or say that it could not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LaunchFixture {
  protected:
    void makeStorage() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        storage_ =
            fs::temp_directory_path() / ("zu_launch_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(storage_);
        fs::create_directories(storage_);
    }

    // A game that hangs fails the test instead of holding it. Its output
    // goes into the storage folder unless the test names another file.
    int launch(const std::string& extra = "", const fs::path& output = {}) {
        const fs::path out = output.empty() ? storage_ / "stdout.txt" : output;
        std::string command = std::string("timeout 60 '") + ZU_BUILD_DIR +
                              "/game' --headless --frames 120 --storage '" + storage_.string() +
                              "' " + extra + " >'" + out.string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& name) const { return textOf(storage_ / name); }

    // The saved value of a player key, wherever the save keeps the table.
    static const nlohmann::json* find(const nlohmann::json& node, const std::string& key) {
        if (node.is_object()) {
            if (auto it = node.find(key); it != node.end()) return &*it;
            for (auto& [k, child] : node.items())
                if (auto found = find(child, key)) return found;
        } else if (node.is_array()) {
            for (auto& child : node)
                if (auto found = find(child, key)) return found;
        }
        return nullptr;
    }

    double savedLaunches(const std::string& file = "save_v1_0.json") const {
        auto save = nlohmann::json::parse(read(file), nullptr, false);
        if (save.is_discarded()) return -1;
        auto value = find(save, "numLaunches");
        return value && value->is_number() ? value->get<double>() : -1;
    }

    fs::path storage_;
};

class LaunchTest : public ::testing::Test, public LaunchFixture {
  protected:
    void SetUp() override { makeStorage(); }
    void TearDown() override { fs::remove_all(storage_); }
};

TEST_F(LaunchTest, SecondLaunchReadsBackWhatTheFirstSaved) {
    ASSERT_EQ(launch("--screenshot '" + (storage_ / "shot.png").string() + "'"), 0)
        << read("stdout.txt");
    ASSERT_TRUE(fs::exists(storage_ / "save_v1_0.json")) << read("stdout.txt");
    auto save = nlohmann::json::parse(read("save_v1_0.json"));
    EXPECT_EQ(save["version"], "1.0.4");
    EXPECT_TRUE(save.contains("tables"));
    EXPECT_EQ(savedLaunches(), 1);
    EXPECT_NE(read("stdout.txt").find("Loading scene: 'gameSelect'"), std::string::npos)
        << read("stdout.txt");
    ASSERT_TRUE(fs::exists(storage_ / "shot.png"));
    EXPECT_GT(fs::file_size(storage_ / "shot.png"), 1000u);

    ASSERT_EQ(launch(), 0) << read("stdout.txt");
    EXPECT_EQ(savedLaunches(), 2);
}

TEST_F(LaunchTest, GarbageSaveIsKeptAsideAndTheGameStarts) {
    {
        std::ofstream out(storage_ / "save_v1_0.json");
        out << "{\"tables\": {not json";
    }
    ASSERT_EQ(launch(), 0) << read("stdout.txt");
    bool keptAside = false;
    for (auto& entry : fs::directory_iterator(storage_)) {
        auto name = entry.path().filename().string();
        if (name.rfind("save_v1_0.unreadable-", 0) == 0) {
            keptAside = true;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), "{\"tables\": {not json");
        }
    }
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(savedLaunches(), 1);
}

// A damaged file laid in the storage folder before the launch.
struct DamagedFile {
    const char* name;
    // Makes the file in the folder; false when it cannot be shown here.
    std::function<bool(const fs::path&)> make;
    // What the player's save holds afterwards: kept aside as it was, with a
    // fresh save beside it, or in place and read.
    bool saveKeptAside;
    std::string extraArguments = "";
};

void PrintTo(const DamagedFile& damaged, std::ostream* os) {
    *os << damaged.name;
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

const char* const GOOD_SAVE =
    R"({"tables":{"player":{"numLaunches":5}},"time":1,"version":"1.0.4"})";

std::function<bool(const fs::path&)> saveOf(const std::string& text) {
    return [text](const fs::path& dir) {
        writeText(dir / "save_v1_0.json", text);
        return true;
    };
}

// A good save, and a settings file that is a FIFO: opening it for reading
// would wait for a writer for ever.
std::function<bool(const fs::path&)> settingsFifo(const std::string& name) {
    return [name](const fs::path& dir) {
        writeText(dir / "save_v1_0.json", GOOD_SAVE);
        return ::mkfifo((dir / name).c_str(), 0600) == 0;
    };
}

class DamagedLaunchTest : public ::testing::TestWithParam<DamagedFile>, public LaunchFixture {
  protected:
    void SetUp() override { makeStorage(); }
    void TearDown() override { fs::remove_all(storage_); }

    // The entry the game kept aside, if any.
    fs::path keptAside() const {
        for (auto& entry : fs::directory_iterator(storage_)) {
            if (entry.path().filename().string().rfind("save_v1_0.unreadable-", 0) == 0)
                return entry.path();
        }
        return {};
    }
};

TEST_P(DamagedLaunchTest, TheGameStartsAndThePlayersSaveIsKept) {
    const DamagedFile& damaged = GetParam();
    if (!damaged.make(storage_)) GTEST_SKIP() << "cannot be shown by this user";
    const fs::path save = storage_ / "save_v1_0.json";
    const fs::file_type type = fs::symlink_status(save).type();
    // Empty where it cannot be read (a FIFO would block the test itself).
    const std::string before = type == fs::file_type::regular ? read("save_v1_0.json") : "";
    std::string extra = damaged.extraArguments;
    if (extra == "fifo") extra = "--settings '" + (storage_ / "fifo.json").string() + "'";

    ASSERT_EQ(launch(extra), 0) << read("stdout.txt");
    EXPECT_NE(read("stdout.txt").find("Loading scene: 'gameSelect'"), std::string::npos);
    if (damaged.saveKeptAside) {
        const fs::path aside = keptAside();
        ASSERT_FALSE(aside.empty()) << read("stdout.txt");
        EXPECT_EQ(fs::symlink_status(aside).type(), type);
        if (type == fs::file_type::regular) {
            fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write);
            std::ifstream in(aside, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!before.empty()) {
                EXPECT_EQ(text.str(), before);
            }
        }
        EXPECT_EQ(savedLaunches(), 1);
    } else {
        EXPECT_TRUE(keptAside().empty());
        EXPECT_EQ(savedLaunches(), 6) << read("stdout.txt");
        EXPECT_NE(read("stdout.txt").find("not a regular file"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DamagedLaunchTest,
    ::testing::Values(
        DamagedFile{
            "NestedFortyThousandDeep",
            saveOf(R"({"tables":)" + std::string(40000, '[') + std::string(40000, ']') + "}"),
            true},
        DamagedFile{"TablesRenamed", saveOf(R"({"tablez":{"player":{"numLaunches":5}},"time":1})"),
                    true},
        DamagedFile{"WrappedInAList", saveOf(std::string("[") + GOOD_SAVE + "]"), true},
        DamagedFile{"UnderAnotherKey", saveOf(std::string(R"({"save":)") + GOOD_SAVE + "}"), true},
        DamagedFile{"ASecondEmptyTables",
                    saveOf(R"({"tables":{"player":{"numLaunches":5}},"tables":{},"time":1})"),
                    true},
        DamagedFile{
            "SaveIsADirectory",
            [](const fs::path& dir) { return fs::create_directory(dir / "save_v1_0.json"); }, true},
        DamagedFile{"SaveIsAFifo",
                    [](const fs::path& dir) {
                        return ::mkfifo((dir / "save_v1_0.json").c_str(), 0600) == 0;
                    },
                    true},
        DamagedFile{"SaveWithoutReadPermission",
                    [](const fs::path& dir) {
                        // The superuser reads it anyway.
                        writeText(dir / "save_v1_0.json", GOOD_SAVE);
                        return ::geteuid() != 0 &&
                               ::chmod((dir / "save_v1_0.json").c_str(), 0200) == 0;
                    },
                    true},
        DamagedFile{"OwnSettingsAreAFifo", settingsFifo("settings.json"), false},
        DamagedFile{"SettingsNamedOnTheCommandLineAreAFifo", settingsFifo("fifo.json"), false,
                    "fifo"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save of the wrong shape is kept aside like one that does not parse, and
// the game starts on the good copy beside it instead of on defaults, which
// the exit save would then have written over that copy.
TEST_F(LaunchTest, ASaveOfTheWrongShapeStartsOnTheGoodCopy) {
    const std::pair<const char*, std::string> shapes[] = {
        {"tables renamed", R"({"tablez":{"player":{"numLaunches":9}},"time":2})"},
        {"wrapped in a list", std::string("[") + GOOD_SAVE + "]"},
        {"a key named twice", R"({"tables":{"player":{"numLaunches":9}},"tables":{},"time":2})"},
    };
    for (const auto& [name, text] : shapes) {
        SCOPED_TRACE(name);
        fs::remove_all(storage_);
        fs::create_directories(storage_);
        writeText(storage_ / "save_v1_0.json", text);
        writeText(storage_ / "save_v1_0.backup.json", GOOD_SAVE);
        const fs::path output = storage_.string() + ".out";
        ASSERT_EQ(launch("", output), 0) << textOf(output);
        EXPECT_EQ(savedLaunches(), 6) << textOf(output);
        EXPECT_EQ(savedLaunches("save_v1_0.backup.json"), 6);
        int kept = 0;
        for (auto& entry : fs::directory_iterator(storage_)) {
            if (entry.path().filename().string().rfind("save_v1_0.unreadable-", 0) == 0) {
                ++kept;
                EXPECT_EQ(textOf(entry.path()), text);
            }
        }
        EXPECT_EQ(kept, 1);
        fs::remove(output);
    }
}

// The game running in the background until the test ends it, its output in
// a file beside the storage folder (which a test may delete). One that
// outlives its time limit is killed and fails the test.
class RunningGame {
  public:
    RunningGame(const fs::path& storage, const fs::path& output) : output_(output) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            const std::string game = std::string(ZU_BUILD_DIR) + "/game";
            ::execl(game.c_str(), game.c_str(), "--headless", "--storage", storage.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~RunningGame() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    std::string output() const { return textOf(output_); }

    // Whether the text shows in the output within the time limit.
    bool waitFor(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (output().find(text) != std::string::npos) return true;
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Sends the signal and gives the exit status; -1 when the signal ended
    // the process or it did not end within the limit.
    int stop(int signal, std::chrono::seconds limit = std::chrono::seconds(60)) {
        ::kill(pid_, signal);
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = 0;
    fs::path output_;
};

const char* const UP = "Loading scene: 'gameSelect'";

class RunningLaunchTest : public LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        output_ = storage_.string() + ".out";
    }
    void TearDown() override {
        fs::remove(output_);
        LaunchTest::TearDown();
    }
    fs::path output_;
};

class SignalLaunchTest : public ::testing::TestWithParam<int>, public LaunchFixture {
  protected:
    void SetUp() override { makeStorage(); }
    void TearDown() override {
        fs::remove(storage_.string() + ".out");
        fs::remove_all(storage_);
    }
};

// The terminal closing (SIGHUP) or a quit key (SIGQUIT) ends the game as
// SIGTERM and SIGINT do: the exit save is made and the status is 0. The
// first scene saves nothing, so without the exit save there is no save.
TEST_P(SignalLaunchTest, EndsTheGameWithItsExitSave) {
    RunningGame game(storage_, storage_.string() + ".out");
    ASSERT_TRUE(game.waitFor(UP)) << game.output();
    EXPECT_EQ(game.stop(GetParam()), 0) << game.output();
    EXPECT_EQ(savedLaunches(), 1) << game.output();
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SignalLaunchTest,
                         ::testing::Values(SIGHUP, SIGQUIT, SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(LaunchTest, ASecondInstanceOnTheFolderLeavesItAloneAndSaysSo) {
    const fs::path first = storage_.string() + ".first", second = storage_.string() + ".second";
    {
        RunningGame game(storage_, first);
        ASSERT_TRUE(game.waitFor(UP)) << game.output();
        auto names = [this] {
            std::set<std::string> all;
            for (auto& entry : fs::directory_iterator(storage_))
                all.insert(entry.path().filename().string());
            return all;
        };
        const auto before = names();
        EXPECT_EQ(launch("", second), 3) << textOf(second);
        EXPECT_NE(textOf(second).find("ERROR: the storage folder " + storage_.string() +
                                      " is in use by another instance of the game"),
                  std::string::npos)
            << textOf(second);
        EXPECT_EQ(textOf(second).find(UP), std::string::npos);
        EXPECT_EQ(names(), before);
        EXPECT_EQ(game.stop(SIGTERM), 0) << game.output();
    }
    EXPECT_EQ(savedLaunches(), 1);
    // Once the first has ended, the folder is free again.
    EXPECT_EQ(launch("", second), 0) << textOf(second);
    EXPECT_EQ(savedLaunches(), 2);
    fs::remove(first);
    fs::remove(second);
}

TEST_F(RunningLaunchTest, AFolderDeletedWhileTheGameRunsIsMadeAgainForTheExitSave) {
    RunningGame game(storage_, output_);
    ASSERT_TRUE(game.waitFor(UP)) << game.output();
    fs::remove_all(storage_);
    EXPECT_EQ(game.stop(SIGTERM), 0) << game.output();
    EXPECT_EQ(savedLaunches(), 1) << game.output();
    EXPECT_NE(game.output().find(storage_.string() + " was gone and is made again"),
              std::string::npos);
}

// An exit save that cannot be written is an error, and the exit status
// says so: a script or a launcher must not take the run as saved.
TEST_F(RunningLaunchTest, AnExitSaveThatCannotBeWrittenEndsTheGameWithAnError) {
    const fs::path folder = storage_, file = storage_ / "a file";
    writeText(file, "not a folder");
    storage_ = file;
    EXPECT_EQ(launch("", output_), 4) << textOf(output_);
    storage_ = folder;
    EXPECT_NE(textOf(output_).find(UP), std::string::npos) << "the game still plays";
    EXPECT_NE(textOf(output_).find("ERROR: the exit save could not be written to " + file.string()),
              std::string::npos)
        << textOf(output_);
    EXPECT_EQ(textOf(file), "not a folder");
}

class FullDiskLaunchTest : public LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        mounted_ = ::mount("tmpfs", storage_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    void TearDown() override {
        if (mounted_) ::umount2(storage_.c_str(), MNT_DETACH);
        fs::remove(storage_.string() + ".out");
        LaunchTest::TearDown();
    }
    bool mounted_ = false;
};

TEST_F(FullDiskLaunchTest, AFullDiskKeepsTheLastSaveAndEndsWithAnError) {
    if (!mounted_) GTEST_SKIP() << "cannot mount a small tmpfs here";
    writeText(storage_ / "save_v1_0.json", GOOD_SAVE);
    writeText(storage_ / "save_v1_0.backup.json", GOOD_SAVE);
    {
        // Whatever room is left, taken.
        std::ofstream filler(storage_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    const fs::path output = storage_.string() + ".out";
    EXPECT_EQ(launch("", output), 4) << textOf(output);
    const std::string log = textOf(output);
    EXPECT_NE(log.find("Cannot append to analytics.jsonl"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR: the exit save could not be written"), std::string::npos) << log;
    EXPECT_EQ(read("save_v1_0.json"), GOOD_SAVE);
    EXPECT_EQ(read("save_v1_0.backup.json"), GOOD_SAVE);
}

}  // namespace

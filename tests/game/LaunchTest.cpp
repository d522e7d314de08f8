// The game binary started twice, headless, on one storage folder: the second
// launch must read back what the first one saved. And started on damaged
// files: it must come up and leave the player's save intact.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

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

    // A game that hangs fails the test instead of holding it.
    int launch(const std::string& extra = "") {
        std::string command = std::string("timeout 60 '") + ZU_BUILD_DIR +
                              "/game' --headless --frames 120 --storage '" + storage_.string() +
                              "' " + extra + " >'" + (storage_ / "stdout.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(storage_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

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

    double savedLaunches() const {
        auto save = nlohmann::json::parse(read("save_v1_0.json"), nullptr, false);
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

}  // namespace

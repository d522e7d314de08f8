// The game binary started twice, headless, on one storage folder: the second
// launch must read back what the first one saved.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class LaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage_ = fs::temp_directory_path() /
                   ("zu_launch_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(storage_);
        fs::create_directories(storage_);
    }
    void TearDown() override { fs::remove_all(storage_); }

    int launch(const std::string& extra = "") {
        std::string command = std::string("'") + ZU_BUILD_DIR +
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

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "support/base/LogCapture.h"

using namespace zu;
using zu::test::LogCapture;

TEST(Debug, WritesLinesUpToTheLogLevel) {
    LogCapture log;
    ASSERT_EQ(Debug::logLevel, 1);
    Debug::log("normal");
    Debug::log("verbose", Debug::LOG_LEVEL_VERBOSE);
    Debug::logLevel = Debug::LOG_LEVEL_NORMAL;
    Debug::log("normal again");
    Debug::log("verbose again", Debug::LOG_LEVEL_VERBOSE);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"[Game] normal", "[Game] verbose", "[Game] normal again"}));
}

TEST(Debug, ConvertsAnyValueToText) {
    LogCapture log;
    Debug::log(42);
    Debug::log(0.5);
    Debug::log(7550625402.0);
    Debug::log(true);
    Debug::log(nullptr);
    Debug::log(rec({{"a", 1}}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"[Game] 42", "[Game] 0.5", "[Game] 7550625402",
                                        "[Game] true", "[Game] null", "[Game] [object Object]"}));
}

TEST(Debug, LogDoesNotFillTheCache) {
    LogCapture log;
    Debug::cache.clear();
    Debug::log("line");
    EXPECT_TRUE(Debug::cache.empty());
}

namespace {
class DebugFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDir_ = Storage::directory();
        dir_ = std::filesystem::temp_directory_path() /
               ("zu_debug_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        Storage::setDirectory(dir_.string());
        previousCache_ = Debug::cache;
    }
    void TearDown() override {
        Debug::cache = previousCache_;
        Storage::setDirectory(previousDir_);
        std::filesystem::remove_all(dir_);
    }
    std::string logFile() const {
        std::ifstream in(dir_ / "log.txt", std::ios::binary);
        EXPECT_TRUE(in.good()) << "log.txt missing";
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
    std::string previousDir_;
    std::vector<std::string> previousCache_;
};
}  // namespace

TEST_F(DebugFileTest, SaveCacheWritesEachLineWithCrLfIntoTheStorageDirectory) {
    Debug::cache = {"a", "b"};
    Debug::saveCache();
    EXPECT_EQ(logFile(), "a\r\nb\r\n");
}

TEST_F(DebugFileTest, SaveCacheReplacesTheFileAndAnEmptyCacheEmptiesIt) {
    Debug::cache = {"a much longer first line"};
    Debug::saveCache();
    Debug::cache = {"x"};
    Debug::saveCache();
    EXPECT_EQ(logFile(), "x\r\n");
    Debug::cache.clear();
    Debug::saveCache();
    EXPECT_EQ(logFile(), "");
}

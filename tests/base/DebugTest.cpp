/*
 * Checks which lines the debug log writes and in what form, and what the message cache puts into
 * log.txt. The log tests read their lines back through a LogCapture. The log level, the hidden
 * secrets and the cache are static state shared by the whole program, so a test that changes one
 * can affect the next. The file tests use a fixture that points Storage at a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/utils/LogMask.h"
#include "support/base/LogCapture.h"

using namespace zu;
using zu::test::LogCapture;

TEST(Debug, WritesLinesUpToTheLogLevel) {
    LogCapture log;
    ASSERT_EQ(Debug::logLevel, 1);
    Debug::log("normal");
    Debug::log("verbose", Debug::LOG_LEVEL_VERBOSE);
    // At the starting level of 1 the verbose line gets through. After this assignment the same
    // kind of call leaves nothing, so three of the four calls show up.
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
    // Too large for a 32-bit integer, yet expected as plain digits without exponent or fraction.
    Debug::log(7550625402.0);
    Debug::log(true);
    Debug::log(nullptr);
    Debug::log(rec({{"a", 1}}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"[Game] 42", "[Game] 0.5", "[Game] 7550625402",
                                        "[Game] true", "[Game] null", "[Game] [object Object]"}));
}

TEST(Debug, ControlCharactersAreWrittenEscapedOnOneLine) {
    struct Case {
        std::string message;
        std::string written;
    };
    // A raw line feed, as in the first case, could forge a second log entry. The bytes c2 9b are
    // the UTF-8 form of the control character U+009B and get escaped, while c2 a0 (U+00A0) lies
    // just past that range and stays. A backslash already in the message is not doubled.
    const std::vector<Case> cases = {
        {"https://x/?link=a\n[Game] Kept the unreadable save as x.json",
         "[Game] https://x/?link=a\\n[Game] Kept the unreadable save as x.json"},
        {"red \x1b[31mtext\x1b[0m", "[Game] red \\x1b[31mtext\\x1b[0m"},
        {"a\rb\tc\x7f d\x01", "[Game] a\\rb\\tc\\x7f d\\x01"},
        {"csi \xc2\x9b"
         "2J",
         "[Game] csi \\u009b2J"},
        {"caf\xc3\xa9 \xc2\xa0 \\n stays", "[Game] caf\xc3\xa9 \xc2\xa0 \\n stays"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Debug::log(c.message);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], c.written);
    }
}

TEST(Debug, SecretsShowOnlyAsSet) {
    LogCapture log;
    hideInLog("");
    hideInLog("tok-123");
    // Starts with the secret before it, so the longer one has to win: otherwise the key would come
    // out as <set>-long.
    hideInLog("tok-123-long");
    Debug::log("HTTP 500: POST /v1/token?key=tok-123-long body=tok-123&tok-123");
    Debug::log("plain line");
    clearLogSecrets();
    Debug::log("tok-123 after");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[Game] HTTP 500: POST /v1/token?key=<set> body=<set>&<set>",
                               "[Game] plain line", "[Game] tok-123 after"}));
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
        // A log.txt left by an earlier run could otherwise pass for this test's output.
        std::filesystem::remove_all(dir_);
        Storage::setDirectory(dir_.string());
        previousCache_ = Debug::cache;
    }
    void TearDown() override {
        Debug::cache = previousCache_;
        Storage::setDirectory(previousDir_);
        std::filesystem::remove_all(dir_);
    }
    // Reads in binary mode so that no platform turns CR LF into LF. A missing file also yields an
    // empty string, and only the expectation inside tells it from an emptied one.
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
    // Longer than the next content, so leftover bytes would show if the file were overwritten
    // without being cut.
    Debug::cache = {"a much longer first line"};
    Debug::saveCache();
    Debug::cache = {"x"};
    Debug::saveCache();
    EXPECT_EQ(logFile(), "x\r\n");
    Debug::cache.clear();
    Debug::saveCache();
    EXPECT_EQ(logFile(), "");
}

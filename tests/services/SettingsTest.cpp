/*
 * Checks how Settings layers from files and the environment cover each other, how numbers are
 * limited and what is logged about a layer that cannot be used. The tests write their files into
 * the private directory of ServicesTest, where Settings::load also finds settings.json, the
 * player's own layer. The order, weakest first, is packaged file, settings.json, extra file,
 * environment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "ServicesFixture.h"
#include "base/core/Storage.h"
#include "services/sdk/Settings.h"

using namespace zu;
using namespace zu::test;

namespace {
class SettingsTest : public ServicesTest {
  protected:
    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the path is returned.
        std::ofstream(path) << text;
        return path;
    }
    // The environment belongs to the whole process, so the variable would otherwise reach the
    // tests that follow.
    void TearDown() override {
        ::unsetenv("ZU_POSTBACK_URL");
        ServicesTest::TearDown();
    }
};
}  // namespace

TEST_F(SettingsTest, LaterLayersWin) {
    std::string packaged = write("packaged.json", R"({"postbackUrl": "https://a", "databaseUrl":
        "https://db", "measurementId": "G-1", "backend": "offline"})");
    write("settings.json", R"({"databaseUrl": "https://local-db", "backend": "http"})");
    std::string extra = write("extra.json", R"({"measurementId": "G-3"})");
    ::setenv("ZU_POSTBACK_URL", "http://127.0.0.1:9", 1);

    Settings s = Settings::load(packaged, extra);
    // Each value comes from the strongest layer that has it: postbackUrl from the environment,
    // databaseUrl from settings.json, measurementId from the extra file.
    EXPECT_EQ(s.get("postbackUrl"), "http://127.0.0.1:9");
    EXPECT_EQ(s.get("databaseUrl"), "https://local-db");
    EXPECT_EQ(s.get("measurementId"), "G-3");
    EXPECT_TRUE(s.usesHttp("database"));
    // A backend named for one service overrides the general "backend", which is "http" here.
    s.set("databaseBackend", "offline");
    EXPECT_FALSE(s.usesHttp("database"));
    // Each capital letter starts a new word: measurementApiSecret gives MEASUREMENT_API_SECRET
    // after the ZU_ prefix.
    EXPECT_EQ(Settings::envName("measurementApiSecret"), "ZU_MEASUREMENT_API_SECRET");
}

TEST_F(SettingsTest, UnreadableOrMissingLayerIsSkipped) {
    std::string packaged = write("packaged.json", R"({"postbackUrl": "https://a"})");
    write("settings.json", "{ not json");
    Settings s = Settings::load(packaged, (dir_ / "missing.json").string());
    EXPECT_EQ(s.get("postbackUrl"), "https://a");
    EXPECT_EQ(s.get("absent", "fallback"), "fallback");
    EXPECT_TRUE(log_->contains("Settings: ignoring"));
}

TEST_F(SettingsTest, OnlyRegularFilesAreReadAndEachSkippedLayerIsLoggedOnce) {
    std::string packaged = write("packaged.json", R"({"postbackUrl": "https://a"})");
    // A FIFO would hold start-up in its open for ever.
    const std::string fifo = (dir_ / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Settings s = Settings::load(packaged, fifo);
    EXPECT_EQ(s.get("postbackUrl"), "https://a");
    EXPECT_TRUE(log_->contains("Settings: ignoring " + fifo + ": not a regular file"));

    // No file of the player's own, named as the extra file too: one line.
    log_->clear();
    Settings::load(packaged, Storage::pathOf("settings.json"));
    int lines = 0;
    // Compares first, then adds the bool as 0 or 1. Whole lines are compared, so the prefix is
    // part of the text.
    for (const auto& line : log_->lines())
        lines += line == "[Game] Settings: no file " + Storage::pathOf("settings.json");
    EXPECT_EQ(lines, 1);
}

TEST_F(SettingsTest, NumbersAreBroughtIntoTheirRange) {
    // Fractions are cut off (250.9 gives 250), values out of range go to the nearer end, and text
    // is read as a number if it can be. What is absent or no number gives the default 7, which
    // lies outside 100 to 300000 and so is not limited itself. -9.3e18 is below the smallest
    // 64-bit integer, about -9.22e18, so converting before limiting would overflow.
    struct Case {
        Value value;
        int32_t expected;
        const char* logged;
    } cases[] = {
        {Value(2500), 2500, nullptr},
        {Value(1e300), 300000,
         "Settings: n 1e+300 is not a whole number from 100 to 300000, using 300000"},
        {Value(-9.3e18), 100,
         "Settings: n -9300000000000000000 is not a whole number from 100 to 300000, using 100"},
        {Value(250.9), 250,
         "Settings: n 250.9 is not a whole number from 100 to 300000, using 250"},
        {Value("4000"), 4000, nullptr},
        {Value("soon"), 7, "Settings: n soon is not a whole number from 100 to 300000, using 7"},
        // As C and the shell write an infinity: beyond the range, not unreadable.
        {Value("inf"), 300000,
         "Settings: n inf is not a whole number from 100 to 300000, using 300000"},
        {Value("-Infinity"), 100,
         "Settings: n -Infinity is not a whole number from 100 to 300000, using 100"},
        {Value("-INF"), 100,
         "Settings: n -INF is not a whole number from 100 to 300000, using 100"},
        {Value(rec()), 7,
         "Settings: n [object Object] is not a whole number from 100 to 300000, using 7"},
        {Value(), 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        log_->clear();
        Settings s;
        s.set("n", c.value);
        EXPECT_EQ(s.intIn("n", 100, 300000, 7), c.expected);
        if (c.logged) {
            EXPECT_TRUE(log_->contains(c.logged));
        } else {
            EXPECT_TRUE(log_->lines().empty());
        }
    }
}

TEST_F(SettingsTest, PackagedSettingsHoldPlaceholdersOnly) {
    Settings s = Settings::load(std::string(ZU_SOURCE_DIR) + "/assets-src/settings.json");
    EXPECT_FALSE(s.usesHttp("database"));
    for (const char* key : {"identityBaseUrl", "databaseUrl", "measurementUrl", "postbackUrl",
                            "remoteConfigUrl", "gamesBaseUrl"})
        EXPECT_EQ(s.get(key).rfind("https://", 0), 0u) << key;
    EXPECT_EQ(s.get("postbackApiKey"), std::string(32, '0'));
    EXPECT_EQ(s.get("oneSignalAppId").size(), 36u);
    EXPECT_EQ(s.get("postbackNetworkId"), "plumtreegames");
}

TEST_F(SettingsTest, BrokenLayerNeverShowsItsTextInTheLog) {
    const std::string secret = "0123456789abcdef0123456789abcdef";
    // An unclosed string, a line break inside a string, and a value without quotes.
    for (const std::string& text :
         {R"({"postbackApiKey": ")" + secret, R"({"postbackApiKey": ")" + secret + "\n\"}",
          R"({"postbackApiKey": )" + secret + "}"}) {
        log_->clear();
        Settings s;
        EXPECT_FALSE(s.mergeFile(write("broken.json", text)));
        EXPECT_TRUE(log_->contains("Settings: ignoring")) << text;
        for (const auto& line : log_->lines()) {
            // Eight characters are enough to catch a message that quotes only part of the text.
            EXPECT_EQ(line.find(secret.substr(0, 8)), std::string::npos) << line;
        }
    }
}

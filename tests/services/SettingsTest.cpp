#include <gtest/gtest.h>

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
        std::ofstream(path) << text;
        return path;
    }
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
    EXPECT_EQ(s.get("postbackUrl"), "http://127.0.0.1:9");
    EXPECT_EQ(s.get("databaseUrl"), "https://local-db");
    EXPECT_EQ(s.get("measurementId"), "G-3");
    EXPECT_TRUE(s.usesHttp("database"));
    s.set("databaseBackend", "offline");
    EXPECT_FALSE(s.usesHttp("database"));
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
    for (const std::string& text :
         {R"({"postbackApiKey": ")" + secret, R"({"postbackApiKey": ")" + secret + "\n\"}",
          R"({"postbackApiKey": )" + secret + "}"}) {
        log_->clear();
        Settings s;
        EXPECT_FALSE(s.mergeFile(write("broken.json", text)));
        EXPECT_TRUE(log_->contains("Settings: ignoring")) << text;
        for (const auto& line : log_->lines()) {
            EXPECT_EQ(line.find(secret.substr(0, 8)), std::string::npos) << line;
        }
    }
}

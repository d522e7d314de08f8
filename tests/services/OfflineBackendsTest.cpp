/*
 * Checks the offline services, mostly through the wrappers that use them: events and postbacks go
 * to files of one JSON value per line, the database gets past an unreadable file, and settings
 * script the answers. SetUp replaces the fixture's recording analytics with the file-writing one,
 * so the tests read results back from Storage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServicesFixture.h"
#include "base/core/Storage.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/Net.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"

using namespace zu;
using namespace zu::test;

namespace {
class OfflineBackendsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Settings s;
        s.set("postbackUrl", "https://partner.example");
        s.set("postbackApiKey", KEY);
        Settings::setCurrent(s);
        // Replaces all the backends of the base SetUp, so analytics_, auth_ and database_ no
        // longer point to the installed objects.
        Backends::install(Backends::offline(s));
    }
    // A missing file gives an empty list, and the newline that ends the last line adds no entry:
    // two lines, each with its newline, give two values.
    std::vector<Value> lines(const char* file) {
        std::vector<Value> out;
        std::istringstream in(Storage::read(file).value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(parseJson(line));
        return out;
    }
    static constexpr const char* KEY = "feedfacefeedfacefeedfacefeedface";
};
}  // namespace

TEST_F(OfflineBackendsTest, EventsArePlayableWithoutANetworkAndKeptAsJsonLines) {
    ZuFirebaseAnalytics::instance()->log("common", "app_open");
    ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
    // The login has to finish before the second event, which is expected to carry the user's
    // identifier.
    runTasks();
    ZuFirebaseAnalytics::instance()->log("towerGame", "level_finish");
    auto events = lines(OfflineAnalytics::FILE_NAME);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"].toString(), "app_open");
    EXPECT_EQ(stringifyJson(events[1]["params"]), R"({"game":"towerGame"})");
    EXPECT_EQ(events[1]["userId"].toString(), ZuFirebaseAuth::instance()->user()->identifier);
    EXPECT_EQ(events[1]["time"].toNumber(), clock_->nowMs());
}

TEST_F(OfflineBackendsTest, AnEventTheDiskHasNoRoomForIsLogged) {
    // /dev/full takes the open and fails every write, as a full disk does.
    const std::string file = Storage::pathOf(OfflineAnalytics::FILE_NAME);
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::filesystem::create_symlink("/dev/full", file);
    ZuFirebaseAnalytics::instance()->log("common", "app_open");
    EXPECT_TRUE(log_->contains("Cannot append to analytics.jsonl"));
    // Takes away the link, not the device it points to.
    std::filesystem::remove(file);
}

TEST_F(OfflineBackendsTest, PostbacksAreRecordedWithoutThePartnersKey) {
    Net::sendGETRequest("HOGame", "gameComplete", 50);
    runTasks();
    auto sent = lines(OfflinePostbacks::FILE_NAME);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["url"].toString(), "https://partner.example/api/v1/postbacks/global/");
    EXPECT_EQ(sent[0]["query"]["score"].toString(), "50");
    EXPECT_TRUE(sent[0]["query"]["api_key"].isNull());
    // The raw text is searched as well, which would find the key under any other field.
    EXPECT_EQ(Storage::read(OfflinePostbacks::FILE_NAME)->find(KEY), std::string::npos);
    EXPECT_TRUE(log_->contains("Got response: recorded offline"));
}

TEST_F(OfflineBackendsTest, UnreadableLocalDatabaseIsKeptAsideAndStartsEmpty) {
    Storage::write(OfflineDatabase::FILE_NAME, "{ torn");
    ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
    runTasks();
    auto db = std::dynamic_pointer_cast<OfflineDatabase>(Backends::current().database);
    // Starts as a non-null value, so that a null afterwards proves the callback ran.
    Value got = 1;
    db->get("/users", [&](const Value& v, const std::string&) { got = v; });
    runTasks();
    EXPECT_TRUE(got.isNull());
    EXPECT_TRUE(log_->contains("Ignoring unreadable cloud_database.json"));
    db->set("/users/a", rec({{"b", 1}}), nullptr);
    // Checked after a write to the new database, which must not touch the copy kept aside.
    EXPECT_EQ(Storage::read("cloud_database.json.unreadable").value_or(""), "{ torn");
}

TEST_F(OfflineBackendsTest, SettingsScriptTheOfflineServices) {
    Settings s;
    s.merge(
        *parseJson(R"({"offlineAdsReady": true, "offlineAdsOutcomes": ["declined", "unavailable"],
        "offlinePushAuthorisation": "denied", "offlineGamesSignIn": false})")
             .asRecord());
    // These backends are only inspected, never installed.
    Backends b = Backends::offline(s);
    auto ads = std::static_pointer_cast<OfflineAds>(b.ads);
    // The outcomes keep the order of the JSON array.
    EXPECT_EQ(ads->outcomes, (std::deque<AdsSdk::Outcome>{AdsSdk::Outcome::Declined,
                                                          AdsSdk::Outcome::Unavailable}));
    EXPECT_EQ(b.push->authorisation(), PushSdk::Authorisation::Denied);
    EXPECT_FALSE(std::static_pointer_cast<OfflineGameServices>(b.gameServices)->silentSucceeds);
}

// The game binary started headless with every HTTP service pointed at
// the loopback emulator, a user signed up before, known fake keys and tokens
// and a fake push id: none of them may show in the game's output, in a file
// of its storage folder, in an analytics event or in the cloud, not even when
// the servers echo every request back in their error texts. The refresh
// token's own file holds it by design; the push id is the player's saved
// "OneSignal_id", so the save keeps it there and nowhere else. And the
// requests under way when the game quits still go out: the exit save's
// cloud copy reaches the cloud.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/time/TaskQueue.h"
#include "model/database/GameDatabase.h"
#include "services/net/HttpClient.h"
#include "services/sdk/HttpBackends.h"
#include "support/services/ServiceEmulator.h"

using namespace zu;
using namespace zu::test;

namespace {

namespace fs = std::filesystem;

const char* PUSH_ID = "push-id-5f0c2d9e-7a41-4c8b-9d1e-3b6a8f2c4e70";

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line of the text that holds the secret; "" when none does.
std::string lineHolding(const std::string& text, const std::string& secret) {
    size_t at = text.find(secret);
    if (at == std::string::npos) return "";
    size_t start = text.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    return text.substr(start, text.find('\n', at) - start);
}

// A save object's text with the player's push id taken out, and that id.
std::pair<std::string, std::string> withoutPushId(const Value& save) {
    const Value& player = save["tables"]["player"];
    if (!player.isRecord()) return {stringifyJson(save), ""};
    std::string id = player["OneSignal_id"].toString();
    player.asRecord()->set("OneSignal_id", "");
    return {stringifyJson(save), id};
}

class SecretsLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("zu_secrets_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        storage_ = root_ / "storage";
        fs::create_directories(storage_);
        previousDir_ = Storage::directory();
    }
    void TearDown() override {
        Storage::setDirectory(previousDir_);
        TaskQueue::main().clear();
        fs::remove_all(root_);
    }

    // Signs up as an earlier launch would have, leaving the user and its
    // refresh token in the storage folder; the refresh token.
    std::string signUpBefore() {
        Storage::setDirectory(storage_.string());
        {
            HttpClient client(TaskQueue::main());
            auto auth = std::make_shared<HttpAuth>(client, emulator_.baseUrl(), emulator_.baseUrl(),
                                                   ServiceEmulator::API_KEY);
            bool ok = false;
            auth->signInAnonymously([&](const AuthResult& r) { ok = r.ok; });
            EXPECT_TRUE(drain(client, TaskQueue::main()));
            EXPECT_TRUE(ok);
        }
        Storage::setDirectory(previousDir_);
        return fileText(storage_ / HttpAuth::TOKEN_FILE);
    }

    void writeSettings(int httpTimeoutMs = 0) {
        RecordPtr s = emulator_.settingsRecord();
        if (httpTimeoutMs) s->set("httpTimeoutMs", httpTimeoutMs);
        s->set("offlinePushAuthorisation", "authorised");
        s->set("offlinePushId", PUSH_ID);
        std::ofstream(root_ / "settings.json") << stringifyJson(s);
    }

    // The game's standard output and error, both.
    std::string launch(int frames = 120, const std::string& link = "") {
        fs::path out = root_ / "output.txt";
        std::string command = std::string("'") + ZU_BUILD_DIR + "/game' --headless --frames " +
                              std::to_string(frames) + " --storage '" + storage_.string() +
                              "' --settings '" + (root_ / "settings.json").string() + "'" +
                              (link.empty() ? "" : " --link '" + link + "'") + " >'" +
                              out.string() + "' 2>&1";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fileText(out);
        return fileText(out);
    }

    std::vector<std::string> secrets(const std::string& refreshToken) const {
        return {refreshToken,
                "id-token-",
                ServiceEmulator::API_KEY,
                ServiceEmulator::GAMES_TOKEN,
                emulator_.settings().get("postbackApiKey"),
                emulator_.settings().get("measurementApiSecret"),
                PUSH_ID};
    }

    ServiceEmulator emulator_;
    fs::path root_, storage_;
    std::string previousDir_;
};

}  // namespace

TEST_F(SecretsLaunchTest, NoTokenKeyOrPushIdLeavesItsPlace) {
    std::string refreshToken = signUpBefore();
    ASSERT_FALSE(refreshToken.empty());
    writeSettings();
    std::string output = launch();

    // The secrets were in play: the stored sign-in was taken up, events and
    // the game-services player went over HTTP with their keys, and the exit
    // save's cloud copy with a fresh id token.
    ASSERT_NE(output.find("Firebase auth state changed: true"), std::string::npos) << output;
    ASSERT_FALSE(emulator_.requestsTo("/mp/collect").empty()) << output;
    ASSERT_FALSE(emulator_.requestsTo("/games/v1/players/me").empty()) << output;

    const std::vector<std::string> secrets = this->secrets(refreshToken);
    for (const auto& s : secrets) EXPECT_EQ(lineHolding(output, s), "") << s;

    const std::string savedPushId =
        withoutPushId(parseJson(fileText(storage_ / GameDatabase::SAVE_FILE))).second;
    EXPECT_EQ(savedPushId, PUSH_ID);
    for (const auto& entry : fs::recursive_directory_iterator(storage_)) {
        if (!entry.is_regular_file() || entry.path().filename() == HttpAuth::TOKEN_FILE) continue;
        // The save and its copy hold the push id the player's table keeps.
        const std::string name = entry.path().filename().string();
        const bool isSave = name == GameDatabase::SAVE_FILE ||
                            name == GameDatabase::backupOf(GameDatabase::SAVE_FILE);
        std::string text =
            isSave ? withoutPushId(parseJson(fileText(entry))).first : fileText(entry);
        for (const auto& s : secrets)
            EXPECT_EQ(text.find(s), std::string::npos) << entry.path() << " holds " << s;
    }

    for (const auto& event : emulator_.requestsTo("/mp/collect"))
        for (const auto& s : secrets)
            EXPECT_EQ(event.body.find(s), std::string::npos) << event.body;
    // The cloud copy is the save, push id and all.
    const Value users = emulator_.database("/users");
    ASSERT_TRUE(users.isRecord()) << output;
    for (const auto& [uid, node] : *users.asRecord()) {
        auto [cloud, pushId] = withoutPushId(node["orchid"]);
        EXPECT_EQ(pushId, PUSH_ID);
        for (const auto& s : secrets) EXPECT_EQ(cloud.find(s), std::string::npos) << s;
    }
}

// The domino menu's link: the run routes there from the hub, which saves,
// and the menu signs in when nobody is.
const char* DOMINO_MENU_LINK = "https://orchid.example/?link=domino";

TEST_F(SecretsLaunchTest, ServersEchoingTheRequestPutNoSecretInTheLog) {
    std::string refreshToken = signUpBefore();
    ASSERT_FALSE(refreshToken.empty());
    writeSettings();
    using Fault = ServiceEmulator::Fault;
    emulator_.fault(Fault::EchoServerError, "/mp/collect", 1000);
    emulator_.fault(Fault::EchoUnauthorized, "/games/v1", 1000);
    // The menu's cloud write is refused with its id token echoed, and so is
    // its retry with a fresh token; at exit the write is refused again and
    // the token refresh for its retry echoed with the key and the refresh
    // token.
    emulator_.fault(Fault::EchoUnauthorized, "/users/", 3);
    emulator_.fault(Fault::None, "/v1/token", 2);
    emulator_.fault(Fault::EchoServerError, "/v1/token", 1000);
    std::string output = launch(400, DOMINO_MENU_LINK);

    // Each secret was sent and echoed, and the echo logged.
    ASSERT_NE(output.find("Analytics event 'app_open' not sent: HTTP 500: POST /mp/collect"),
              std::string::npos)
        << output;
    ASSERT_NE(output.find("GameServices sign in fail: HTTP 401: GET /games/v1/players/me"),
              std::string::npos)
        << output;
    ASSERT_NE(output.find("Token refresh failed: HTTP 500: POST /v1/token"), std::string::npos)
        << output;
    ASSERT_NE(output.find("HTTP 401: PUT /users/"), std::string::npos) << output;
    ASSERT_NE(output.find("<set>"), std::string::npos) << output;
    for (const auto& s : secrets(refreshToken)) EXPECT_EQ(lineHolding(output, s), "") << s;
}

TEST_F(SecretsLaunchTest, TheExitSaveOfARunThatSignedInReachesTheCloud) {
    writeSettings();
    std::string output = launch(400, DOMINO_MENU_LINK);
    ASSERT_NE(output.find("Logged into Firebase anonymously"), std::string::npos) << output;
    // The save on entering the menu came before the sign-in: only the exit
    // save can have written the cloud copy.
    ASSERT_NE(output.find("Can't save to Firebase, user not authenticated"), std::string::npos)
        << output;
    std::vector<ServiceEmulator::Request> puts;
    for (const auto& r : emulator_.requestsTo("/users/"))
        if (r.method == "PUT") puts.push_back(r);
    ASSERT_EQ(puts.size(), 1u) << output;
    const Value cloud = emulator_.database("/users");
    ASSERT_TRUE(cloud.isRecord());
    ASSERT_EQ(cloud.asRecord()->size(), 1u);
    const Value& node = cloud.asRecord()->begin()->second["orchid"];
    EXPECT_TRUE(node["tables"]["player"].isRecord()) << stringifyJson(cloud);
    EXPECT_EQ(output.find("still under way at exit"), std::string::npos) << output;
}

TEST_F(SecretsLaunchTest, RequestsStillUnansweredAtExitAreDroppedAfterTheLimit) {
    // Every reply drips on for as long as the game waits, which is longer
    // than the exit's limit.
    writeSettings(20000);
    emulator_.fault(ServiceEmulator::Fault::Drip, "/", 1000);
    std::string output = launch(60);
    EXPECT_NE(output.find("request(s) still under way at exit after 3000 ms"), std::string::npos)
        << output;
}

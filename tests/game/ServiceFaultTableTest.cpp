// Every online call of the game against every way its service can fail, over
// the loopback emulator: the game goes on, the save stays as it was, the
// failure is logged (once, and without a secret) and the call is sent again
// only where a fresh sign-in token can mend it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/time/TaskQueue.h"
#include "model/core/MyPlayer.h"
#include "model/database/GameDatabase.h"
#include "services/net/HttpClient.h"
#include "services/sdk/Backends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/Net.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"
#include "services/wrappers/ZuGameServices.h"
#include "support/base/LogCapture.h"
#include "support/services/ServiceEmulator.h"

using namespace zu;
using namespace zu::test;

namespace {

namespace fs = std::filesystem;
using Fault = ServiceEmulator::Fault;

const char* LEADERBOARD = "CgkIAAAAAAAAAAEQAQ";
const char* ACHIEVEMENT = "CgkIAAAAAAAAAAEQBg";

// A fault, and the words that name it in the log. "refused" stops the
// emulator, so that nothing listens on its port any more.
struct FaultCase {
    const char* name;
    std::optional<Fault> fault;
    const char* logged;
};

const std::vector<FaultCase> FAULTS = {
    {"refused", std::nullopt, "Couldn't connect"},
    {"timeout", Fault::Timeout, "timed out"},
    {"401", Fault::Unauthorized, "HTTP 401"},
    {"403", Fault::Forbidden, "HTTP 403"},
    {"500", Fault::ServerError, "HTTP 500"},
    {"malformed", Fault::Garbage, "unreadable"},
    {"wrong shape", Fault::WrongShape, "unreadable"},
    {"10 MB", Fault::Huge, "reply too large"},
    {"drip", Fault::Drip, "timed out"},
};

// One launch's worth of services over a fresh emulator and storage folder.
struct Cell {
    ServiceEmulator emulator;
    HttpClient client{TaskQueue::main()};
    Settings settings = emulator.settings();
    int callbacks = 0;  // the caller's error (or success) handlers that ran

    // Wrappers and backends made afresh over what the storage folder holds.
    void launch() {
        destroyWrappers();
        Settings::setCurrent(settings);
        Backends::install(Backends::fromSettings(settings, client));
    }
    void signIn() {
        ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
        drain();
        ASSERT_TRUE(ZuFirebaseAuth::instance()->user());
    }
    bool drain() { return test::drain(client, TaskQueue::main(), std::chrono::seconds(5)); }

    static void destroyWrappers() {
        ZuFirebaseAnalytics::destroyInstance();
        ZuFirebaseAuth::destroyInstance();
        ZuFirebaseDatabase::destroyInstance();
        ZuGameServices::destroyInstance();
        ZuFirebase::destroyInstance();
    }
};

// How a cell ends: requests that reached the emulator for the call, lines of
// the log naming the fault, and how many of the caller's handlers ran.
struct Outcome {
    int attempts;
    int logged;
    int callbacks;
};

struct Service {
    const char* name;
    const char* path;  // where the faults are aimed
    std::function<void(Cell&)> prepare;
    std::function<void(Cell&)> call;
    // By fault name; faults not named end as `usual`.
    Outcome usual;
    std::vector<std::pair<const char*, Outcome>> otherwise;
    // For a service that keeps state between calls: the same call once the
    // fault is gone, and whether it got through (nothing was left stuck).
    std::function<bool(Cell&)> recovers = nullptr;

    Outcome expected(const FaultCase& f) const {
        for (const auto& [name, o] : otherwise)
            if (std::string(name) == f.name) return o;
        // Nothing reaches a port where nothing listens.
        if (!f.fault) return {0, usual.logged, usual.callbacks};
        return usual;
    }
};

void nothing(Cell&) {}

std::string scoresPath() {
    return ZuFirebaseDatabase::userNode() + "/tables/player/scores";
}

void saveScores(Cell&) {
    ZuFirebaseDatabase::instance()->saveCustom(scoresPath(), rec({{"dominoGame", 125}}));
}

void initGameServices(Cell& c) {
    ZuGameServices::instance()->initService();
    c.drain();
    ASSERT_TRUE(ZuGameServices::instance()->player());
}

// The reply to a write is not read, so a 200 of any body is a success.
const std::vector<std::pair<const char*, Outcome>> BODY_NOT_READ = {{"malformed", {1, 0, 0}},
                                                                    {"wrong shape", {1, 0, 0}}};

std::vector<Service> services() {
    auto countCall = [](Cell& c) { return [&c](auto&&...) { ++c.callbacks; }; };
    return {
        // Two lines name a failed sign-in: the completion and its "ERROR::".
        {"anonymous sign-up",
         "/v1/accounts:signUp",
         nothing,
         [countCall](Cell& c) {
             ZuFirebaseAuth::instance()->loginAnonymous([](RecordPtr) { ADD_FAILURE(); },
                                                        countCall(c));
         },
         {1, 2, 1},
         {},
         [](Cell& c) {
             ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
             c.drain();
             return ZuFirebaseAuth::instance()->user().has_value();
         }},
        // A later launch has the user but no id token yet.
        {"token refresh",
         "/v1/token",
         [](Cell& c) {
             c.signIn();
             c.launch();
             ZuFirebaseAuth::instance();
             c.drain();
             ASSERT_TRUE(ZuFirebaseAuth::instance()->user());
         },
         saveScores,
         {1, 1, 0},
         {},
         [](Cell& c) {
             saveScores(c);
             c.drain();
             return !c.emulator.database(scoresPath()).isNull();
         }},
        // An expired token is refreshed and the write sent once more.
        {"cloud write (the save)",
         "/users/",
         [](Cell& c) { c.signIn(); },
         [](Cell&) { GameDatabase::getInstance()->save(true); },
         {1, 1, 0},
         {{"401", {2, 1, 0}}, {"malformed", {1, 0, 0}}, {"wrong shape", {1, 0, 0}}},
         [](Cell& c) {
             GameDatabase::getInstance()->save(true);
             c.drain();
             return !c.emulator.database(ZuFirebaseDatabase::userNode()).isNull();
         }},
        {"cloud read (restore)",
         "/users/",
         [](Cell& c) { c.signIn(); },
         [countCall](Cell& c) {
             GameDatabase::getInstance()->loadFromFirebase([] { ADD_FAILURE(); }, countCall(c));
         },
         {1, 1, 1},
         {{"401", {2, 1, 1}}},
         [](Cell& c) {
             bool read = false;
             ZuFirebaseDatabase::instance()->loadTime([&](const Value&) { read = true; });
             c.drain();
             return read;
         }},
        {"analytics event",
         "/mp/collect",
         nothing,
         [](Cell&) { ZuFirebaseAnalytics::instance()->log("common", "app_open"); },
         {1, 1, 0},
         BODY_NOT_READ},
        {"remote config",
         "/remote-config",
         nothing,
         [countCall](Cell& c) {
             ZuFirebaseAnalytics::instance()->fetchRemoteConfig([] { ADD_FAILURE(); },
                                                                countCall(c));
         },
         {1, 1, 1},
         {},
         [](Cell& c) {
             bool fetched = false;
             ZuFirebaseAnalytics::instance()->fetchRemoteConfig([&] { fetched = true; }, nullptr);
             c.drain();
             return fetched;
         }},
        // A postback's reply is only logged, whatever it holds.
        {"postback",
         "/api/v1/postbacks/",
         nothing,
         [](Cell&) { Net::sendGETRequest("dominoGame", "gameComplete", 125); },
         {1, 1, 0},
         BODY_NOT_READ},
        {"game-services sign-in",
         "/games/v1/players/",
         nothing,
         [countCall](Cell& c) { ZuGameServices::instance()->initService(countCall(c)); },
         {1, 1, 0},
         {}},
        {"leaderboard submit",
         "/games/v1/leaderboards/",
         nothing,
         [](Cell&) { ZuGameServices::instance()->submitLeaderboardScore(LEADERBOARD, 125); },
         {1, 1, 0},
         BODY_NOT_READ},
        // With the player known the board goes to the log; onError is for a
        // player who cannot sign in.
        {"leaderboard read",
         "/games/v1/leaderboards/",
         initGameServices,
         [countCall](Cell& c) {
             ZuGameServices::instance()->showLeaderboard(LEADERBOARD, countCall(c));
         },
         {1, 1, 0},
         {}},
        {"achievements",
         "/games/v1/achievements/",
         nothing,
         [](Cell&) {
             ZuGameServices::instance()->achievementUnlock(ACHIEVEMENT);
             ZuGameServices::instance()->achievementInc(ACHIEVEMENT);
         },
         {2, 2, 0},
         {{"malformed", {2, 0, 0}}, {"wrong shape", {2, 0, 0}}}},
    };
}

int linesHolding(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::string savedTables() {
    auto text = Storage::read(GameDatabase::SAVE_FILE);
    if (!text) return "no save";
    try {
        return stringifyJson(parseJson(*text)["tables"]);
    } catch (const std::exception& e) {
        return std::string("unreadable save: ") + e.what();
    }
}

class ServiceFaultTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("zu_faults_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        previousDir_ = Storage::directory();
    }
    void TearDown() override {
        Cell::destroyWrappers();
        TaskQueue::main().clear();
        Backends::install(Backends::offline(Settings()));
        Settings::setCurrent(Settings());
        MyPlayer::destroyInstance();
        GameDatabase::resetInstance();
        Storage::setDirectory(previousDir_);
        fs::remove_all(root_);
    }

    void runCell(const Service& service, const FaultCase& f, int index) {
        const int failuresBefore =
            ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        fs::path dir = root_ / std::to_string(index);
        fs::create_directories(dir);
        Storage::setDirectory(dir.string());
        TaskQueue::main().clear();
        LogCapture log;
        auto cell = std::make_unique<Cell>();
        cell->launch();

        GameDatabase::resetInstance();
        MyPlayer::resetInstance();
        GameDatabase::getInstance()->getData("player")->update("numLaunches", 7);
        GameDatabase::getInstance()->save(false);
        const std::string before = savedTables();
        ASSERT_NE(before.find("\"numLaunches\":7"), std::string::npos) << before;

        service.prepare(*cell);
        ASSERT_TRUE(cell->drain());
        if (f.fault) {
            cell->emulator.fault(*f.fault, service.path, 100);
        } else {
            cell->emulator.stopListening();
        }
        // Short where the fault is a reply that never ends, so that the whole
        // table takes seconds; long elsewhere, so that a busy machine cannot
        // turn a prompt answer into a timeout.
        bool endless = f.fault == Fault::Timeout || f.fault == Fault::Drip;
        cell->client.setDefaultTimeoutMs(endless ? 100 : 3000);
        int arrived = cell->emulator.arrivals(service.path);
        log.clear();

        service.call(*cell);
        ASSERT_TRUE(cell->drain()) << "still waiting past the timeout";

        Outcome want = service.expected(f);
        EXPECT_EQ(cell->emulator.arrivals(service.path) - arrived, want.attempts) << "attempts";
        EXPECT_EQ(linesHolding(log, f.logged), want.logged) << "log lines naming the fault";
        EXPECT_EQ(cell->callbacks, want.callbacks) << "the caller's handlers";
        for (const auto& line : log.lines()) {
            for (const std::string& secret :
                 {std::string("id-token-"), std::string("refresh-token-"),
                  std::string(ServiceEmulator::API_KEY), std::string(ServiceEmulator::GAMES_TOKEN),
                  cell->settings.get("postbackApiKey"), cell->settings.get("measurementApiSecret")})
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            EXPECT_LT(line.size(), 4096u) << "a reply went whole into the log";
        }
        // The file and the tables in memory both hold what they held.
        EXPECT_EQ(savedTables(), before);
        GameDatabase::getInstance()->save(false);
        EXPECT_EQ(savedTables(), before);

        if (service.recovers && f.fault) {
            cell->emulator.clearFaults();
            cell->client.setDefaultTimeoutMs(3000);
            EXPECT_TRUE(service.recovers(*cell)) << "the same call once the fault is gone";
        }

        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() >
            failuresBefore) {
            for (const auto& line : log.lines()) std::cerr << "  " << line.substr(0, 300) << "\n";
        }
        Cell::destroyWrappers();
        cell.reset();
        TaskQueue::main().clear();
    }

    fs::path root_;
    std::string previousDir_;
};

}  // namespace

TEST_F(ServiceFaultTableTest, EveryCallSurvivesEveryFault) {
    int index = 0;
    for (const Service& service : services()) {
        for (const FaultCase& f : FAULTS) {
            SCOPED_TRACE(std::string(service.name) + " x " + f.name);
            runCell(service, f, index++);
            if (HasFatalFailure()) return;
        }
    }
}

// Keys that hold secrets (the push service's id of the device, the
// game-services id of the player) show in the database's log lines only as
// set or unset, while the tables and the save keep them whole.
#include <gtest/gtest.h>

#include <string>

#include "base/time/TaskQueue.h"
#include "model/DatabaseFixture.h"
#include "model/core/MyPlayer.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"

using namespace zu;
using namespace zu::test;

namespace {

const char* SECRET = "5f0c2d9e-7a41-4c8b-9d1e-3b6a8f2c4e70";

class DatabaseLogMaskTest : public DatabaseFixture {
  protected:
    void TearDown() override {
        ZuFirebaseAuth::destroyInstance();
        ZuFirebaseDatabase::destroyInstance();
        ZuFirebase::destroyInstance();
        TaskQueue::main().clear();
        DatabaseFixture::TearDown();
    }

    void expectNowhereInTheLog(const std::string& secret) {
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

    GameDataPtr playerTable() {
        GameDataPtr t = db->createConnection("player", *model);
        t->maskInLog("OneSignal_id");
        t->maskInLog("tokens");
        t->setDefault("OneSignal_id", "");
        t->setStorageDef("OneSignal_id", rec({{"save", true}}));
        t->setStorageDef("tokens", rec({{"save", true}}));
        t->setStorageDef("numLaunches", rec({{"save", true}}));
        return t;
    }

    std::shared_ptr<RecordingModel> model = make<RecordingModel>();
};

}  // namespace

TEST_F(DatabaseLogMaskTest, EveryLineOfAMaskedKeyShowsOnlyThatItIsSet) {
    GameDataPtr t = playerTable();
    t->update("OneSignal_id", SECRET);
    t->update("tokens", list({}));
    t->pushToArray("tokens", SECRET);
    t->updateObject("tokens", 0, SECRET);
    t->update("numLaunches", 7);
    RecordPtr saved = t->toObject();

    expectNowhereInTheLog(SECRET);
    for (const char* line :
         {"[player] Set data 'OneSignal_id' to value '<set>'", "Compare default:  vs <set>: false",
          "Preparing to save data (player) 'OneSignal_id': <set>",
          "[player] Push to array 'tokens' value '<set>'",
          "[player] Set data 'numLaunches' to value '7'"})
        EXPECT_TRUE(log.contains(line)) << line;
    // Only the log is masked: the value, its change message and the save are whole.
    EXPECT_EQ(saved->get("OneSignal_id").toString(), SECRET);
    EXPECT_NE(model->heard[0].find(SECRET), std::string::npos);

    // A load replaces the key's flags; the mask is not one of them.
    log.clear();
    t->fromObject(*rec({{"OneSignal_id", std::string(SECRET) + "-2"}}));
    t->toObject();
    expectNowhereInTheLog(SECRET);
    EXPECT_TRUE(log.contains("Preparing to save data (player) 'OneSignal_id': <set>"));
}

TEST_F(DatabaseLogMaskTest, ThePlayersPushAndGameServicesIdsAreMasked) {
    auto player = MyPlayer::resetInstance();
    player->setOneSignal_id(SECRET);
    player->setGP_id("g0123456789");
    db->buildSaveObject(NOW);
    expectNowhereInTheLog(SECRET);
    expectNowhereInTheLog("g0123456789");
    // Unset, they show as empty, which is what a developer looks for.
    player->setGP_id("");
    EXPECT_TRUE(log.contains("[player] Set data 'GP_id' to value ''"));
}

TEST_F(DatabaseLogMaskTest, ARestoreLogsBothSavesMasked) {
    GameDataPtr t = playerTable();
    t->update("OneSignal_id", SECRET);
    db->save(false);
    ZuFirebaseAuth::instance()->loginAnonymous(nullptr, nullptr);
    while (TaskQueue::main().runPending() > 0) {
    }
    ASSERT_TRUE(ZuFirebaseAuth::instance()->user());
    RecordPtr newer = db->buildSaveObject(NOW + 1000);
    ZuFirebaseDatabase::instance()->saveUser("users", newer);
    log.clear();

    bool restored = false;
    db->loadFromFirebase([&] { restored = true; }, nullptr);
    while (TaskQueue::main().runPending() > 0) {
    }
    ASSERT_TRUE(restored);
    EXPECT_TRUE(log.contains(R"("OneSignal_id":"<set>")"));
    EXPECT_TRUE(log.contains("Loaded remote JSON savegame: "));
    expectNowhereInTheLog(SECRET);
    EXPECT_EQ(t->select("OneSignal_id").toString(), SECRET);
}

// Any bytes as the save file, through the start-up's own steps: the player
// and the achievements are made, the save is loaded, the launch is counted,
// the next game's seed is drawn, a saved timer is shown, and the game saves.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "base/core/Storage.h"
#include "fuzz/FuzzSupport.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Timeout.h"
#include "model/database/GameDatabase.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zu::Storage::setDirectory(zu::fuzz::scratch().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    // Files kept aside by the last run go, so each run sees only its own.
    fuzz::clearScratch();
    Storage::write(GameDatabase::SAVE_FILE, fuzz::text(data, size));

    auto db = GameDatabase::resetInstance();
    MyPlayer::resetInstance();
    Quests::resetInstance();
    auto player = MyPlayer::getInstance();
    try {
        Quests::getInstance()->loadQuestsDatabase();
        db->load([player] {
            if (player->numLaunches() == 0) Quests::getInstance()->generateRandomAchievements();
            player->setNumLaunches(player->numLaunches() + 1);
            player->setDailyReward();
        });
        player->incRandSeedIndex();
        auto timer = make<Timeout>("quests_timer", 60 * 60 * 24, true, false);
        timer->getTimeString(true, true);
        timer->dispose();
    } catch (const std::exception&) {
        // Refused as the game refuses it; only a crash is a finding.
    }
    db->save(false);
    Quests::resetInstance();
    MyPlayer::resetInstance();
    GameDatabase::resetInstance();
    return 0;
}

// Any bytes as the save file, through the start-up's own steps: the player
// and the achievements are made, the save is loaded, the launch is counted,
// the next game's seed is drawn, a saved timer is shown, and the game saves.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Timeout.h"
#include "model/database/GameDatabase.h"

namespace {
// In memory where there is a memory file system: every save is flushed to
// disk, which on a disk would be most of the time of a run.
const std::filesystem::path& folder() {
    static const std::filesystem::path dir =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("zu_save_fuzz_" + std::to_string(::getpid()));
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zu::Debug::setSink([](const std::string&) {});
    zu::Storage::setDirectory(folder().string());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    // Files kept aside by the last run go, so each run sees only its own.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    Storage::write(GameDatabase::SAVE_FILE, std::string(reinterpret_cast<const char*>(data), size));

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

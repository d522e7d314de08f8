// Any bytes as the level catalogue: it is refused with the catalogue's error,
// or its first level of each world is generated.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/database/GameDatabase.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoScenes.h"
#include "model/domino/level/Levels.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zu::Debug::setSink([](const std::string&) {});
    // Nothing is written there; the folder only has to be one of its own.
    static const std::string dir = (std::filesystem::temp_directory_path() /
                                    ("zu_catalogue_fuzz_" + std::to_string(::getpid())))
                                       .string();
    zu::Storage::setDirectory(dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    Value catalogue;
    try {
        catalogue = parseJson(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    GameDatabase::resetInstance();
    MyPlayer::resetInstance();
    ItemsDatabase::resetInstance();
    Levels::resetInstance();
    try {
        Levels::getInstance()->load(Value(rec({{"chain_bonus_multiply", 3}})), catalogue);
        DominoMenuScene::fillItemsDatabase();
        for (int world = 0; world < Levels::WORLDS; ++world) {
            MyPlayer::getInstance()->setSelectedWorld(world);
            DominoGame::create()->generateLevel();
        }
    } catch (const std::invalid_argument&) {
        // The catalogue's own refusal.
    }
    Levels::resetInstance();
    ItemsDatabase::resetInstance();
    MyPlayer::resetInstance();
    GameDatabase::resetInstance();
    return 0;
}

#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/core/Storage.h"
#include "model/core/Inventory.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Tutorial.h"
#include "model/database/GameDatabase.h"
#include "model/domino/level/Levels.h"

namespace zu::test {

// A fresh database with the player and the engine's registries on it, and a
// private storage directory of its own for saves, for the life of the
// object; whatever runs next starts fresh too.
struct EngineModels {
    explicit EngineModels(const std::string& name = "view")
        : dir(std::filesystem::temp_directory_path() /
              ("zu_view_" + std::to_string(::getpid()) + "_" + name)),
          previousDir(Storage::directory()) {
        std::filesystem::remove_all(dir);
        Storage::setDirectory(dir.string());
        GameDatabase::resetInstance();
        resetRegistries();
    }
    ~EngineModels() {
        Quests::resetInstance();
        Inventory::resetInstance();
        Tutorial::resetInstance();
        ItemsDatabase::resetInstance();
        Levels::resetInstance();
        MyPlayer::destroyInstance();
        GameDatabase::resetInstance();
        Storage::setDirectory(previousDir);
        std::filesystem::remove_all(dir);
    }
    EngineModels(const EngineModels&) = delete;
    EngineModels& operator=(const EngineModels&) = delete;

    // As after a restart: a new database, the registries connected to it.
    void restart() {
        GameDatabase::resetInstance();
        resetRegistries();
    }

    static void resetRegistries() {
        Quests::resetInstance();
        Inventory::resetInstance();
        Tutorial::resetInstance();
        ItemsDatabase::resetInstance();
        Levels::resetInstance();
        MyPlayer::resetInstance();
    }

    std::filesystem::path dir;
    std::string previousDir;
};

}  // namespace zu::test

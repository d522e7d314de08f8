// The level catalogue and the balance data as the domino menu takes them:
// loaded (or refused with the catalogue's error), then the first level of
// each of the first worlds generated.
#pragma once

#include <stdexcept>

#include "base/core/Storage.h"
#include "base/core/Value.h"
#include "fuzz/FuzzSupport.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/database/GameDatabase.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoScenes.h"
#include "model/domino/level/Levels.h"

namespace zu::fuzz {

inline void playLevels(const Value& balance, const Value& catalogue, int worlds = Levels::WORLDS) {
    // Nothing is written there; the folder only has to be one of its own.
    Storage::setDirectory(scratch().string());
    GameDatabase::resetInstance();
    MyPlayer::resetInstance();
    ItemsDatabase::resetInstance();
    Levels::resetInstance();
    try {
        Levels::getInstance()->load(balance, catalogue);
        DominoMenuScene::fillItemsDatabase();
        for (int world = 0; world < worlds; ++world) {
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
}

}  // namespace zu::fuzz

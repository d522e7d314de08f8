/*
 * Creates a world with its own saved unlocked state and chains its groups in the order they are
 * added.
 */
#include "model/domino/map/MapWorld.h"

#include "model/database/GameDatabase.h"
#include "model/domino/map/MapGroup.h"

namespace zu {

int MapWorld::nextId_ = 0;

std::shared_ptr<MapWorld> MapWorld::create() {
    auto world = std::make_shared<MapWorld>();
    // The constructor opens no table, so a world made without create has none to read or update.
    world->connect();
    return world;
}

MapWorld::MapWorld() : id(nextId_++) {}

void MapWorld::connect() {
    table_ = GameDatabase::getInstance()->createConnection(worldDBId(), *this);
    table_->setDefault(KEY_UNLOCKED, false);
    table_->setStorageDef(KEY_UNLOCKED, rec({{GameData::FLAG_SAVE, true}}));
}

bool MapWorld::unlocked() const {
    return table_->select(KEY_UNLOCKED).toBool();
}

void MapWorld::setUnlocked(bool value) {
    table_->update(KEY_UNLOCKED, value);
    // Runs on each call with true, even if the world was unlocked before.
    if (value) activateQuests();
}

void MapWorld::addGroup(const std::shared_ptr<MapGroup>& group) {
    if (!groups.empty()) groups.back()->nextGroup = group;
    groups.push_back(group);
}

}  // namespace zu

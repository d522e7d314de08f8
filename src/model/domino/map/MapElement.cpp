/*
 * Gives a map marker its id and its own table, and passes changes of its lock state to the view.
 */
#include "model/domino/map/MapElement.h"

#include "base/core/Debug.h"
#include "model/database/GameDatabase.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"

namespace zu {

int MapElement::nextId_ = 0;

// The id comes from a shared counter, so the order of construction decides it.
MapElement::MapElement(const std::shared_ptr<MapGroup>& group) : id(nextId_++), mapGroup_(group) {
    Debug::log("Map element id: " + std::to_string(id), Debug::LOG_LEVEL_VERBOSE);
    auto world = group ? group->world() : nullptr;
    // Element 3 of group 2 in world 1 gets "e_1_2_3". Parent ids must be final by now, since the
    // name is not rebuilt when an id changes later.
    elementDBId_ = "e_" + std::to_string(world ? world->id : 0) + "_" +
                   std::to_string(group ? group->id : 0) + "_" + std::to_string(id);
    table_ = GameDatabase::getInstance()->createConnection(elementDBId_, *this);
    table_->setDefault(MapWorld::KEY_UNLOCKED, false);
    // Marks the key for saving, so the unlocked state can outlast the session.
    table_->setStorageDef(MapWorld::KEY_UNLOCKED, rec({{GameData::FLAG_SAVE, true}}));
}

bool MapElement::unlocked() const {
    return table_->select(MapWorld::KEY_UNLOCKED).toBool();
}

void MapElement::setUnlocked(bool value) {
    table_->update(MapWorld::KEY_UNLOCKED, value);
}

void MapElement::activate() {
    sendViewMessage("activate", rec());
}

void MapElement::onDataMessage(GameEvent& event) {
    const auto& change = *event.result();
    if (change.get("id").toString() != GameData::SET_DATA) return;
    const std::string name = change.get("name").toString();
    // Other keys in this table, such as replays, stars and coins, are not forwarded.
    if (name == MapWorld::KEY_UNLOCKED || name == "gateUnlocked") {
        sendViewMessage(name, rec({{"value", change.get("value")}}));
    }
}

}  // namespace zu

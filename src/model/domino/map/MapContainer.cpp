/*
 * Listens to the player's table for the map view and moves the furthest position on. Changed
 * values are passed to the view by name, and tryMovingToNextElement advances by one element when
 * the furthest one is finished.
 */
#include "model/domino/map/MapContainer.h"

#include "base/core/Debug.h"
#include "model/database/GameDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/level/Levels.h"
#include "model/domino/map/MapElement.h"
#include "model/domino/map/MapGroup.h"

namespace zu {

MapContainer::MapContainer() {
    table_ = GameDatabase::getInstance()->createConnection(GamePlayer::PLAYER_TABLE, *this);
}

// Closes the connection the constructor opened, with the same table name and listener.
void MapContainer::dispose() {
    GameDatabase::getInstance()->closeConnection(GamePlayer::PLAYER_TABLE, *this);
}

void MapContainer::onDataMessage(GameEvent& event) {
    const auto& change = *event.result();
    if (change.get("id").toString() != GameData::SET_DATA) return;
    sendViewMessage(GameData::SET_DATA,
                    rec({{"name", change.get("name")}, {"value", change.get("value")}}));
}

void MapContainer::tryMovingToNextElement() {
    auto player = MyPlayer::getInstance();
    auto levels = Levels::getInstance();
    auto element = levels->getElement(player->maxGroupIndex(), player->maxElementIndex());
    // The finished flag is held in memory by the element and set through setFinished; it is not
    // read from the table.
    if (!element->finished()) return;
    auto group = element->mapGroup();
    auto next = levels->getNextMapElementFrom(group ? group->id : 0, element->id);
    if (!next) return;
    auto nextGroup = next->mapGroup();
    const int groupId = nextGroup ? nextGroup->id : 0;
    player->setMaxGroupIndex(groupId);
    player->setMaxElementIndex(next->id);
    // Saved once both indices are set, so the stored position never pairs a new group with an old
    // element.
    GameDatabase::getInstance()->save();
    if (nextGroup) nextGroup->sendViewMessage("update", rec());
    Debug::log("MOVE ON TO NEXT ELEMENT: " + std::to_string(groupId) + ", " +
               std::to_string(next->id));
}

}  // namespace zu

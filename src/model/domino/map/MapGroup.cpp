/*
 * Holds the levels of one group, saves its unlocked state and keeps the catalogue's furthest group
 * up to date. The group owns its elements and the next group, but refers back to its world weakly,
 * which avoids an ownership cycle.
 */
#include "model/domino/map/MapGroup.h"

#include <algorithm>

#include "model/database/GameDatabase.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapWorld.h"

namespace zu {

int MapGroup::nextId_ = 0;

std::shared_ptr<MapGroup> MapGroup::create(const std::shared_ptr<MapWorld>& world) {
    return std::make_shared<MapGroup>(world);
}

MapGroup::MapGroup(const std::shared_ptr<MapWorld>& world) : id(nextId_++), world_(world) {
    // The table name uses id and world_, which the initializer list has already set.
    table_ = GameDatabase::getInstance()->createConnection(mapGroupDBId(), *this);
    table_->setDefault(MapWorld::KEY_UNLOCKED, false);
    table_->setStorageDef(MapWorld::KEY_UNLOCKED, rec({{GameData::FLAG_SAVE, true}}));
}

std::string MapGroup::mapGroupDBId() const {
    auto w = world();
    return "lg_" + std::to_string(w ? w->id : 0) + "_" + std::to_string(id);
}

bool MapGroup::unlocked() const {
    return table_->select(MapWorld::KEY_UNLOCKED).toBool();
}

void MapGroup::setUnlocked(bool value) {
    table_->update(MapWorld::KEY_UNLOCKED, value);
    auto levels = Levels::getInstance();
    auto& max = levels->maxGroup;
    if (!max) {
        max = sharedAs<MapGroup>();
        return;
    }
    auto mine = world();
    auto theirs = max->world();
    // Takes over only from a lower group id in the same or an earlier world, so unlocking an
    // earlier group again does not move the maximum back.
    if (mine && theirs && mine->id >= theirs->id && id > max->id) max = sharedAs<MapGroup>();
}

// Both lists share the same object: levels keeps the order of building, mapElements may be sorted.
void MapGroup::addLevel(const std::shared_ptr<MapLevel>& level) {
    levels.push_back(level);
    mapElements.push_back(level);
}

void MapGroup::sortElementsByY() {
    std::stable_sort(mapElements.begin(), mapElements.end(),
                     [](const auto& a, const auto& b) { return a->mapY > b->mapY; });
    // Heights 0, 286, 286 become 286, 286, 0 with ids 0, 1, 2. levelIndex and the table names keep
    // their old numbers.
    for (size_t i = 0; i < mapElements.size(); ++i) mapElements[i]->id = static_cast<int>(i);
}

std::vector<int> MapGroup::getRevealMap() const {
    std::vector<int> out;
    out.reserve(levels.size());
    for (const auto& l : levels) out.push_back(l->replays() > 0 ? 1 : 0);
    return out;
}

bool MapGroup::levelsFinished() const {
    // A group without levels counts as finished, because all_of is true for an empty range.
    return std::all_of(levels.begin(), levels.end(),
                       [](const auto& l) { return l->replays() > 0; });
}

void MapGroup::onDataMessage(GameEvent& event) {
    const auto& change = *event.result();
    if (change.get("id").toString() == GameData::SET_DATA &&
        change.get("name").toString() == MapWorld::KEY_UNLOCKED) {
        sendViewMessage("unlocked", rec({{"value", change.get("value")}}));
    }
}

}  // namespace zu

/*
 * Checks the level data of the app's difficulty, builds linked worlds, groups and levels from it,
 * and keeps the player's position among them. load runs validate first, then buildWorld for each
 * world, unlocks the first group and level of each, and lays out the map markers last. The
 * position lives in the table that connectTable opens, so connectTable has to run before the
 * index, type and mode accessors are used. The index accessors work on the entry of the player's
 * selected world. nextLevel moves the player's furthest position on and, when it lands on a level,
 * makes that level current.
 */
#include <cmath>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/core/ValueJson.h"
#include "model/core/MyPlayer.h"
#include "model/core/Scene.h"
#include "model/database/GameDatabase.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"
#include "services/wrappers/AppInfo.h"

namespace zu {

namespace {

// These three keys each hold a list indexed by world, while the type and mode keys below hold one
// string for all worlds.
constexpr const char* KEY_MAP_GROUP_INDEX = "mapGroupIndex";
constexpr const char* KEY_LEVEL_INDEX = "levelIndex";
constexpr const char* KEY_ELEMENT_INDEX = "elementIndex";
constexpr const char* KEY_LEVEL_TYPE = "levelType";
constexpr const char* KEY_LEVEL_MODE = "levelMode";
constexpr int MAX_IMAGES = 6;
// A board is at most this many layout blocks wide and high.
constexpr int MAX_BLOCKS = 10;
constexpr double MAP_STEP_X = 240;
constexpr double MAP_STEP_Y = 286;
constexpr double MAP_WIDTH = 1000;

// World 0 gives "difficulty_0". validate and buildWorld both take the key from here, so the list
// that was checked is the list that gets built.
std::string difficultyKey(int world) {
    return "difficulty_" + std::to_string(world);
}

// Ends the check by throwing, so the code after a failed test in validate never runs and can rely
// on what was tested before it.
[[noreturn]] void broken(const std::string& what) {
    throw std::invalid_argument("Level catalogue: " + what);
}

// The whole file is checked before anything is built, so a broken file
// leaves no half-built catalogue behind.
void validate(const Value& data) {
    if (!data.isRecord()) broken("the level data is not an object");
    const Value& worlds = data["worlds"];
    for (int w = 0; w < Levels::WORLDS; ++w) {
        const std::string key = difficultyKey(w);
        const Value& groups = data[key];
        if (!groups.isList()) broken("\"" + key + "\" is missing or not a list");
        // load calls front() on the groups, and on the levels of the first group, which is
        // undefined for an empty list.
        if (groups.size() == 0) broken("\"" + key + "\" has no group");
        // MapLevel::layoutMultiplier advances by GROUPS_PER_WORLD groups from one world to the
        // next, so one group more would repeat the seeds of the next world's first group.
        if (groups.size() > static_cast<size_t>(Levels::GROUPS_PER_WORLD)) {
            broken("\"" + key + "\" has " + std::to_string(groups.size()) + " groups, at most " +
                   std::to_string(Levels::GROUPS_PER_WORLD) + " are allowed");
        }
        for (size_t g = 0; g < groups.size(); ++g) {
            const std::string where = key + " group " + std::to_string(g);
            const Value& levels = groups[g]["levels"];
            if (!levels.isList()) broken(where + " has no \"levels\" list");
            if (levels.size() == 0) broken(where + " has no level");
            for (size_t i = 0; i < levels.size(); ++i) {
                const Value& level = levels[i];
                const std::string at = where + " level " + std::to_string(i);
                if (!level.isRecord()) broken(at + " is not an object");
                const Value& size = level["size"];
                if (!size.isList() || size.size() < 2) broken(at + " has no \"size\" pair");
                for (size_t k = 0; k < 2; ++k) {
                    const double blocks = size[k].toNumber();
                    // The negated form also turns down NaN, for which every comparison is false. A
                    // side of 2.5 fails the floor test and 11 fails the upper bound.
                    if (!(blocks >= 1 && blocks <= MAX_BLOCKS && blocks == std::floor(blocks))) {
                        broken(at + " has \"size\" " + stringifyJson(size) +
                               ", each side a whole 1 to " + std::to_string(MAX_BLOCKS));
                    }
                }
                // A level without layers would leave the game nothing to play.
                const double layers = level["layers"].toNumber();
                if (!(layers >= 1)) {
                    broken(at + " has \"layers\" " + level["layers"].toString() +
                           ", at least 1 is needed");
                }
                const double images = level["imageCount"].toNumber();
                if (!(images >= 1 && images <= MAX_IMAGES)) {
                    broken(at + " has \"imageCount\" " + level["imageCount"].toString() +
                           ", outside 1 to " + std::to_string(MAX_IMAGES));
                }
            }
        }
        // World w is read from entry w, so the list needs at least w + 1 entries; buildWorld then
        // indexes it without checking again.
        if (!worlds.isList() || worlds.size() <= static_cast<size_t>(w) ||
            !worlds[static_cast<size_t>(w)].isRecord()) {
            broken("\"worlds\" has no record for world " + std::to_string(w));
        }
    }
}

// The file lists layers in the opposite order to their generation, so [3,1,0] becomes {0,1,3}. A
// missing list gives an empty one, which MapLevelRecord::entryAt reads as 0 for each layer.
std::vector<int> reversedInts(const Value& list) {
    std::vector<int> out;
    if (!list.isList()) return out;
    // The test comes before the decrement takes effect in the body, so the unsigned index runs
    // from size - 1 down to 0 and an empty list is skipped without wrapping around.
    for (size_t i = list.size(); i-- > 0;) out.push_back(list[i].toInt());
    return out;
}

// Used for the log only: {2,0,1} becomes "2,0,1" and an empty list an empty string.
std::string joined(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(list[i]);
    }
    return out;
}

}  // namespace

void Levels::connectTable() {
    table_ = GameDatabase::getInstance()->createConnection(TABLE, *this);
    // A list already in the table is left alone, so a stored position is not replaced by zeros.
    for (const char* key : {KEY_MAP_GROUP_INDEX, KEY_LEVEL_INDEX, KEY_ELEMENT_INDEX}) {
        if (!table_->hasValue(key)) table_->setDefault(key, Value(list({0, 0, 0})));
    }
    table_->setDefault(KEY_LEVEL_TYPE, "normal");
    table_->setDefault(KEY_LEVEL_MODE, "casual");
}

// The difficulty is part of the name: for a difficulty "easy", the kind "levels" gives
// "levels_easy".
std::string Levels::dataObjectName(const std::string& kind) {
    return kind + "_" + AppInfo::difficulty();
}

void Levels::load(const Value& balance) {
    const auto& store = Scene::classAssets();
    // Without an asset store an empty value is passed on, which leaves the decision to validate
    // instead of reading through a null pointer here.
    load(balance, store ? store->getObject(dataObjectName("levels")) : Value());
}

void Levels::load(const Value& balance, const Value& levelData) {
    validate(levelData);
    // Has to be set before the loop, because buildWorld reads the chain bonus from balance_.
    balance_ = balance;
    levelData_ = levelData;
    for (int w = 0; w < WORLDS; ++w) {
        buildWorld(levelData, w);
        // buildWorld appends to worlds, so back() is the world just built. The front() calls below
        // rely on validate having refused empty groups and levels.
        const auto& world = worlds.back();
        world->setUnlocked(true);
        world->groups.front()->setUnlocked(true);
        world->groups.front()->levels.front()->setUnlocked(true);
    }
    setupLevelsCoords();
}

void Levels::buildWorld(const Value& levelData, int worldId) {
    auto world = MapWorld::create();
    // The world counter counts from the start of the run; a catalogue built
    // again (tests) still numbers its worlds from 0.
    world->id = worldId;
    const Value& worldRecord = levelData["worlds"][static_cast<size_t>(worldId)];
    const int incScales = worldRecord["incScales"].toInt();
    const double share = worldRecord["piecesBudget"].toNumber();
    // Without a balance record, or when the entry is not a number, the levels keep the default
    // chainBonusMultiply of 3 from MapLevelRecord.
    const Value& chain = balance_.isRecord() ? balance_["chain_bonus_multiply"] : Value();
    // Group ids start at 0 again in each world, and element ids in each group, so an id is unique
    // only together with those above it. Ids are taken from the counters during construction, so
    // each reset must come before the objects it numbers.
    MapGroup::resetId();
    const Value& groups = levelData[difficultyKey(worldId)];
    for (size_t g = 0; g < groups.size(); ++g) {
        // Created after the world id is set, because the table names of groups and levels contain
        // that id and are built in their constructors.
        auto group = MapGroup::create(world);
        MapElement::resetId();
        const Value& records = groups[g]["levels"];
        for (size_t i = 0; i < records.size(); ++i) {
            const Value& r = records[i];
            auto level = std::make_shared<MapLevel>(group, static_cast<int>(i));
            level->sizeX = r["size"][0].toNumber();
            level->sizeY = r["size"][1].toNumber();
            level->numLayers = r["layers"].toInt();
            level->maxClusterHoles = r["maxClusterHoles"].toInt();
            level->maxClustersCount = r["maxClustersCount"].toInt();
            level->holesCoverage = r["holesCoverage"].toNumber();
            level->imageIndexStart = r["imageStart"].toInt();
            level->imageIndexCount = r["imageCount"].toInt();
            // The world's increment is added on top of the level's own number: 2 in the level and
            // 1 in the world give 3.
            level->scaledImages = r["scaledImages"].toInt() + incScales;
            level->bombs = reversedInts(r["bombs"]);
            level->locks = reversedInts(r["locks"]);
            level->bonuses = reversedInts(r["bonuses"]);
            // Three cases are kept apart: no "bombs" key gives an empty string, bombs with a null
            // "bombItem" give no value, and otherwise the named item is stored. asRecord relies on
            // validate having checked that the level is an object.
            if (!r.asRecord()->has("bombs")) {
                level->bombItem = std::string();
            } else if (r["bombItem"].isNull()) {
                level->bombItem.reset();
            } else {
                level->bombItem = r["bombItem"].toString();
            }
            // Only the presence of the key counts, so "noBonuses": false still switches bonuses
            // off; "lockedAnimal" is read the same way.
            level->allowBonuses = !r.asRecord()->has("noBonuses");
            level->lockedAnimal = r.asRecord()->has("lockedAnimal");
            // Layout blocks are chosen by group index, and a group past the end of the list keeps
            // an empty block list.
            if (g < blocks.size()) level->blocks = blocks[g];
            level->piecesBudgetShare = share;
            if (chain.isNumber()) level->chainBonusMultiply = chain.asNumber();
            Debug::log("Level " + std::to_string(i) + " bombs: " + joined(level->bombs) +
                       " locks: " + joined(level->locks) +
                       " layers: " + std::to_string(level->numLayers) +
                       " bonuses: " + joined(level->bonuses) + " flasks: " + joined(level->flasks) +
                       " replays: " + std::to_string(level->replays()));
            level->calculateStars();
            // Each level gets the same coin value of 500, as its table default and as its casual
            // limit.
            level->calculateRewards(500);
            group->addLevel(level);
        }
        Debug::log("Loading world: " + std::to_string(worldId));
        world->addGroup(group);
    }
    // Links the previous world forward before this one is appended; afterwards back() would be
    // this world itself.
    if (!worlds.empty()) worlds.back()->nextWorld = world;
    worlds.push_back(world);
}

void Levels::setupLevelsCoords() {
    double x = 0;
    for (const auto& world : worlds) {
        double y = 0;
        for (const auto& group : world->groups) {
            for (const auto& level : group->levels) {
                level->mapX = x;
                level->mapY = y;
                x += MAP_STEP_X;
                // x takes the values 0, 240, 480, 720 and 960; the next step, 1200, is past
                // MAP_WIDTH, so a row holds five markers. Rows run on from one group to the next,
                // and y starts at 0 again for each world.
                if (x > MAP_WIDTH) {
                    x = 0;
                    y += MAP_STEP_Y;
                }
            }
        }
    }
}

std::shared_ptr<MapLevel> Levels::getCurrentLevel() const {
    return getLevel(mapGroupIndex(), levelIndex());
}

// Needs an index of its own: the level index is the place in the group's list of levels, while the
// element index is an id that MapGroup::sortElementsByY may renumber.
std::shared_ptr<MapElement> Levels::getCurrentElement() const {
    return getElement(mapGroupIndex(), elementIndex());
}

bool Levels::nextLevel() {
    auto player = MyPlayer::getInstance();
    // The search starts at the furthest element reached, not the current one, so calling this
    // while an older level is current still opens new ground. At the end of the map nothing is
    // changed and the result is false.
    auto next = getNextMapElementFrom(player->maxGroupIndex(), player->maxElementIndex());
    if (!next) return false;
    next->setUnlocked(true);
    auto group = next->mapGroup();
    player->setMaxGroupIndex(group ? group->id : 0);
    player->setMaxElementIndex(next->id);
    // An element that is not a level still becomes the furthest position, but the current level
    // stays as it was.
    if (auto level = std::dynamic_pointer_cast<MapLevel>(next)) level->setCurrent();
    return true;
}

int Levels::levelWorldIndex() const {
    return MyPlayer::getInstance()->selectedWorld();
}

// The list entry is picked when the call is made, so after a change of the selected world the same
// getter returns that world's position.
int Levels::indexOf(const char* key) const {
    return table_->selectFromObject(key, levelWorldIndex()).toInt();
}

void Levels::setIndexOf(const char* key, int value) {
    table_->updateObject(key, levelWorldIndex(), value);
}

int Levels::mapGroupIndex() const {
    return indexOf(KEY_MAP_GROUP_INDEX);
}
void Levels::setMapGroupIndex(int value) {
    setIndexOf(KEY_MAP_GROUP_INDEX, value);
}
int Levels::levelIndex() const {
    return indexOf(KEY_LEVEL_INDEX);
}
void Levels::setLevelIndex(int value) {
    setIndexOf(KEY_LEVEL_INDEX, value);
}
int Levels::elementIndex() const {
    return indexOf(KEY_ELEMENT_INDEX);
}
void Levels::setElementIndex(int value) {
    setIndexOf(KEY_ELEMENT_INDEX, value);
}

std::string Levels::levelType() const {
    return table_->select(KEY_LEVEL_TYPE).toString();
}
void Levels::setLevelType(const std::string& value) {
    table_->update(KEY_LEVEL_TYPE, value);
}
std::string Levels::levelMode() const {
    return table_->select(KEY_LEVEL_MODE).toString();
}
void Levels::setLevelMode(const std::string& value) {
    table_->update(KEY_LEVEL_MODE, value);
}

// Goes through the normal setter, so the level type remains "duel" afterwards.
void Levels::testDatabase() {
    setLevelType("duel");
}

// Only logs the change, at verbose level; no state of the catalogue depends on this message.
void Levels::onDataMessage(GameEvent& event) {
    const RecordPtr& change = event.result();
    Debug::log("Levels got message: " + change->get("id").toString() + ", " +
                   change->get("name").toString() + ", " + stringifyJson(change->get("value")),
               Debug::LOG_LEVEL_VERBOSE);
}

unsigned Levels::count(const std::string& needle, const std::string& text) {
    if (needle.empty()) return 0;
    unsigned n = 0;
    // Moving on by one character counts overlapping matches: "aa" occurs 3 times in "aaaa". An
    // empty needle is answered above, since find would match it at each position.
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

// Fractions are cut off once, after summing: {1.5, 1.5} gives 3, where cutting each number first
// would give 2.
int Levels::addArray(const std::vector<double>& numbers) {
    double sum = 0;
    for (double n : numbers) sum += n;
    return static_cast<int>(sum);
}

}  // namespace zu

/*
 * Works out a level's layout and rewards and keeps its results, split between two stores. Stars
 * and coins earned live in the element's table, while the limits per mode live in the modes record
 * of the level object. The catalogue calls calculateStars and calculateRewards while building,
 * which gives calculateBonuses a coin value to divide. setCurrent writes the level's position back
 * to the catalogue.
 */
#include <cmath>

#include "base/core/Debug.h"
#include "base/utils/IntConv.h"
#include "base/utils/NumberUtils.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"

namespace zu {

namespace {
constexpr const char* KEY_STARS = "stars";
constexpr const char* KEY_COINS = "coins";
constexpr const char* MODE_CASUAL = "casual";

std::string modeName(const std::string& mode) {
    return mode.empty() ? MODE_CASUAL : mode;
}

// For reading only: an unknown mode gives a fresh empty record, so its limits read as 0 and
// nothing is added to modes.
RecordPtr modeRecord(const Record& modes, const std::string& mode) {
    const Value& entry = modes.get(modeName(mode));
    return entry.isRecord() ? entry.asRecord() : rec();
}

// The entry of the mode, made when it has none yet.
RecordPtr modeEntry(Record& modes, const std::string& mode) {
    const std::string name = modeName(mode);
    if (!modes.get(name).isRecord()) modes.set(name, rec());
    return modes.get(name).asRecord();
}

std::string currentMode() {
    return Levels::getInstance()->levelMode();
}
}  // namespace

// Element 3 of group 2 in world 1 gives 3 + 15 + 50 = 68. The values stay distinct while element
// ids are below LEVELS_PER_GROUP and group ids below GROUPS_PER_WORLD.
int MapLevel::layoutMultiplier() const {
    auto group = mapGroup();
    auto world = group ? group->world() : nullptr;
    return id + ((group ? group->id : 0) + 1) * Levels::LEVELS_PER_GROUP +
           (world ? world->id : 0) * Levels::LEVELS_PER_GROUP * Levels::GROUPS_PER_WORLD;
}

void MapLevel::generateLayers() {
    // Filled images mark the cache as done, so later changes to the size or the number of layers
    // have no effect until images is cleared.
    if (!images.empty()) return;
    auto levels = Levels::getInstance();
    LevelBlockList templates = levels->layoutTemplates();
    auto layout = levels->generateLayer2(templates, toInt32(sizeX), toInt32(sizeY),
                                         layoutMultiplier(), false);
    // One layout is generated and copied for each layer. The lower bound of 0 keeps a negative
    // count from turning into a huge unsigned size.
    images.assign(static_cast<size_t>(std::max(numLayers, 0)), layout.level);
    holes.assign(static_cast<size_t>(std::max(numLayers, 0)), layout.holes);
}

void MapLevel::calculateBonuses(const std::vector<std::shared_ptr<DominoLayer>>& layers) {
    auto group = mapGroup();
    auto world = group ? group->world() : nullptr;
    const double p = piecesBudgetShare;
    // Reads the table, so calculateRewards or setCoins must have supplied the coins by now.
    const double v = coins();
    piecesBudget = p * v;
    chainBudget = (1 - p) * v;
    Debug::log("Pieces budget: " + numberToString(p) + " at world " +
               std::to_string(world ? world->id : 0));
    double taken = 0;
    for (const auto& layer : layers) taken += static_cast<double>(layer->missingPieces.size());
    // Only whole chains count. With 500 coins, a share of 0.4, 30 tiles taken and 3 tiles per
    // chain, the chain budget of 300 is split over 10 chains, 30 each, and the 200 for placements
    // gives about 6.67 per tile.
    bonusChain = chainBudget / std::floor(taken / chainBonusMultiply);
    bonusPlacePiece = piecesBudget / taken;
    const std::string dashes(38, '-');
    Debug::log("CALCULATED LEVEL " + std::to_string(levelIndex) + " REWARDS");
    Debug::log(dashes);
    Debug::log("Piece placement: budget " + numberToString(piecesBudget) + ", thats " +
               numberToString(bonusPlacePiece) + " per piece");
    Debug::log("Chain bonus: budget " + numberToString(chainBudget) + ", thats " +
               numberToString(bonusChain) + " per chain bonus");
    Debug::log(dashes);
}

void MapLevel::setCurrent() {
    auto levels = Levels::getInstance();
    auto group = mapGroup();
    levels->setMapGroupIndex(group ? group->id : 0);
    levels->setElementIndex(id);
    levels->setLevelIndex(levelIndex);
    // Reads the indices back from the catalogue, so the setters above must run first.
    MyPlayer::getInstance()->trySettingMaxElement(levels->mapGroupIndex(), levels->elementIndex());
}

void MapLevel::calculateStars() {
    table_->setDefault(KEY_STARS, 3);
    // Relies on the "casual" entry that MapLevelRecord creates with each level.
    modes->get(MODE_CASUAL).asRecord()->set("maxStars", 3);
}

void MapLevel::calculateRewards(double coinValue) {
    // The table default is rounded, while the mode limit below keeps the value as given.
    table_->setDefault(KEY_COINS, NumberUtils::roundTo5(coinValue));
    modes->get(MODE_CASUAL).asRecord()->set("maxCoins", coinValue);
}

int MapLevel::stars() const {
    return table_->select(KEY_STARS).toInt();
}
void MapLevel::setStars(int value) {
    table_->update(KEY_STARS, value);
}
int MapLevel::coins() const {
    return table_->select(KEY_COINS).toInt();
}
void MapLevel::setCoins(int value) {
    table_->update(KEY_COINS, value);
}

int MapLevel::stars_mode_get(const std::string&) const {
    return stars();
}
void MapLevel::stars_mode_set(const std::string&, int value) {
    setStars(value);
}
int MapLevel::coins_mode_get(const std::string&) const {
    return coins();
}
void MapLevel::coins_mode_set(const std::string&, int value) {
    setCoins(value);
}

int MapLevel::maxStars() const {
    return maxStars_mode_get(currentMode());
}
void MapLevel::setMaxStars(int value) {
    // Writes to the entry of the mode now selected, creating it if needed, so limits of other
    // modes stay unchanged.
    modeEntry(*modes, currentMode())->set("maxStars", value);
}
int MapLevel::maxCoins() const {
    return maxCoins_mode_get(currentMode());
}
int MapLevel::maxStars_mode_get(const std::string& mode) const {
    return modeRecord(*modes, mode)->get("maxStars").toInt();
}
int MapLevel::maxCoins_mode_get(const std::string& mode) const {
    return modeRecord(*modes, mode)->get("maxCoins").toInt();
}
void MapLevel::maxCoins_mode_set(const std::string& mode, int value) {
    modeEntry(*modes, mode)->set("maxCoins", value);
}

// Sums the counts of all layers: {2,0,1} gives 3.
int MapLevel::countBombs() const {
    int total = 0;
    for (int n : bombs) total += n;
    return total;
}

}  // namespace zu

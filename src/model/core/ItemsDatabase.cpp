/*
 * Registers item prototypes by world and kind, and looks them up directly or by a draw from the
 * player's seed. A world has to be loaded before its items can be found, and draws also need the
 * player to be set.
 */
#include "model/core/ItemsDatabase.h"

#include <cmath>
#include <stdexcept>

#include "base/core/Debug.h"
#include "model/core/GamePlayer.h"
#include "base/utils/ObjectUtils.h"
#include "base/utils/Random.h"

namespace zu {

namespace {
std::shared_ptr<ItemsDatabase>& instance() {
    static std::shared_ptr<ItemsDatabase> i;
    return i;
}
// Rounds u in 0..1 to an index in 0..n-1. With n = 6, u = 0.5 gives floor(2.5 + 0.5) = 3; the
// first and last index each get half the share of the others.
int nearestIndex(double u, int32_t n) {
    return static_cast<int>(std::floor(u * (static_cast<double>(n) - 1) + 0.5));
}
}  // namespace

std::shared_ptr<ItemsDatabase> ItemsDatabase::getInstance() {
    if (!instance()) instance() = std::make_shared<ItemsDatabase>();
    return instance();
}

void ItemsDatabase::resetInstance() {
    instance().reset();
}

void ItemsDatabase::load(int world) {
    if (!itemsDB)
        throw std::logic_error("Items database not created before loading world " +
                               std::to_string(world));
    Debug::log("Filling items db for world " + std::to_string(world));
    auto entry = rec();
    for (int i = 0; i < REGULAR_ITEMS; ++i)
        entry->set(itemKey(i),
                   GameItem::create(world, i, "game", "layer_" + std::to_string(i), ""));
    entry->set("length", REGULAR_ITEMS);
    itemsDB->set(worldKey(world), entry);
}

GameItemPtr ItemsDatabase::getItemByIndex(int world, int value) const {
    if (!itemsDB) return nullptr;
    const Value& w = itemsDB->get(worldKey(world));
    return w[itemKey(value)].asObjectOf<GameItem>();
}

GameItemPtr ItemsDatabase::getRandomItem(int world, int k) const {
    if (!itemsDB || !player) return nullptr;
    // The + 1 keeps k = 0 from turning the seed into 0.
    double seed = player->randSeed() * (k + 1);
    if (world == -1)
        world = nearestIndex(Random::random(seed), ObjectUtils::countProperties(itemsDB));
    const Value& w = itemsDB->get(worldKey(world));
    int value = nearestIndex(Random::random(seed), w["length"].toInt());
    return getItemByIndex(world, value);
}

}  // namespace zu

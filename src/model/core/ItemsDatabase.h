#pragma once

#include <memory>
#include <string>

#include "base/message/GameModel.h"
#include "model/core/GameItem.h"

namespace zu {

class IGamePlayer;

// The prototypes of the collectable items: one per world and kind, under
// itemsDB["w_<world>"]["i_<value>"], with the number of regular kinds of the
// world under "length". Callers clone a prototype before they use it.
class ItemsDatabase : public GameModel {
  public:
    static constexpr int ITEM_LIFE = 99;
    static constexpr int ITEM_COINS = 100;
    static constexpr int ITEM_HINT = 101;
    static constexpr int ITEM_KEY = 104;
    static constexpr int ITEM_BOMB = 105;
    static constexpr int CRAFTING_MATERIALS_START_INDEX = 200;
    static constexpr int CRAFTING_MATERIALS_COUNT = 11;
    // Regular kinds per world (values 0 to 5).
    static constexpr int REGULAR_ITEMS = 6;

    static std::shared_ptr<ItemsDatabase> getInstance();
    // Forgets the one registry (tests start from here).
    static void resetInstance();

    static std::string worldKey(int world) { return "w_" + std::to_string(world); }
    static std::string itemKey(int value) { return "i_" + std::to_string(value); }

    // Puts the world's six regular prototypes into itemsDB (replacing an
    // earlier entry). Throws when itemsDB has not been made yet.
    void load(int world);
    // The prototype, or null when the world or the kind has none.
    GameItemPtr getItemByIndex(int world, int value) const;
    // A prototype drawn from the player's seed; world -1 draws the world too.
    GameItemPtr getRandomItem(int world, int k) const;

    std::shared_ptr<IGamePlayer> player;
    // Null until the domino menu makes it.
    RecordPtr itemsDB;
};

}  // namespace zu

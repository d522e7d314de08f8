#pragma once

#include <memory>
#include <string>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"
#include "model/core/GameItem.h"

namespace zu {

// The stacks of the items collected in this run, in the table "inventory":
// "inventory" is the live list of stacks (item objects, never saved), and
// "inventorySave" a snapshot {id, count, price} per stack, newest stack
// first, which the save file takes. Every addition is also posted as
// "addItemToInventory" on the quest registry's hub.
class Inventory : public GameModel {
  public:
    static constexpr const char* TABLE = "inventory";
    static constexpr const char* KEY_INVENTORY = "inventory";
    static constexpr const char* KEY_SAVE = "inventorySave";

    static std::shared_ptr<Inventory> getInstance();
    // Forgets the one inventory (tests start from here).
    static void resetInstance();

    // Stacks the item onto a stack of the same kind and price, or starts a
    // stack with the item itself. Always true.
    bool add(const GameItemPtr& item);
    // Takes `count` of a kind from the newest matching stacks backwards
    // (price -1 matches any price). False, and nothing taken, when they
    // hold too few.
    bool take(int value, int count, double price = -1);
    bool hasItem(int value, int count) const;
    // The first stack of the kind (and of the price, unless it is -1).
    GameItemPtr getItem(int value, double price = -1) const;
    int getItemCount(int value) const;

    ListPtr inventory() const;
    ListPtr inventorySave() const;
    // Rewrites the snapshot from the live stacks, newest first.
    void saveInventory();
    // Restores stacks from the snapshot, as copies of the world-0 prototypes.
    void loadInventory();

    void dispose() override;

  private:
    void connect();
    static GameItemPtr stackAt(const List& stacks, size_t i);

    GameDataPtr table_;
};

}  // namespace zu

/*
 * Holds the collected items as live stacks and mirrors them in a snapshot of plain records. An
 * addition or a successful take changes the live list through the table and then rebuilds the
 * whole snapshot from it. Loading runs the other way and turns the records back into stacks copied
 * from item prototypes. It has to come before the first addition or take, because the rebuild
 * after either one would erase records that have not become stacks yet.
 */
#include "model/core/Inventory.h"

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "base/core/ValueJson.h"
#include "model/database/GameDatabase.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/Quests.h"

namespace zu {

namespace {
std::shared_ptr<Inventory>& instance() {
    static std::shared_ptr<Inventory> i;
    return i;
}
}  // namespace

std::shared_ptr<Inventory> Inventory::getInstance() {
    if (!instance()) {
        // The slot is filled before connect() runs, so a getInstance() call made while connecting
        // gets this same object.
        instance() = std::make_shared<Inventory>();
        instance()->connect();
    }
    return instance();
}

void Inventory::resetInstance() {
    if (instance()) instance()->dispose();
    instance().reset();
}

void Inventory::connect() {
    table_ = GameDatabase::getInstance()->createConnection(TABLE, *this);
    table_->setDefault(KEY_INVENTORY, list());
    // A snapshot already in the table is left as it is, since an empty list written over it would
    // lose the saved stacks. It stays a list of records until loadInventory() is called.
    if (table_->select(KEY_SAVE).isNull()) {
        Debug::log("No saved inventory, creating new");
        table_->update(KEY_SAVE, list());
    } else {
        Debug::log("Saved inventory detected, doing nothing");
    }
    table_->setStorageDef(KEY_SAVE, rec({{GameData::FLAG_SAVE, true}}));
}

// Null for an entry that is not a GameItem, which is why the loops below test the result before
// using it.
GameItemPtr Inventory::stackAt(const List& stacks, size_t i) {
    return stacks[i].asObjectOf<GameItem>();
}

ListPtr Inventory::inventory() const {
    Value v = table_->select(KEY_INVENTORY);
    // The fallback list is not attached to the table, so changes made to it are not stored.
    return v.isList() ? v.asList() : std::make_shared<List>();
}

ListPtr Inventory::inventorySave() const {
    Value v = table_->select(KEY_SAVE);
    return v.isList() ? v.asList() : nullptr;
}

bool Inventory::add(const GameItemPtr& item) {
    ListPtr stacks = inventory();
    for (size_t i = 0; i < stacks->size(); ++i) {
        GameItemPtr stack = stackAt(*stacks, i);
        if (!stack) continue;
        Debug::log(std::to_string(stack->val) + " vs " + std::to_string(item->val) + " - " +
                   numberToString(stack->price) + " vs " + numberToString(item->price));
        // Both kind and price must match exactly, so the same kind at two prices keeps two stacks.
        if (stack->val != item->val || stack->price != item->price) continue;
        stack->count += item->count;
        // The count has already changed in place; writing the same stack back at its index takes
        // the change through the table.
        table_->updateObject(KEY_INVENTORY, static_cast<double>(i), stack);
        Debug::log("Adding existing item to inventory id " + std::to_string(item->val) +
                   ": inventory count is " + std::to_string(stack->count));
        // The event carries the item passed in, with the count just added, not the merged stack
        // and its total.
        Quests::postEvent(GameEvent::ADD_ITEM_TO_INVENTORY, rec({{"item", item}}));
        saveInventory();
        return true;
    }
    Debug::log("Adding new item to inventory id " + std::to_string(item->val));
    table_->pushToArray(KEY_INVENTORY, item);
    Quests::postEvent(GameEvent::ADD_ITEM_TO_INVENTORY, rec({{"item", item}}));
    saveInventory();
    return true;
}

bool Inventory::take(int value, int count, double price) {
    ListPtr stacks = inventory();
    // A take that cannot be met must not use up what there is.
    int available = 0;
    for (size_t i = 0; i < stacks->size(); ++i) {
        GameItemPtr stack = stackAt(*stacks, i);
        if (stack && stack->val == value && (price == -1 || stack->price == price))
            available += stack->count;
    }
    if (available < count) return false;
    int left = count;
    // Going down from the end keeps the lower indices valid after a removal. With stacks of 3, 2
    // and 4, taking 5 removes the 4, leaves 1 to take and cuts the 2 to 1, so 3 and 1 remain.
    for (size_t i = stacks->size(); i-- > 0;) {
        GameItemPtr stack = stackAt(*stacks, i);
        if (!stack || stack->val != value) continue;
        if (price != -1 && stack->price != price) continue;
        // Strictly greater, so a stack that is used up exactly is removed below instead of staying
        // with a count of 0.
        if (stack->count > left) {
            stack->count -= left;
            table_->updateObject(KEY_INVENTORY, static_cast<double>(i), stack);
            saveInventory();
            return true;
        }
        left -= stack->count;
        table_->removeFromArray(KEY_INVENTORY, static_cast<int>(i));
        saveInventory();
        if (left <= 0) return true;
    }
    return false;
}

// The sum is tested only after a matching stack, so a count of 0 is still false when there is no
// stack of the kind.
bool Inventory::hasItem(int value, int count) const {
    int sum = 0;
    ListPtr stacks = inventory();
    for (size_t i = 0; i < stacks->size(); ++i) {
        GameItemPtr stack = stackAt(*stacks, i);
        if (!stack || stack->val != value) continue;
        sum += stack->count;
        if (sum >= count) return true;
    }
    return false;
}

// Returns the live stack, not a copy, so a change to its count or price changes the inventory.
GameItemPtr Inventory::getItem(int value, double price) const {
    ListPtr stacks = inventory();
    for (size_t i = 0; i < stacks->size(); ++i) {
        GameItemPtr stack = stackAt(*stacks, i);
        if (stack && stack->val == value && (price == -1 || stack->price == price)) return stack;
    }
    return nullptr;
}

int Inventory::getItemCount(int value) const {
    int sum = 0;
    ListPtr stacks = inventory();
    for (size_t i = 0; i < stacks->size(); ++i) {
        GameItemPtr stack = stackAt(*stacks, i);
        if (stack && stack->val == value) sum += stack->count;
    }
    return sum;
}

void Inventory::saveInventory() {
    ListPtr snapshot = inventorySave();
    if (!snapshot) {
        table_->update(KEY_SAVE, list());
        snapshot = inventorySave();
    }
    // The stored list is emptied and refilled in place, with no table update afterwards, so the
    // snapshot must be the table's own list and not a copy.
    snapshot->clear();
    ListPtr stacks = inventory();
    for (size_t i = stacks->size(); i-- > 0;) {
        GameItemPtr stack = stackAt(*stacks, i);
        if (!stack) continue;
        auto record = rec({{"id", stack->val}, {"count", stack->count}, {"price", stack->price}});
        Debug::log("Saving inventory:" + stringifyJson(record));
        snapshot->push_back(record);
    }
}

// World 0 must be in the items database first, or no prototype is found and the records are
// skipped. A skipped record stays in the snapshot only until the next saveInventory().
void Inventory::loadInventory() {
    ListPtr snapshot = inventorySave();
    if (!snapshot) return;
    ListPtr stacks = inventory();
    auto items = ItemsDatabase::getInstance();
    // The snapshot is newest first, so reading it from the end appends the oldest stack first and
    // restores the order that take() relies on.
    for (size_t i = snapshot->size(); i-- > 0;) {
        const Value& record = (*snapshot)[i];
        Debug::log("Loading inventory:" + stringifyJson(record));
        GameItemPtr prototype = items->getItemByIndex(0, record["id"].toInt());
        if (!prototype) {
            Debug::log("Inventory: no item " + record["id"].toString() + " to load, skipped");
            continue;
        }
        // A copy, so that the loaded count and price stay off the prototype
        // that the board clones from.
        GameItemPtr stack = prototype->clone();
        stack->count = record["count"].toInt();
        stack->price = record["price"].toNumber();
        stacks->push_back(stack);
    }
}

void Inventory::dispose() {
    GameDatabase::getInstance()->closeConnection(TABLE, *this);
}

}  // namespace zu

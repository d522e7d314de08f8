/*
 * Holds one table of values beside two records under the same keys, the defaults and the flags for
 * saving and bounds. A change made through update, inc, dec or the array and object calls is
 * stored first, then logged, then sent to the connected hubs, so a receiver that reads the table
 * back finds the new value. Setting defaults and loading send nothing;
 * triggerUpdatesOnNonDefaultValues announces such state afterwards. Hubs are held weakly, so a
 * connection keeps no hub alive.
 */
#include "model/database/GameData.h"

#include <algorithm>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/message/GameEvent.h"
#include "base/message/GameModelEventHub.h"
#include "base/utils/IntConv.h"
#include "base/utils/LogMask.h"

namespace zu {

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

const Value& flagOf(const Record& defs, const std::string& key, const char* flag) {
    const Value& flags = defs.get(key);
    if (!flags.isRecord()) {
        // Static because the caller gets a reference, which must outlive this call.
        static const Value none;
        return none;
    }
    return flags.asRecord()->get(flag);
}

}  // namespace

std::shared_ptr<GameData> GameData::create(std::string id,
                                           const std::shared_ptr<GameModelEventHub>& hub) {
    auto table = make<GameData>(std::move(id));
    if (hub) table->addModelConnection(hub);
    return table;
}

std::string GameData::shown(const std::string& key, const Value& value) const {
    return masksInLog(key) ? maskedForLog(value) : value.toString();
}

// A value already present, such as a loaded one, wins over the default. With 42 loaded and a
// default of 60, the table keeps 42 and remembers 60 for the comparison in toObject.
void GameData::setDefault(const std::string& key, const Value& value) {
    storageDefaults_.set(key, value);
    if (!hasValue(key)) storage_.set(key, value);
}

// The first flags given for a key stay; later calls only add missing ones. After {save: true}, a
// call with {save: false, max: 10} leaves save true and adds the max.
void GameData::setStorageDef(const std::string& key, const RecordPtr& flags) {
    Value* existingFlags = storageDefs_.find(key);
    if (!existingFlags || !existingFlags->isRecord()) {
        storageDefs_.set(key, flags ? flags : rec());
        return;
    }
    if (!flags) return;
    const RecordPtr& have = existingFlags->asRecord();
    for (const auto& [flag, value] : *flags) {
        if (have->has(flag)) {
            Debug::log(
                "Warning: Tried to override already existing storage def " + flag + " for " + key,
                Debug::LOG_LEVEL_VERBOSE);
        } else {
            have->set(flag, value);
        }
    }
}

bool GameData::hasValue(const std::string& key) const {
    // A stored null counts as no value, so updating a key to null makes it absent for existing()
    // and toObject as well.
    return !storage_.get(key).isNull();
}

Value GameData::select(const std::string& key) const {
    return storage_.get(key);
}

Value GameData::selectFromObject(const std::string& key, const Value& subKey) const {
    const Value& v = storage_.get(key);
    if (v.isRecord()) return v.asRecord()->get(subKey.toString());
    if (v.isList()) {
        // The range is checked on the double before the cast, so a negative or NaN index gives
        // null, and 1.9 reads element 1.
        double index = subKey.toNumber();
        if (index >= 0 && index < static_cast<double>(v.asList()->size()))
            return (*v.asList())[static_cast<size_t>(index)];
    }
    return {};
}

// Returns a reference into the storage so that callers can edit in place. Unlike update, which
// creates a key, the calls that go through here throw when it has no value.
Value& GameData::existing(const std::string& key) {
    Value* v = storage_.find(key);
    if (!v || v->isNull()) throw std::runtime_error("Storage " + key + " doesn't exist!");
    return *v;
}

// Stores the value as given; the min and max flags are applied only by inc and dec.
void GameData::update(const std::string& key, const Value& value) {
    storage_.set(key, value);
    Debug::log("[" + id_ + "] Set data '" + key + "' to value " + quoted(shown(key, value)));
    send(rec({{"id", SET_DATA}, {"name", key}, {"value", value}}));
}

void GameData::updateObject(const std::string& key, const Value& subKey, const Value& value) {
    Value& container = existing(key);
    if (container.isList()) {
        List& l = *container.asList();
        int32_t index = subKey.toInt();
        if (index < 0)
            throw std::runtime_error("Storage " + key + " has no index " + subKey.toString());
        // Writing past the end grows the list: index 4 in a list of two makes it five long, with
        // default values at 2 and 3.
        if (static_cast<size_t>(index) >= l.size()) l.resize(static_cast<size_t>(index) + 1);
        l[static_cast<size_t>(index)] = value;
    } else if (container.isRecord()) {
        container.asRecord()->set(subKey.toString(), value);
    } else {
        throw std::runtime_error("Storage " + key + " is neither a list nor a record");
    }
    Debug::log("[" + id_ + "] Set object / array data '" + key + "' key " +
               quoted(subKey.toString()) + " to value " + quoted(shown(key, value)));
    // The change carries the whole container as its value, and the key tells which element was
    // set.
    send(rec({{"id", SET_DATA}, {"name", key}, {"key", subKey}, {"value", container}}));
}

void GameData::pushToArray(const std::string& key, const Value& element) {
    Value& container = existing(key);
    container.asList()->push_back(element);
    Debug::log("[" + id_ + "] Push to array '" + key + "' value " + quoted(shown(key, element)));
    send(rec({{"id", PUSH_TO_ARRAY}, {"name", key}, {"value", element}}));
}

void GameData::removeFromArray(const std::string& key, int index) {
    Value& container = existing(key);
    List& l = *container.asList();
    if (index >= 0 && static_cast<size_t>(index) < l.size()) l.erase(l.begin() + index);
    Debug::log("[" + id_ + "] Delete from array '" + key + "' at index '" + std::to_string(index) +
               "'");
    // An index out of range removes nothing, yet the change is still logged and sent.
    send(rec({{"id", REMOVE_FROM_ARRAY}, {"name", key}, {"index", index}}));
}

// The max is applied before the min, so the min wins if the two cross: with max 5 and min 10, a 7
// becomes 5 and then 10.
void GameData::applyBounds(const std::string& key, double& value) const {
    if (!storageDefs_.get(key).isRecord()) return;
    const Value& max = flagOf(storageDefs_, key, FLAG_MAX);
    if (!max.isNull() && value > max.toNumber()) value = max.toNumber();
    const Value& min = flagOf(storageDefs_, key, FLAG_MIN);
    if (!min.isNull() && value < min.toNumber()) value = min.toNumber();
}

void GameData::inc(const std::string& key, double amount) {
    // A missing key counts from 0 here, whereas dec throws. The old value is copied before the
    // write because the change reports it: 95 plus 10 under a max of 100 sends value 100 and
    // oldValue 95.
    Value old = hasValue(key) ? select(key) : Value(0);
    double value = old.toNumber() + amount;
    applyBounds(key, value);
    storage_.set(key, value);
    Debug::log("[" + id_ + "] Inc data '" + key + "' to value '" + numberToString(value) +
               "' by +" + numberToString(amount));
    send(rec({{"id", SET_DATA}, {"name", key}, {"value", value}, {"oldValue", old}}));
}

void GameData::dec(const std::string& key, double amount) {
    Value old = existing(key);
    double value = old.toNumber() - amount;
    applyBounds(key, value);
    storage_.set(key, value);
    Debug::log("[" + id_ + "] Dec data '" + key + "' to value '" + numberToString(value) +
               "' by -" + numberToString(amount));
    send(rec({{"id", SET_DATA}, {"name", key}, {"value", value}, {"oldValue", old}}));
}

void GameData::setDefaultInObject(const std::string& key, const std::string& subKey,
                                  const Value& value) {
    const Value& current = storage_.get(key);
    if (current.isRecord() && !current.asRecord()->has(subKey)) {
        current.asRecord()->set(subKey, value);
        const Value& def = storageDefaults_.get(key);
        // The stored default gets the same entry, so that the addition alone does not make the key
        // differ from its default and be saved.
        if (def.isRecord()) def.asRecord()->set(subKey, value);
        Debug::log("[" + id_ + "] Set data default for '" + key + "' key '" + subKey +
                   "' to value " + quoted(shown(key, value)));
    } else {
        Debug::log("[" + id_ + "] Can't set data default for '" + key + "' key '" + subKey +
                   "'  to value " + quoted(shown(key, value)) + ", data already exists.");
    }
}

// Collects the non-null values flagged for saving that differ from their default; a flagged key
// without a default is included whatever it holds. Returns null, not an empty record, when nothing
// qualifies.
RecordPtr GameData::toObject() const {
    RecordPtr out;
    for (const auto& [key, value] : storage_) {
        if (value.isNull()) continue;
        if (!flagOf(storageDefs_, key, FLAG_SAVE).toBool()) continue;
        if (storageDefaults_.has(key)) {
            const Value& def = storageDefaults_.get(key);
            bool same = looseEquals(def, value);
            Debug::log("Compare default: " + shown(key, def) + " vs " + shown(key, value) + ": " +
                           (same ? "true" : "false"),
                       Debug::LOG_LEVEL_VERBOSE);
            if (same) continue;
        }
        Debug::log("Preparing to save data (" + id_ + ") '" + key + "': " + shown(key, value),
                   Debug::LOG_LEVEL_VERBOSE);
        if (!out) out = rec();
        out->set(key, value);
    }
    return out;
}

void GameData::fromObject(const Record& loaded) {
    for (const auto& [key, value] : loaded) {
        storage_.set(key, value);
        // Replaces the key's flags with save alone. Bounds set before loading are dropped; those
        // set afterwards are merged in by setStorageDef.
        storageDefs_.set(key, rec({{FLAG_SAVE, true}}));
    }
}

void GameData::triggerUpdatesOnNonDefaultValues() {
    // Collected first: a receiver may change the table while it hears one.
    std::vector<std::pair<std::string, Value>> changed;
    for (const auto& [key, value] : storage_) {
        // Keys that have no flag record are not announced, even when their value differs from the
        // default.
        if (value.isNull() || !storageDefs_.get(key).isRecord()) continue;
        if (storageDefaults_.has(key) && looseEquals(storageDefaults_.get(key), value)) continue;
        changed.emplace_back(key, value);
    }
    for (const auto& [key, value] : changed)
        send(rec({{"id", SET_DATA}, {"name", key}, {"value", value}}));
}

void GameData::send(const RecordPtr& change) {
    // Delivery walks a snapshot, so a receiver may connect, disconnect or
    // dispose models while it hears the change.
    std::vector<std::shared_ptr<GameModelEventHub>> live;
    live.reserve(hubs_.size());
    for (const auto& weak : hubs_)
        if (auto hub = weak.lock()) live.push_back(std::move(hub));
    for (const auto& hub : live) {
        // Checked again for each hub, because an earlier receiver may have disconnected it during
        // this same send; the strong pointers in the snapshot keep it alive until then.
        if (!hubConnected(*hub)) continue;
        GameEvent event(GameEvent::MODEL_MESSAGE, change);
        hub->dispatchEvent(event);
    }
}

void GameData::prune() {
    std::erase_if(hubs_, [](const auto& weak) { return weak.expired(); });
}

bool GameData::addModelConnection(const std::shared_ptr<GameModelEventHub>& hub) {
    // Returns false for a null hub or one already connected, so a hub hears each change once. Hubs
    // are matched by id.
    if (!hub || hubConnected(*hub)) return false;
    // Expired entries are cleared out whenever the list is about to change, which keeps it from
    // growing with dead hubs.
    prune();
    hubs_.push_back(hub);
    return true;
}

bool GameData::removeModelConnection(const GameModelEventHub& hub) {
    prune();
    auto it = std::find_if(hubs_.begin(), hubs_.end(), [&](const auto& weak) {
        auto h = weak.lock();
        return h && h->id() == hub.id();
    });
    if (it == hubs_.end()) return false;
    hubs_.erase(it);
    return true;
}

bool GameData::hubConnected(const GameModelEventHub& hub) const {
    return std::any_of(hubs_.begin(), hubs_.end(), [&](const auto& weak) {
        auto h = weak.lock();
        return h && h->id() == hub.id();
    });
}

void GameData::closeConnections() {
    // Also ends a delivery in progress: the hubs left in its snapshot no longer count as
    // connected.
    hubs_.clear();
}

int GameData::getNumConnections() const {
    return static_cast<int>(std::count_if(hubs_.begin(), hubs_.end(),
                                          [](const auto& weak) { return !weak.expired(); }));
}

void GameData::dispose() {
    closeConnections();
}

}  // namespace zu

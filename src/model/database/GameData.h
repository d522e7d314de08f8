#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/core/Object.h"
#include "base/core/Value.h"

namespace zu {

class GameModelEventHub;

// One named key-value table of the game database. Models connect their data
// hubs to it, and every change made through its operations reaches each
// connected hub, in the order of connection, as a MODEL_MESSAGE whose result
// is the change record ({id, name, value|key|oldValue|index}).
//
// Hubs are held weakly: a model that is destroyed without closing its
// connection simply stops receiving.
class GameData : public Object {
  public:
    // Flags of a key in storageDefs().
    static constexpr const char* FLAG_SAVE = "save";
    static constexpr const char* FLAG_MIN = "min";
    static constexpr const char* FLAG_MAX = "max";

    // Change record ids.
    static constexpr const char* SET_DATA = "setData";
    static constexpr const char* PUSH_TO_ARRAY = "pushToArray";
    static constexpr const char* REMOVE_FROM_ARRAY = "removeFromArray";

    // A table named `id`, with `hub` as its first connection when given.
    static std::shared_ptr<GameData> create(
        std::string id, const std::shared_ptr<GameModelEventHub>& hub = nullptr);
    explicit GameData(std::string id) : id_(std::move(id)) {}

    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }

    // The default becomes `value`; the key takes it only when it has no value
    // yet, so a loaded or earlier value stays. Lists and records are held, not
    // copied: until replaced, the value is the default object itself.
    void setDefault(const std::string& key, const Value& value);
    // A key without flags takes `flags` itself; otherwise only the flags it
    // lacks are copied in.
    void setStorageDef(const std::string& key, const RecordPtr& flags);

    // Null when the key has no value.
    Value select(const std::string& key) const;
    // An entry of a record or list value; null when there is none.
    Value selectFromObject(const std::string& key, const Value& subKey) const;
    bool hasValue(const std::string& key) const;

    // Stores the value as it is (no bounds) and sends "setData".
    void update(const std::string& key, const Value& value);
    // Sets one entry of an existing list or record value in place and sends
    // "setData" with `key`. Throws when the key has no value.
    void updateObject(const std::string& key, const Value& subKey, const Value& value);
    // Appends to an existing list value. Throws when the key has no value.
    void pushToArray(const std::string& key, const Value& element);
    // Removes the element at `index` of an existing list value. Throws when
    // the key has no value.
    void removeFromArray(const std::string& key, int index);
    // Adds (a key without value starts at 0), applies min/max, sends "setData"
    // with `oldValue`.
    void inc(const std::string& key, double amount);
    // Subtracts, applies min/max, sends "setData" with `oldValue`. Throws when
    // the key has no value.
    void dec(const std::string& key, double amount);
    void setDefaultInObject(const std::string& key, const std::string& subKey, const Value& value);

    // The keys the save file takes (flagged `save` and not loosely equal to
    // their default), or null when there are none.
    RecordPtr toObject() const;
    // Takes loaded keys: each value replaces the current one and its flags
    // become {save: true}. Defaults stay and no change is sent.
    void fromObject(const Record& loaded);
    // Sends "setData" for every flagged key whose value differs from its
    // default (or that has none).
    void triggerUpdatesOnNonDefaultValues();

    bool addModelConnection(const std::shared_ptr<GameModelEventHub>& hub);
    bool removeModelConnection(const GameModelEventHub& hub);
    bool hubConnected(const GameModelEventHub& hub) const;
    void closeConnections();
    int getNumConnections() const;
    // Disconnects every hub; the values stay.
    void dispose();

    // The key holds a secret (a token, or the id of a device or a player):
    // the table's log lines show only whether it is set. Kept apart from the
    // storage flags, which a load replaces.
    void maskInLog(const std::string& key) { maskedInLog_.insert(key); }
    bool masksInLog(const std::string& key) const { return maskedInLog_.count(key) > 0; }

    const Record& storage() const { return storage_; }
    const Record& storageDefaults() const { return storageDefaults_; }
    const Record& storageDefs() const { return storageDefs_; }

    std::string className() const override { return "GameData"; }

  private:
    // The value as the table's log lines show it.
    std::string shown(const std::string& key, const Value& value) const;
    void send(const RecordPtr& change);
    Value& existing(const std::string& key);
    void applyBounds(const std::string& key, double& value) const;
    void prune();

    std::string id_;
    Record storage_;
    Record storageDefaults_;
    Record storageDefs_;
    std::vector<std::weak_ptr<GameModelEventHub>> hubs_;
    std::set<std::string> maskedInLog_;
};

using GameDataPtr = std::shared_ptr<GameData>;

}  // namespace zu

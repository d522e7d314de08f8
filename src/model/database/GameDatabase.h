#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/Object.h"
#include "base/core/Value.h"
#include "model/database/GameData.h"

namespace zu {

class GameModel;
class GameModelEventHub;

// The game's shared and persistent state: named tables, in the order they
// were made. Models never share state by holding each other; they connect to
// a table by name and hear its changes on their data hubs. The database also
// owns the save file and its cloud copy.
class GameDatabase : public Object {
  public:
    static constexpr const char* SAVE_FILE = "save_v1_0.json";
    static constexpr const char* SAVE_VERSION = "1.0.4";
    // The copy of a save file beside it ("save_v1_0.backup.json"), written
    // after the save itself: whichever of the two a crash or a torn write
    // damages, the other holds the last or the one before.
    static std::string backupOf(const std::string& file);
    // The cloud database's node for user copies.
    static constexpr const char* CLOUD_NODE = "users";

    // The one database, made on first use.
    static std::shared_ptr<GameDatabase> getInstance();
    // Replaces the one database by an empty one (tests start from here).
    // Whoever still holds the old one keeps it; nothing moves across.
    static std::shared_ptr<GameDatabase> resetInstance();

    // Connects the model's data hub to the named table, making the table if
    // there is none. Connecting twice leaves one connection.
    GameDataPtr createConnection(const std::string& name, GameModel& model);
    GameDataPtr createConnection(const std::string& name,
                                 const std::shared_ptr<GameModelEventHub>& dataHub);
    // False when there is no such table; otherwise disconnects the hub if it
    // is connected and gives true.
    bool closeConnection(const std::string& name, GameModel& model);
    bool closeConnection(const std::string& name, const GameModelEventHub& dataHub);

    GameDataPtr getData(const std::string& name) const;
    bool dataExists(const std::string& name) const;
    const std::vector<GameDataPtr>& tables() const { return tables_; }

    // Writes the save file (atomically: a failed write keeps the previous
    // file), then its copy, and, when firebaseToo, the cloud copy. Failures
    // are logged and swallowed; false when the save file was not written
    // (the cloud copy completes later and does not count).
    bool save(bool firebaseToo = true);
    // Reads and applies the save file, then calls the callback once, before
    // returning. A file that is there but cannot be read or parsed, or that
    // is not a save object, is kept aside under a dated name (or, when even
    // that fails, never written over in this run). When the file is missing
    // or kept aside, the copy beside it is loaded in its place if that is a
    // good save; otherwise the game goes on with what is in memory and what
    // of a wrongly shaped save can be used.
    void load(const std::function<void()>& callback, const std::string& file = SAVE_FILE);
    // Replaces the state in memory by the cloud copy when that copy is newer
    // than the local save. Exactly one of the callbacks runs.
    void loadFromFirebase(std::function<void()> onSuccess, std::function<void()> onFail);

    // The save object as save() writes it, at the given time.
    RecordPtr buildSaveObject(double timeMs) const;
    // Applies a save object's "tables" (what load and loadFromFirebase do
    // with what they read). Throws on a failure; what was applied stays.
    void applySaveObject(const Value& saveObject);

    // The quest registry's part of a load: its current achievements are reset
    // before the tables are applied and reloaded from them after.
    void setQuestHooks(std::function<void()> resetQuests,
                       std::function<void()> loadAchievementsFromStorage);

    // Disconnects every hub of every table and forgets the tables.
    void dispose();
    // Logs each table with its number of connected models.
    void listConnections() const;

    std::string className() const override { return "GameDatabase"; }

  private:
    GameDataPtr findOrAppend(const std::string& name);
    void keepAside(const std::string& file);
    // The copy of the save file when it is a save object, else null.
    Value readBackup(const std::string& file) const;
    // A save object as JSON for a log line, with the secrets of its tables
    // masked as the tables mask them.
    std::string shownInLog(const Value& saveObject) const;

    std::vector<GameDataPtr> tables_;
    // A save file that could not be read and could not be moved aside either.
    std::string keepLocalSave_;
    std::function<void()> resetQuests_;
    std::function<void()> loadAchievements_;
};

}  // namespace zu

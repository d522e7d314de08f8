#include "model/database/GameDatabase.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/message/GameModel.h"
#include "base/time/Clock.h"
#include "services/wrappers/ZuFirebaseDatabase.h"

namespace zu {

namespace {

std::shared_ptr<GameDatabase>& instanceSlot() {
    static std::shared_ptr<GameDatabase> db;
    return db;
}

// "20261231-003700" for the given UTC time.
std::string dateStamp(double ms) {
    std::time_t seconds = static_cast<std::time_t>(std::floor(ms / 1000.0));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

const char* LOAD_FAILED = "Couldn't load JSON save: ";

// A cloud copy refused at once and one that fails later are the same fault
// to the player, and read the same in the log.
void logCloudSaveFailure(const std::string& message) {
    Debug::log("Couldn't save JSON to Firebase: " + message);
}

// The save file's text, or none when there is no file; throws when it is
// there but cannot be read.
std::optional<std::string> readSaveText(const std::string& file) {
    if (!Storage::exists(file)) return std::nullopt;
    std::optional<std::string> text = Storage::read(file);
    if (!text) throw std::runtime_error("could not read " + file);
    return text;
}

}  // namespace

std::shared_ptr<GameDatabase> GameDatabase::getInstance() {
    auto& db = instanceSlot();
    if (!db) db = make<GameDatabase>();
    return db;
}

std::shared_ptr<GameDatabase> GameDatabase::resetInstance() {
    instanceSlot() = make<GameDatabase>();
    return instanceSlot();
}

GameDataPtr GameDatabase::createConnection(const std::string& name, GameModel& model) {
    return createConnection(name, model.dataHub());
}

bool GameDatabase::closeConnection(const std::string& name, GameModel& model) {
    return closeConnection(name, *model.dataHub());
}

GameDataPtr GameDatabase::createConnection(const std::string& name,
                                           const std::shared_ptr<GameModelEventHub>& dataHub) {
    if (GameDataPtr table = getData(name)) {
        if (!table->addModelConnection(dataHub)) {
            Debug::log("Connection already exists for '" + name + "' --> " +
                       std::to_string(dataHub->id()) + ", doing nothing");
        }
        return table;
    }
    GameDataPtr table = GameData::create(name, dataHub);
    tables_.push_back(table);
    return table;
}

bool GameDatabase::closeConnection(const std::string& name, const GameModelEventHub& dataHub) {
    GameDataPtr table = getData(name);
    if (!table) return false;
    table->removeModelConnection(dataHub);
    return true;
}

GameDataPtr GameDatabase::getData(const std::string& name) const {
    for (const auto& table : tables_)
        if (table->id() == name) return table;
    return nullptr;
}

bool GameDatabase::dataExists(const std::string& name) const {
    return getData(name) != nullptr;
}

GameDataPtr GameDatabase::findOrAppend(const std::string& name) {
    if (GameDataPtr table = getData(name)) return table;
    GameDataPtr table = GameData::create(name);
    tables_.push_back(table);
    return table;
}

RecordPtr GameDatabase::buildSaveObject(double timeMs) const {
    RecordPtr saved = rec();
    for (const auto& table : tables_)
        if (RecordPtr keys = table->toObject()) saved->set(table->id(), keys);
    return rec({{"tables", saved}, {"time", timeMs}, {"version", SAVE_VERSION}});
}

void GameDatabase::save(bool firebaseToo) {
    Debug::log("Saving database to JSON");
    RecordPtr saveObject = buildSaveObject(WallClock::current().nowMs());

    Debug::log("Saving local");
    try {
        // Storage replaces the file through a flushed temporary file, so a
        // write that fails midway leaves the previous save as it was.
        if (!Storage::write(SAVE_FILE, stringifyJson(saveObject)))
            throw std::runtime_error(std::string("could not write ") + SAVE_FILE);
    } catch (const std::exception& e) {
        Debug::log(std::string("Couldn't save JSON to file: ") + e.what());
    }

    Debug::log("Saving remote");
    if (!firebaseToo) return;
    try {
        ZuFirebaseDatabase::instance()->saveUser(CLOUD_NODE, saveObject, logCloudSaveFailure);
    } catch (const std::exception& e) {
        logCloudSaveFailure(e.what());
    }
}

void GameDatabase::applySaveObject(const Value& saveObject) {
    if (resetQuests_) resetQuests_();
    const Value& saved = saveObject["tables"];
    if (saved.isRecord()) {
        for (const auto& [name, keys] : *saved.asRecord())
            if (keys.isRecord()) findOrAppend(name)->fromObject(*keys.asRecord());
    }
    if (loadAchievements_) loadAchievements_();
}

void GameDatabase::keepAside(const std::string& file) {
    // Dated, and numbered when that name is taken, so that no earlier copy is
    // ever overwritten.
    std::string stem = file;
    std::string ext;
    if (auto dot = file.rfind('.'); dot != std::string::npos && dot > 0) {
        stem = file.substr(0, dot);
        ext = file.substr(dot);
    }
    std::string base = stem + ".unreadable-" + dateStamp(WallClock::current().nowMs());
    std::string aside = base + ext;
    for (int n = 2; Storage::exists(aside); ++n) aside = base + "-" + std::to_string(n) + ext;
    if (Storage::rename(file, aside)) {
        Debug::log("Kept the unreadable save as " + aside);
    } else {
        Debug::log("Couldn't keep the unreadable save " + file + " aside");
    }
}

void GameDatabase::load(const std::function<void()>& callback, const std::string& file) {
    Debug::log("Loading gamedata from JSON");
    try {
        if (std::optional<std::string> text = readSaveText(file)) {
            Value saveObject;
            try {
                saveObject = parseJson(*text);
            } catch (const std::exception&) {
                // Keep the player's data for a later look instead of letting
                // the next save replace it; the game starts on defaults.
                keepAside(file);
                throw;
            }
            if (!saveObject.isNull()) applySaveObject(saveObject);
        }
    } catch (const std::exception& e) {
        Debug::log(LOAD_FAILED + std::string(e.what()));
    }
    if (callback) callback();
}

void GameDatabase::loadFromFirebase(std::function<void()> onSuccess, std::function<void()> onFail) {
    // Unlike load, a local file that cannot be read is the caller's problem.
    Value local;
    double localTime = 0;
    if (std::optional<std::string> text = readSaveText(SAVE_FILE)) {
        local = parseJson(*text);
        localTime = local["time"].toNumber();
    }

    Debug::log("Loading remote timestamp");
    std::weak_ptr<GameDatabase> weak = weakAs<GameDatabase>();
    // A read the cloud fails (already logged) ends the restore as failed.
    auto cloudFailed = [weak, onFail](const std::string&) {
        if (weak.lock() && onFail) onFail();
    };
    auto onRemote = [weak, local, onSuccess, onFail](const Value& remote) {
        auto self = weak.lock();
        if (!self) return;
        if (remote.isNull()) {
            if (onFail) onFail();
            return;
        }
        Debug::log("Local JSON: " + stringifyJson(local));
        Debug::log("Loaded remote JSON savegame: " + stringifyJson(remote));
        try {
            self->applySaveObject(remote);
        } catch (const std::exception& e) {
            Debug::log(LOAD_FAILED + std::string(e.what()));
            if (onFail) onFail();
            return;
        }
        if (onSuccess) onSuccess();
    };
    auto onTime = [weak, localTime, onRemote, onFail, cloudFailed](const Value& time) {
        if (!weak.lock()) return;
        double remoteTime = time.toNumber();
        Debug::log("Remote timestamp loaded: " + time.toString());
        if (!(remoteTime > 0)) {
            if (onFail) onFail();
            return;
        }
        Debug::log("Local save timestamp: " + numberToString(localTime));
        if (!(remoteTime > localTime)) {
            if (onFail) onFail();
            return;
        }
        Debug::log("Using remote save JSON, remoteSaveTime: " + numberToString(remoteTime) +
                   " > localSaveTime: " + numberToString(localTime));
        try {
            ZuFirebaseDatabase::instance()->loadUser(CLOUD_NODE, onRemote, cloudFailed);
        } catch (const std::exception& e) {
            Debug::log(e.what());
            if (onFail) onFail();
        }
    };
    try {
        ZuFirebaseDatabase::instance()->loadTime(onTime, cloudFailed);
    } catch (const std::exception& e) {
        Debug::log(e.what());
        if (onFail) onFail();
    }
}

void GameDatabase::setQuestHooks(std::function<void()> resetQuests,
                                 std::function<void()> loadAchievementsFromStorage) {
    resetQuests_ = std::move(resetQuests);
    loadAchievements_ = std::move(loadAchievementsFromStorage);
}

void GameDatabase::dispose() {
    Debug::log("Disposing database");
    for (const auto& table : tables_) table->closeConnections();
    tables_.clear();
}

void GameDatabase::listConnections() const {
    const std::string rule(45, '-');
    Debug::log("Listing database connections (data --> models)");
    Debug::log(rule);
    int total = 0;
    for (const auto& table : tables_) {
        int n = table->getNumConnections();
        total += n;
        Debug::log("'" + table->id() + "': " + std::to_string(n) + " model connection(s)");
    }
    Debug::log(rule);
    Debug::log(std::to_string(total) + " connections total.");
}

}  // namespace zu

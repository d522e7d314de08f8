#include "model/database/GameDatabase.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/message/GameModel.h"
#include "base/time/Clock.h"
#include "base/utils/LogMask.h"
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

// "save_v1_0.json" as "save_v1_0" and ".json".
std::pair<std::string, std::string> splitExtension(const std::string& file) {
    if (auto dot = file.rfind('.'); dot != std::string::npos && dot > 0)
        return {file.substr(0, dot), file.substr(dot)};
    return {file, ""};
}

// A cloud copy refused at once and one that fails later are the same fault
// to the player, and read the same in the log.
void logCloudSaveFailure(const std::string& message) {
    Debug::log("Couldn't save JSON to Firebase: " + message);
}

// The save file's text, or none when there is no file; throws when it is
// there but cannot be read.
std::optional<std::string> readSaveText(const std::string& file) {
    Storage::FileText read = Storage::readEntry(file);
    if (read.status == Storage::FileText::Status::Missing) return std::nullopt;
    if (!read.ok()) throw std::runtime_error("could not read " + file + ": " + read.error);
    return std::move(read.text);
}

// What is wrong with the shape of a parsed save, or "" when it is a save
// object. A wrong shape is the player's data under a name we do not look
// for: it is worth keeping, not replacing.
std::string saveShapeFault(const Value& saveObject) {
    if (!saveObject.isRecord()) return "the save is not a JSON object";
    const Value& tables = saveObject["tables"];
    if (!tables.isRecord()) return "the save has no \"tables\" object";
    for (const auto& [name, keys] : *tables.asRecord()) {
        if (!keys.isRecord()) return "the saved table '" + name + "' is not an object";
    }
    return "";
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

bool GameDatabase::save(bool firebaseToo) {
    Debug::log("Saving database to JSON");
    RecordPtr saveObject = buildSaveObject(WallClock::current().nowMs());

    Debug::log("Saving local");
    bool written = false;
    try {
        if (keepLocalSave_ == SAVE_FILE)
            throw std::runtime_error(keepLocalSave_ + " could not be read and is kept as it is");
        // Storage replaces the file through a flushed temporary file, so a
        // write that fails midway leaves the previous save as it was.
        const std::string text = stringifyJson(saveObject);
        if (!Storage::write(SAVE_FILE, text))
            throw std::runtime_error(std::string("could not write ") + SAVE_FILE);
        written = true;
        // Only after the save is whole: until then the copy holds the last
        // one, for a save file the disk loses or tears in spite of the rename.
        if (!Storage::write(backupOf(SAVE_FILE), text))
            Debug::log("Couldn't save the copy " + backupOf(SAVE_FILE));
    } catch (const std::exception& e) {
        Debug::log(std::string("Couldn't save JSON to file: ") + e.what());
    }

    Debug::log("Saving remote");
    if (!firebaseToo) return written;
    try {
        ZuFirebaseDatabase::instance()->saveUser(CLOUD_NODE, saveObject, logCloudSaveFailure);
    } catch (const std::exception& e) {
        logCloudSaveFailure(e.what());
    }
    return written;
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

std::string GameDatabase::backupOf(const std::string& file) {
    auto [stem, ext] = splitExtension(file);
    return stem + ".backup" + ext;
}

void GameDatabase::keepAside(const std::string& file) {
    // Dated, and numbered when that name is taken, so that no earlier copy is
    // ever overwritten.
    auto [stem, ext] = splitExtension(file);
    std::string base = stem + ".unreadable-" + dateStamp(WallClock::current().nowMs());
    std::string aside = base + ext;
    for (int n = 2; Storage::exists(aside); ++n) aside = base + "-" + std::to_string(n) + ext;
    if (Storage::rename(file, aside)) {
        Debug::log("Kept the unreadable save as " + aside);
    } else {
        // It stays where it is, and this run does not write over it.
        keepLocalSave_ = file;
        Debug::log("Couldn't keep the unreadable save " + file +
                   " aside; it is left in place and not saved over");
    }
}

void GameDatabase::load(const std::function<void()>& callback, const std::string& file) {
    Debug::log("Loading gamedata from JSON");
    try {
        Value saveObject;
        std::string fault;
        try {
            if (std::optional<std::string> text = readSaveText(file)) saveObject = parseJson(*text);
            if (!saveObject.isNull()) fault = saveShapeFault(saveObject);
        } catch (const std::exception& e) {
            fault = e.what();
        }
        if (!fault.empty()) {
            // A save that is there but cannot be read, parsed or used is
            // still the player's data: it is kept for a later look instead
            // of letting the next save replace it.
            Debug::log(LOAD_FAILED + fault);
            keepAside(file);
        }
        // The game starts on the copy when that is a good save, so that the
        // next save does not replace a good copy with defaults; else on what
        // of a wrongly shaped save can be used.
        if (saveObject.isNull() || !fault.empty()) {
            if (Value backup = readBackup(file); !backup.isNull()) saveObject = std::move(backup);
        }
        if (!saveObject.isNull()) applySaveObject(saveObject);
    } catch (const std::exception& e) {
        Debug::log(LOAD_FAILED + std::string(e.what()));
    }
    if (callback) callback();
}

Value GameDatabase::readBackup(const std::string& file) const {
    const std::string backup = backupOf(file);
    try {
        std::optional<std::string> text = readSaveText(backup);
        if (!text) return {};
        Value saveObject = parseJson(*text);
        if (std::string fault = saveShapeFault(saveObject); !fault.empty())
            throw std::runtime_error(fault);
        Debug::log("Loading the save's copy " + backup);
        return saveObject;
    } catch (const std::exception& e) {
        // Only a copy: the next save writes it again.
        Debug::log("Couldn't load the save's copy " + backup + ": " + e.what());
        return {};
    }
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
        Debug::log("Local JSON: " + self->shownInLog(local));
        Debug::log("Loaded remote JSON savegame: " + self->shownInLog(remote));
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
        // No time is a user without a cloud copy; anything but a number is a
        // reply the restore cannot trust.
        if (!time.isNull() && !time.isNumber())
            Debug::log(LOAD_FAILED + std::string("unreadable remote timestamp"));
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

std::string GameDatabase::shownInLog(const Value& saveObject) const {
    const Value& saved = saveObject["tables"];
    if (!saved.isRecord()) return stringifyJson(saveObject);
    RecordPtr tables = rec();
    for (const auto& [name, keys] : *saved.asRecord()) {
        GameDataPtr table = getData(name);
        if (!table || !keys.isRecord()) {
            tables->set(name, keys);
            continue;
        }
        RecordPtr shown = rec();
        for (const auto& [key, value] : *keys.asRecord())
            shown->set(key, table->masksInLog(key) ? Value(maskedForLog(value)) : value);
        tables->set(name, shown);
    }
    auto copy = std::make_shared<Record>(*saveObject.asRecord());
    copy->set("tables", tables);
    return stringifyJson(copy);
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

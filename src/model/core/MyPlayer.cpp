/*
 * Adds this game's own keys to the player table and reads and writes them through typed accessors,
 * so the table holds the state and the object keeps no copies. Map progress is kept per world and
 * follows the selected world, which must be set before progress is read or moved. Scores collect
 * in one record that can be sent to the cloud by itself. A small observer model connects to the
 * same table.
 */
#include "model/core/MyPlayer.h"

#include <cmath>
#include <limits>

#include "base/core/Debug.h"
#include "model/database/GameDatabase.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"

namespace zu {

namespace {

// Where the scores sit inside the user's node.
const char* SCORES_PATH = "/tables/player/scores";

std::shared_ptr<MyPlayer>& instanceSlot() {
    static std::shared_ptr<MyPlayer> player;
    return player;
}

}  // namespace

std::shared_ptr<MyPlayer> MyPlayer::getInstance() {
    auto& player = instanceSlot();
    if (!player) player = make<MyPlayer>();
    return player;
}

std::shared_ptr<MyPlayer> MyPlayer::resetInstance() {
    // The new player is built before the old one is released, and code that still holds the old
    // pointer goes on using the old player.
    instanceSlot() = make<MyPlayer>();
    return instanceSlot();
}

void MyPlayer::destroyInstance() {
    instanceSlot().reset();
}

MyPlayer::MyPlayer() {
    declare(player_, "GP_name", "", saveFlag());
    declare(player_, "GP_id", "", saveFlag());
    declare(player_, "GP_iconURL", "", saveFlag());
    declare(player_, "OneSignal_id", "", saveFlag());
    // The push service reaches the device by this id, and the game-services
    // id names the player: neither belongs in the log.
    player_->maskInLog("GP_id");
    player_->maskInLog("OneSignal_id");
    // Lives, maxLives, selectedWorld and hints are declared without a save flag, unlike time and
    // the identity keys.
    declare(player_, "lives", 1, rec({{GameData::FLAG_MIN, 0}}));
    declare(player_, "time", 0, rec({{GameData::FLAG_MIN, 0}, {GameData::FLAG_SAVE, true}}));
    declare(player_, "maxLives", 1);
    player_->setStorageDef("hintsUsed", saveFlag());
    // One slot per world, indexed by selectedWorld, so worlds 0 to 2 have progress. Lists already
    // in the table are kept.
    if (!player_->hasValue("maxGroupIndex")) set("maxGroupIndex", list({0, 0, 0}));
    if (!player_->hasValue("maxElementIndex")) set("maxElementIndex", list({0, 0, 0}));
    player_->setStorageDef("scores", saveFlag());
    if (!player_->hasValue("scores")) set("scores", rec());
    declare(player_, "livesDialog", 0, saveFlag());
    declare(player_, "selectedWorld", 0);
    declare(player_, "hints", 3);
}

std::string MyPlayer::GP_name() const {
    return get("GP_name").toString();
}
void MyPlayer::setGP_name(const std::string& name) {
    set("GP_name", name);
}
std::string MyPlayer::GP_id() const {
    return get("GP_id").toString();
}
void MyPlayer::setGP_id(const std::string& id) {
    set("GP_id", id);
}
std::string MyPlayer::GP_iconURL() const {
    return get("GP_iconURL").toString();
}
void MyPlayer::setGP_iconURL(const std::string& url) {
    set("GP_iconURL", url);
}
std::string MyPlayer::OneSignal_id() const {
    return get("OneSignal_id").toString();
}
void MyPlayer::setOneSignal_id(const std::string& id) {
    set("OneSignal_id", id);
}

int32_t MyPlayer::lives() const {
    return get("lives").toInt();
}
// With maxLives at 1, setting 3 stores 1, so a higher limit must be set before the lives that need
// it.
void MyPlayer::setLives(int32_t lives) {
    set("lives", lives > maxLives() ? maxLives() : lives);
}
// Writes the key directly to get past the limit in setLives(). The extra life lasts until the next
// setLives(), which lowers the value to maxLives again.
void MyPlayer::forceIncLives() {
    set("lives", lives() + 1);
}
int32_t MyPlayer::maxLives() const {
    return get("maxLives").toInt();
}
void MyPlayer::setMaxLives(int32_t maxLives) {
    set("maxLives", maxLives);
}
int32_t MyPlayer::hints() const {
    return get("hints").toInt();
}
void MyPlayer::setHints(int32_t hints) {
    set("hints", hints);
}
int32_t MyPlayer::hintsUsed() const {
    return get("hintsUsed").toInt();
}
void MyPlayer::setHintsUsed(int32_t used) {
    set("hintsUsed", used);
}
int32_t MyPlayer::livesDialog() const {
    return get("livesDialog").toInt();
}

int32_t MyPlayer::selectedWorld() const {
    return get("selectedWorld").toInt();
}
void MyPlayer::setSelectedWorld(int32_t world) {
    set("selectedWorld", world);
}
std::string MyPlayer::gameMode() const {
    return selectedWorld() == 0 ? PRACTICE : TOURNAMENT;
}

int32_t MyPlayer::progressOf(const char* key) const {
    return player_->selectFromObject(key, selectedWorld()).toInt();
}

int32_t MyPlayer::maxGroupIndex() const {
    return progressOf("maxGroupIndex");
}
void MyPlayer::setMaxGroupIndex(int32_t group) {
    player_->updateObject("maxGroupIndex", selectedWorld(), group);
}
int32_t MyPlayer::maxElementIndex() const {
    return progressOf("maxElementIndex");
}
void MyPlayer::setMaxElementIndex(int32_t element) {
    player_->updateObject("maxElementIndex", selectedWorld(), element);
}

// The group counts first and the element only breaks a tie. From (2, 5), both (3, 0) and (2, 6)
// move the progress, while (2, 5) and (1, 9) do not. The two writes are separate, so on the way to
// (3, 0) the table briefly holds (3, 5).
bool MyPlayer::trySettingMaxElement(int32_t group, int32_t element) {
    int32_t maxGroup = maxGroupIndex();
    if (maxGroup < group || (maxGroup == group && maxElementIndex() < element)) {
        setMaxGroupIndex(group);
        setMaxElementIndex(element);
        Debug::log("Max element set: " + std::to_string(group) + ", " + std::to_string(element));
        return true;
    }
    return false;
}

RecordPtr MyPlayer::scores() const {
    // get() returns by value; binding the result to a const reference keeps it alive to the end of
    // the function.
    const Value& v = get("scores");
    return v.isRecord() ? v.asRecord() : nullptr;
}

// Overwrites the game's earlier entry even when the new score is lower.
void MyPlayer::setGameScore(const std::string& gameSceneId, double score) {
    player_->updateObject("scores", gameSceneId, score);
}

double MyPlayer::getGameScore(const std::string& gameSceneId) const {
    RecordPtr all = scores();
    // NaN tells a game without a score from one that scored 0. It compares unequal even to itself,
    // so callers need isnan to detect it.
    if (!all || !all->has(gameSceneId)) return std::numeric_limits<double>::quiet_NaN();
    return all->get(gameSceneId).toNumber();
}

void MyPlayer::saveScoresToCloud() const {
    // Both sign-ins are needed; without either one the scores stay in the local table and nothing
    // is sent.
    if (GP_id().empty() || !ZuFirebaseAuth::instance()->user()) return;
    ZuFirebaseDatabase::instance()->saveCustom(ZuFirebaseDatabase::userNode() + SCORES_PATH,
                                               scores());
}

// The database is kept so that dispose() closes the connection on the same one that opened it,
// even if the shared instance has been replaced since.
PlayerObserver::PlayerObserver() : db_(GameDatabase::getInstance()) {
    db_->createConnection(GamePlayer::PLAYER_TABLE, *this);
}

void PlayerObserver::dispose() {
    db_->closeConnection(GamePlayer::PLAYER_TABLE, *this);
}

}  // namespace zu

/*
 * Answers the service interfaces from the device itself. Events and postbacks are appended to line
 * files, while the sign-in, the database and the game records are read again from their JSON files
 * when needed, so those files hold the state rather than the objects. Results go back through
 * post, so a caller gets them from the main queue and not inside its own call. Scripted answers
 * are mostly picked up when a method is called, so they have to be set before the call and not
 * before the callback.
 */
#include "services/sdk/OfflineBackends.h"

#include <fstream>
#include <random>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "base/time/Clock.h"
#include "base/time/TaskQueue.h"
#include "services/sdk/JsonTree.h"

namespace zu {

const char* OfflineAnalytics::FILE_NAME = "analytics.jsonl";
const char* OfflineAuth::FILE_NAME = "cloud_user.json";
const char* OfflineDatabase::FILE_NAME = "cloud_database.json";
const char* OfflineGameServices::FILE_NAME = "game_services.json";
const char* OfflinePostbacks::FILE_NAME = "postbacks.jsonl";

namespace {

void post(TaskQueue::Task task) {
    TaskQueue::main().post(std::move(task));
}

void appendLine(const std::string& name, const Value& line) {
    std::ofstream out(Storage::pathOf(name), std::ios::binary | std::ios::app);
    // The line reaches the disk only on the flush: a full disk fails there.
    if (out) out << stringifyJson(line) << '\n' << std::flush;
    if (!out) Debug::log("Cannot append to " + name);
}

// A stored JSON file, or null when it is missing or cannot be parsed. An
// unreadable file is moved aside, never overwritten by the next write.
Value readJson(const std::string& name) {
    auto text = Storage::read(name);
    if (!text) return {};
    try {
        return parseJson(*text);
    } catch (const std::exception& e) {
        Debug::log("Ignoring unreadable " + name + " (kept as " + name +
                   ".unreadable): " + e.what());
        // After the rename the name reads as missing, so the next write starts a new store instead
        // of failing on the same text again.
        Storage::rename(name, name + ".unreadable");
        return {};
    }
}

std::string randomId(size_t length) {
    static const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    // Both bounds are included: 0 to 61 covers the 26 + 26 + 10 characters.
    std::uniform_int_distribution<int> pick(0, 61);
    std::string id;
    for (size_t i = 0; i < length; ++i) id += chars[pick(rd)];
    return id;
}

// An existing record comes back shared, so changing it changes its holder. A new one belongs to
// nobody until the caller sets it into its parent, which is why the callers below always set it
// back.
RecordPtr recordOf(const Value& v) {
    return v.isRecord() ? v.asRecord() : rec();
}

}  // namespace

// Analytics

void OfflineAnalytics::logEvent(const std::string& name, const Record& params) {
    auto line = rec({{"event", name},
                     {"params", JsonTree::deepCopy(std::make_shared<Record>(params))},
                     {"time", WallClock::current().nowMs()}});
    // The line is written within this call, so it carries the user id and properties as they stand
    // now. Those set later appear from the next event on.
    if (!userId_.empty()) line->set("userId", userId_);
    if (!properties_->empty()) line->set("userProperties", JsonTree::deepCopy(properties_));
    appendLine(FILE_NAME, line);
}

void OfflineAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    properties_->set(name, value);
}

// Remote configuration

OfflineRemoteConfig::OfflineRemoteConfig(RecordPtr fetched) : fetched_(std::move(fetched)) {}

// Merges by key: a second call replaces the defaults it names and leaves the others in place.
void OfflineRemoteConfig::setDefaults(const Record& defaults) {
    for (const auto& [k, v] : defaults) defaults_->set(k, v);
}

void OfflineRemoteConfig::fetch(std::function<void(bool ok)> done) {
    bool ok = !failFetch;
    // The object must be owned by a shared_ptr. Otherwise weak_from_this is empty, the lock fails
    // and done is never called, just as when the object is destroyed before the task runs. The
    // same holds for the other tasks that capture self.
    post([self = weak_from_this(), ok, done = std::move(done)] {
        auto me = self.lock();
        if (!me) return;
        if (ok && me->fetched_) {
            for (const auto& [k, v] : *me->fetched_) me->active_->set(k, v);
        }
        done(ok);
    });
}

std::optional<std::string> OfflineRemoteConfig::value(const std::string& key) const {
    // A fetched value wins over a default. With default "x" and fetched "y" for one key, the
    // result is "x" until the task of a successful fetch has run and "y" after it. A failed fetch
    // leaves earlier fetched values active.
    if (active_->has(key)) return configText(active_->get(key));
    if (defaults_->has(key)) return configText(defaults_->get(key));
    return std::nullopt;
}

std::string configText(const Value& v) {
    return v.isString() ? v.asString() : v.toString();
}

// Sign-in

std::optional<std::string> OfflineAuth::currentUserId() const {
    Value stored = readJson(FILE_NAME);
    const Value& uid = stored["uid"];
    if (uid.isString() && !uid.asString().empty()) return uid.asString();
    return std::nullopt;
}

void OfflineAuth::setStateListener(StateListener listener) {
    listener_ = std::move(listener);
    // A stored sign-in is reported by itself, as the service does on launch.
    if (currentUserId() && listener_) post([l = listener_] { l(true); });
}

bool OfflineAuth::signInAnonymously(std::function<void(const AuthResult&)> done) {
    // Refusing comes before failWith is taken, so a scripted failure stays for the next sign-in
    // that does start.
    if (refuseStart) return false;
    std::optional<std::string> failure = std::move(failWith);
    // Moving from an optional leaves it engaged, so without the reset the following sign-in would
    // fail too.
    failWith.reset();
    post([self = weak_from_this(), failure, done = std::move(done)] {
        auto me = self.lock();
        if (!me) return;
        if (failure) {
            done({false, *failure});
            return;
        }
        // Checked when the task runs, not when the sign-in is asked for: of two sign-ins queued
        // together, the second finds the id the first has stored, keeps it and does not count as a
        // sign-up.
        if (!me->currentUserId()) {
            ++me->signUps;
            Storage::write(FILE_NAME, stringifyJson(rec({{"uid", randomId(28)}})));
        }
        // The state listener hears of the sign-in before the caller's done does. It is looked up
        // now, so a listener set after the call is the one told.
        if (me->listener_) me->listener_(true);
        done({true, "signed in anonymously"});
    });
    return true;
}

void OfflineAuth::idToken(bool, TokenCallback done) {
    std::optional<std::string> token;
    // Decided at the time of the call: a sign-out before the task runs does not take the token
    // back. With nobody signed in, done gets nullopt.
    if (currentUserId()) token = "offline";
    post([token, done = std::move(done)] { done(token); });
}

void OfflineAuth::signOut() {
    Storage::remove(FILE_NAME);
    // The file is already gone when the listener runs, so currentUserId is empty by then unless a
    // new sign-in came between. The listener is told even if nobody was signed in.
    if (listener_) post([l = listener_] { l(false); });
}

// Database

Value OfflineDatabase::load() const {
    return readJson(FILE_NAME);
}

Value OfflineDatabase::tree() const {
    return load();
}

void OfflineDatabase::set(const std::string& path, const Value& value, Done done) {
    checkWritable(path, value);
    std::optional<std::string> failure = std::move(failWith);
    failWith.reset();
    std::string error;
    if (failure) {
        error = *failure;
    } else {
        // The tree is loaded, changed and written back within the call, and just the answer is
        // posted. A get straight after a set therefore sees the new value, even before done has
        // run. A scripted failure skips this and leaves the file as it was.
        JsonTree tree(load());
        tree.set(path, value);
        if (!Storage::write(FILE_NAME, stringifyJson(tree.root())))
            error = "cannot write the local database";
    }
    post([error, done = std::move(done)] {
        if (done) done(error);
    });
}

void OfflineDatabase::get(const std::string& path, Read done) {
    // The value is taken now, so a set made before the callback runs does not show in it.
    Value v = JsonTree(load()).get(path);
    post([v, done = std::move(done)] { done(v, ""); });
}

// Game services

OfflineGameServices::OfflineGameServices() {}

void OfflineGameServices::start(std::function<void()> onInitialized) {
    // Set before the callback is posted, so isSignedIn already holds when onInitialized runs.
    if (alreadySignedIn) signedIn_ = true;
    post(std::move(onInitialized));
}

void OfflineGameServices::signIn(bool interactive, SignInDone done) {
    if (interactive) ++interactiveScreens;
    bool ok = interactive ? interactiveSucceeds : silentSucceeds;
    post([self = weak_from_this(), ok, interactive, done = std::move(done)] {
        auto me = self.lock();
        if (!me) return;
        // A failed attempt does not sign the player out: with signedIn_ true and ok false, done
        // reports the failure while isSignedIn stays true.
        me->signedIn_ = me->signedIn_ || ok;
        done(ok, ok ? "" : (interactive ? "cancelled by the player" : "no account signed in"));
    });
}

void OfflineGameServices::loadPlayer(PlayerDone done) {
    // Flag and profile are copied here, so the task needs nothing from the object and answers even
    // if it is gone.
    bool fails = loadFails;
    GameServicesProfile p = profile;
    post([fails, p, done = std::move(done)] {
        if (fails) {
            done(std::nullopt, "player could not be loaded");
        } else {
            done(p, "");
        }
    });
}

Value OfflineGameServices::records() const {
    return readJson(FILE_NAME);
}

// Reads the whole file, lets change edit it and writes it back before returning, so calls in a row
// build on each other. A missing file starts as an empty record.
void OfflineGameServices::record(const std::function<void(Record&)>& change) {
    RecordPtr all = recordOf(records());
    change(*all);
    Storage::write(FILE_NAME, stringifyJson(all));
}

void OfflineGameServices::submitScore(const std::string& leaderboardId, int32_t score) {
    record([&](Record& all) {
        RecordPtr boards = recordOf(all.get("leaderboards"));
        RecordPtr board = recordOf(boards->get(leaderboardId));
        // A leaderboard keeps the best score and the last one.
        double best = board->get("best").isNumber() ? board->get("best").asNumber() : score;
        board->set("best", std::max<double>(best, score));
        board->set("last", score);
        boards->set(leaderboardId, board);
        all.set("leaderboards", boards);
    });
}

void OfflineGameServices::unlockAchievement(const std::string& id) {
    record([&](Record& all) {
        RecordPtr ach = recordOf(all.get("achievements"));
        // The same record may hold steps counted by incrementAchievement. Starting from it keeps
        // them.
        RecordPtr one = recordOf(ach->get(id));
        one->set("unlocked", true);
        ach->set(id, one);
        all.set("achievements", ach);
    });
}

void OfflineGameServices::incrementAchievement(const std::string& id, int steps) {
    record([&](Record& all) {
        RecordPtr ach = recordOf(all.get("achievements"));
        RecordPtr one = recordOf(ach->get(id));
        // Steps add up from 0: increments of 3 and 4 store 7. No total is known here, so reaching
        // one does not set unlocked.
        double done = one->get("steps").isNumber() ? one->get("steps").asNumber() : 0;
        one->set("steps", done + steps);
        ach->set(id, one);
        all.set("achievements", ach);
    });
}

void OfflineGameServices::showLeaderboard(const std::string& id) {
    leaderboardsShown.push_back(id);
    // Only the player's own best is kept here: the board has one row.
    std::vector<LeaderboardRow> rows;
    Value board = records()["leaderboards"][id];
    // With no score stored the rows stay empty, and the leaderboard is still presented.
    if (board["best"].isNumber())
        rows.push_back({1, profile.id, profile.displayName, board["best"].toString()});
    post([id, rows, player = profile.id] { presentLeaderboard(id, rows, player); });
}

void OfflineGameServices::loadPlayerScore(
    const std::string& id, std::function<void(long, const std::string&, const std::string&)> done) {
    Value board = records()["leaderboards"][id];
    post([board, done = std::move(done)] {
        if (board.isNull()) {
            done(0, "", "no score on this leaderboard");
        } else {
            // The player is alone on the board, so any stored score has rank 1. Rank 0 goes with
            // the error text.
            done(1, board["best"].toString(), "");
        }
    });
}

// Push

void OfflinePush::setup(const std::string& id, bool) {
    appId = id;
}

void OfflinePush::setAuthorisationListener(std::function<void()> onChange) {
    onChange_ = std::move(onChange);
}

void OfflinePush::requestAuthorisation() {
    ++prompts;
    // Without a scripted answer the prompt stays open: it is counted, but the status does not
    // change and the listener is not called.
    if (answerToPrompt) {
        Authorisation answer = *answerToPrompt;
        post([self = weak_from_this(), answer] {
            if (auto me = self.lock()) me->setAuthorisation(answer);
        });
    }
}

void OfflinePush::setAuthorisation(Authorisation a) {
    // Set before the listener runs, as the listener gets no argument and has to ask
    // authorisation() for the new status.
    status = a;
    if (onChange_) onChange_();
}

void OfflinePush::setEventListener(std::function<void(const PushEvent&)> listener) {
    listener_ = std::move(listener);
}

void OfflinePush::emit(const PushEvent& event) {
    if (listener_) listener_(event);
}

void OfflinePush::registerDevice() {
    ++registrations;
    bool fail = failRegistration;
    // The id is fixed at the call, so changing pushId later affects the next registration. A
    // generated one has 8 + 24 = 32 characters.
    std::string id = pushId.empty() ? "offline-" + randomId(24) : pushId;
    post([self = weak_from_this(), fail, id] {
        auto me = self.lock();
        if (!me) return;
        PushEvent started;
        started.kind = PushEvent::Kind::RegistrationStarted;
        me->emit(started);
        PushEvent result;
        if (fail) {
            result.kind = PushEvent::Kind::RegistrationFailed;
        } else {
            result.kind = PushEvent::Kind::RegistrationSucceeded;
            result.registration = {id, randomId(32), randomId(32)};
        }
        // Both events come from one task, so the start is always followed directly by its result.
        // On failure the registration fields stay empty.
        me->emit(result);
    });
}

// Local notifications

void OfflineLocalNotifications::subscribe(
    const Category& c, const std::vector<std::string>& styles,
    std::function<void(const std::vector<std::string>&)> onConfirmed) {
    category = c;
    // Confirms the styles just as they were asked for, without comparing them with
    // supportedStyles.
    post([styles, onConfirmed = std::move(onConfirmed)] { onConfirmed(styles); });
}

void OfflineLocalNotifications::setActionListener(
    std::function<void(const LocalNotificationAction&)> l) {
    listener_ = std::move(l);
}

void OfflineLocalNotifications::schedule(const LocalNotification& n) {
    // Keeps one notification per code: scheduling code 7 twice leaves the second one, at the end
    // of the list. Nothing fires at fireAtMs; entries stay until they are cancelled.
    cancel(n.code);
    scheduled.push_back(n);
}

void OfflineLocalNotifications::cancel(int code) {
    std::erase_if(scheduled, [code](const LocalNotification& n) { return n.code == code; });
}

void OfflineLocalNotifications::tap(const LocalNotificationAction& action) {
    // Runs the listener directly, not through the queue, and leaves the scheduled list alone.
    if (listener_) listener_(action);
}

// Ads

void OfflineAds::showRewarded(Done done) {
    ++shows;
    Outcome outcome = Outcome::Granted;
    // Each show uses up one scripted outcome at the call, so shows started together get theirs in
    // order. The reward name and amount are passed with any outcome, so the receiver has to look
    // at the outcome first.
    if (!outcomes.empty()) {
        outcome = outcomes.front();
        outcomes.pop_front();
    }
    post([outcome, done = std::move(done)] { done(outcome, "coins", 1); });
}

// Postbacks

void OfflinePostbacks::get(const std::string& url, const Query& query,
                           std::function<void(const std::string& reply)> onReply) {
    auto q = rec();
    for (const auto& [k, v] : query) {
        // The key is dropped before the line is built, so this parameter does not reach the file.
        if (k != "api_key") q->set(k, v);
    }
    appendLine(FILE_NAME,
               rec({{"url", url}, {"query", q}, {"time", WallClock::current().nowMs()}}));
    post([onReply = std::move(onReply)] {
        if (onReply) onReply("recorded offline");
    });
}

}  // namespace zu

/*
 * Reads and writes the signed-in player's data in the Firebase database, at paths that mostly
 * contain the user id held by ZuFirebaseAuth. Saves and loads call requireUser first, so nothing
 * reaches the SDK before a login has set that user. The loads end in read, which splits the SDK's
 * single answer into a value callback and an error callback. In the answers to both, an empty
 * error string means success.
 */
#include "services/wrappers/ZuFirebaseDatabase.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "services/sdk/Backends.h"
#include "services/sdk/DatabaseSdk.h"
#include "services/wrappers/SingleInstance.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/wrappers/ZuFirebaseAuth.h"

namespace zu {

// Last fixed segment of the player's path for saving and loading alike. With another value, data
// already stored would no longer be found.
const std::string ZuFirebaseDatabase::GAME_ID = "orchid";

namespace {
const char* SAVE_REFUSED = "Can't save to Firebase, user not authenticated";
const char* LOAD_REFUSED = "Can't load from Firebase, user not authenticated";

// The reference points into the auth instance's user_, so it is for immediate use: a logout or
// destroying that instance ends its life. The check goes by the stored user, not by
// authenticated().
const CloudUser& requireUser(const char* refusal) {
    const auto& user = ZuFirebaseAuth::instance()->user();
    if (!user) throw std::runtime_error(refusal);
    return *user;
}

void logSaveFailure(const std::string& error) {
    if (!error.empty()) Debug::log("Error while saving: " + error);
}
}  // namespace

std::shared_ptr<ZuFirebaseDatabase> ZuFirebaseDatabase::instance() {
    return singleInstance<ZuFirebaseDatabase>();
}

void ZuFirebaseDatabase::destroyInstance() {
    instanceSlot<ZuFirebaseDatabase>().reset();
}

// No listener is registered, so unlike the auth wrapper this one can do its set-up in the
// constructor. A failure is logged and the object is still created.
ZuFirebaseDatabase::ZuFirebaseDatabase() : sdk_(Backends::current().database) {
    try {
        ZuFirebase::instance();
        sdk_->initialize();
    } catch (const std::exception& e) {
        Debug::log(e.what());
    }
}

std::string ZuFirebaseDatabase::userNode(const std::string& node) {
    return "/" + node + "/" + requireUser(SAVE_REFUSED).identifier + "/" + GAME_ID;
}

void ZuFirebaseDatabase::saveUser(const std::string& node, const Value& data,
                                  ErrorCallback onFailure) {
    const CloudUser& user = requireUser(SAVE_REFUSED);
    DatabaseSdk::Done done = logSaveFailure;
    if (onFailure) {
        // The SDK calls back on success as well, with an empty string; the wrapper filters that
        // out so onFailure hears of failures alone.
        done = [onFailure = std::move(onFailure)](const std::string& error) {
            if (!error.empty()) onFailure(error);
        };
    }
    try {
        sdk_->set("/" + node + "/" + user.identifier + "/" + GAME_ID, data, std::move(done));
    } catch (const std::exception& e) {
        // Whatever std::exception type the SDK threw, the caller gets a std::runtime_error, the
        // same type as the refusal.
        throw std::runtime_error(e.what());
    }
}

void ZuFirebaseDatabase::saveCustom(const std::string& path, const Value& data) {
    // Stands outside the try block: a missing user is thrown to the caller, while an SDK exception
    // is only logged.
    requireUser(SAVE_REFUSED);
    try {
        sdk_->set(path, data, logSaveFailure);
    } catch (const std::exception& e) {
        logSaveFailure(e.what());
    }
}

void ZuFirebaseDatabase::read(const std::string& path, ValueCallback callback,
                              ErrorCallback onError) {
    // A failed read never reaches the value callback: treating it as an
    // empty node would let a restore overwrite a cloud save it never saw.
    sdk_->get(path, [callback = std::move(callback), onError = std::move(onError)](
                        const Value& v, const std::string& error) {
        // The lambda holds the two callbacks and nothing of this object, so an answer can still
        // reach them after destroyInstance.
        if (!error.empty()) {
            Debug::log("Error while loading: " + error);
            if (onError) onError(error);
            return;
        }
        if (callback) callback(v);
    });
}

void ZuFirebaseDatabase::loadUser(const std::string& node, ValueCallback callback,
                                  ErrorCallback onError) {
    const CloudUser& user = requireUser(LOAD_REFUSED);
    read("/" + node + "/" + user.identifier + "/" + GAME_ID, std::move(callback),
         std::move(onError));
}

void ZuFirebaseDatabase::loadCustom(const std::string& path, ValueCallback callback,
                                    ErrorCallback onError) {
    requireUser(LOAD_REFUSED);
    read(path, std::move(callback), std::move(onError));
}

// Fetches one field without the rest of the save. The node is fixed to "users", so it matches data
// written by saveUser under that name, not under another node.
void ZuFirebaseDatabase::loadTime(ValueCallback callback, ErrorCallback onError) {
    const CloudUser& user = requireUser(LOAD_REFUSED);
    read("/users/" + user.identifier + "/" + GAME_ID + "/time", std::move(callback),
         std::move(onError));
}

}  // namespace zu

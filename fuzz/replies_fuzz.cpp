// Any bytes as the reply body of the online services: read as a sign-up, a
// token refresh, a player's leaderboard score, a failure and a cloud
// database read; a cloud copy of the save it gives is applied to the game's
// tables as the cloud load applies it, and the next save can write it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/core/Storage.h"
#include "base/core/ValueJson.h"
#include "fuzz/FuzzSupport.h"
#include "model/database/GameDatabase.h"
#include "services/net/HttpClient.h"
#include "services/sdk/HttpBackends.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    fuzz::scratch();
    const std::string body = fuzz::text(data, size);
    if (auto signUp = readSignUpReply(body)) {
        if (signUp->uid.empty() || signUp->refreshToken.empty()) std::abort();
    }
    if (auto token = readTokenReply(body)) {
        if (token->idToken.empty()) std::abort();
    }
    if (auto score = readPlayerScoreReply(body)) {
        if (score->rank < 0) std::abort();
    }
    HttpResponse failed;
    failed.status = 500;
    failed.body = body;
    describeFailure(failed);

    std::optional<Value> cloud = readDatabaseReply(body);
    if (!cloud) return 0;
    // The cloud load's steps: the copy's time, then its tables.
    (*cloud)["time"].toNumber();
    auto db = GameDatabase::resetInstance();
    try {
        db->applySaveObject(*cloud);
    } catch (const std::exception&) {
        // Refused as the cloud load refuses it.
    }
    stringifyJson(db->buildSaveObject(0));
    GameDatabase::resetInstance();
    return 0;
}

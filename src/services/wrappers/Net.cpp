/*
 * Builds an acquisition postback from Settings and AppInfo and passes it to the postbacks backend;
 * the reply only goes to the log. The request exists in two forms: the one that is logged has no
 * key, and the copy that is sent gets the key added at the end.
 */
#include "services/wrappers/Net.h"

#include "base/core/Debug.h"
#include "services/net/HttpClient.h"
#include "services/sdk/Backends.h"
#include "services/sdk/PostbackSdk.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/AppInfo.h"

namespace zu {

const std::string Net::POSTBACK_PATH = "/api/v1/postbacks/global/";

namespace {
const char* KEY_NAME = "api_key";
}

void Net::sendGETRequest(const std::string& gameId, const std::string& eventName, int32_t score) {
    const Settings& s = Settings::current();
    HttpRequest shown;
    shown.url = s.get("postbackUrl") + POSTBACK_PATH;
    shown.query = {{"network_id", s.get("postbackNetworkId", "plumtreegames")},
                   {"offer_id", gameId},
                   {"advertising_id", AppInfo::advertisingId()},
                   {"event", eventName},
                   {"version", AppInfo::localVersion()}};
    // A score of zero, which is the default, or below leaves the parameter out, as happens for a
    // granted video.
    if (score > 0) shown.query.emplace_back("score", std::to_string(score));
    // The log line is built before the key goes in, so it can never show it.
    Debug::log("Sending GET Request: " + HttpClient::buildUrl(shown));
    PostbackSdk::Query query = shown.query;
    const std::string key = s.get("postbackApiKey");
    // A reply may echo the request back.
    HttpClient::keepOutOfLog(key);
    query.emplace_back(KEY_NAME, key);
    Backends::current().postbacks->get(
        shown.url, query, [](const std::string& reply) { Debug::log("Got response: " + reply); });
}

}  // namespace zu

// Any bytes as the player's settings.json over the packaged settings, as the
// start-up reads them: the layers are merged, every service's backend is
// chosen and made from them (no request is sent), and the settings the
// start-up reads by name are read.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/core/Storage.h"
#include "base/time/TaskQueue.h"
#include "fuzz/FuzzSupport.h"
#include "services/net/HttpClient.h"
#include "services/sdk/Backends.h"
#include "services/sdk/Settings.h"

namespace {
// The packaged settings; scripts/fuzz runs from the checkout.
const char* PACKAGED = "assets-src/settings.json";
const char* SERVICES[] = {"auth",         "database",  "analytics",
                          "remoteConfig", "postbacks", "gameServices"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zu;
    static HttpClient client(TaskQueue::main(), 1);
    fuzz::clearScratch();
    Storage::setDirectory(fuzz::scratch().string());
    Storage::write("settings.json", fuzz::text(data, size));

    Settings settings = Settings::load(PACKAGED);
    for (const char* service : SERVICES) settings.usesHttp(service);
    settings.intIn("httpTimeoutMs", 100, 300000, HttpClient::DEFAULT_TIMEOUT_MS);
    settings.get("storeUrl");
    settings.value("achievementIds")["keyUsed"];
    Backends::fromSettings(settings, client);
    return 0;
}

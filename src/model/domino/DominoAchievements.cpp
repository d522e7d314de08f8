#include "model/domino/DominoAchievements.h"

#include <string>

#include "base/core/Debug.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuGameServices.h"

namespace zu {

namespace {
// The role's id, or "" when the settings give none: then nothing may go to
// the service, which would take whatever it is given for an id.
std::string requireId(const char* role) {
    const Value& id = Settings::current().value(DominoAchievements::SETTING)[role];
    if (id.isString() && !id.asString().empty()) return id.asString();
    Debug::log(std::string("No achievement id set for ") + role);
    return "";
}
}  // namespace

void DominoAchievements::unlock(const char* role) {
    if (std::string id = requireId(role); !id.empty())
        ZuGameServices::instance()->achievementUnlock(id);
}

void DominoAchievements::increment(const char* role) {
    if (std::string id = requireId(role); !id.empty())
        ZuGameServices::instance()->achievementInc(id);
}

}  // namespace zu

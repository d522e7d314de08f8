#include "model/domino/DominoAchievements.h"

#include "services/wrappers/ZuGameServices.h"
#include "services/sdk/Settings.h"

namespace zu {

namespace {
std::string idOf(const char* role) {
    return Settings::current().get(role, role);
}
}  // namespace

void DominoAchievements::unlock(const char* role) {
    ZuGameServices::instance()->achievementUnlock(idOf(role));
}

void DominoAchievements::increment(const char* role) {
    ZuGameServices::instance()->achievementInc(idOf(role));
}

}  // namespace zu

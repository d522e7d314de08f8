/*
 * Tears down the game's process-wide objects in a fixed sequence, from the service wrappers
 * through the quests and the player to the database.
 */
#include "support/model/GameSingletons.h"

#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/database/GameDatabase.h"
#include "services/wrappers/ZuFirebase.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseDatabase.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuLocalNotifications.h"
#include "services/wrappers/ZuPushNotifications.h"

namespace zu::test {

void resetGameSingletons() {
    ZuFirebaseAnalytics::destroyInstance();
    ZuFirebaseAuth::destroyInstance();
    ZuFirebaseDatabase::destroyInstance();
    ZuGameServices::destroyInstance();
    ZuPushNotifications::destroyInstance();
    ZuLocalNotifications::destroyInstance();
    // The shared Firebase wrapper goes after the analytics, auth and database wrappers, and the
    // game database below goes after the player.
    ZuFirebase::destroyInstance();
    Quests::resetInstance();
    MyPlayer::destroyInstance();
    GameDatabase::resetInstance();
}

}  // namespace zu::test

/*
 * Starts an anonymous Firebase login unless there is no auth object or a player is already signed
 * in.
 */
#include "model/core/CloudSignIn.h"

#include "base/core/Debug.h"
#include "services/wrappers/ZuFirebaseAuth.h"

namespace zu {

void signInAnonymouslyWhenSignedOut() {
    auto auth = ZuFirebaseAuth::instance();
    if (!auth || auth->authenticated()) return;
    auth->loginAnonymous([](RecordPtr) { Debug::log("Logged into Firebase anonymously"); },
                         [](RecordPtr) { Debug::log("Couldn't login to Firebase"); });
}

}  // namespace zu

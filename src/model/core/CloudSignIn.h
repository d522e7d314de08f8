#pragma once

namespace zu {

// The menus sign the player in to the cloud when they have loaded; the
// outcome is only logged, nothing waits on it.
void signInAnonymouslyWhenSignedOut();

}  // namespace zu

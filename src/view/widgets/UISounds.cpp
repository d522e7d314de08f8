/*
 * Hands a sound's name straight on to the shared sound manager.
 */
#include "view/widgets/UISounds.h"

#include "platform/runtime/SoundManager.h"

namespace zu {

void UISounds::play(const std::string& name) {
    SoundManager::instance().play(name);
}

}  // namespace zu

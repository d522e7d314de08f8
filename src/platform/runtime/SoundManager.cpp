/*
 * Opens the mixer once, keeps sounds under names and holds playing channels until they end. A play
 * request is counted, looked up and passed to the sound; channels come in through track() and are
 * let go by update(), stopAll() or shutdown(). Nothing else here drops a finished channel, so
 * update() has to run regularly.
 */
#include "platform/runtime/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "base/core/Debug.h"

namespace zu {

namespace {
constexpr int MIXER_CHANNELS = 32;
}

SoundManager& SoundManager::instance() {
    static SoundManager manager;
    return manager;
}

bool SoundManager::init() {
    // A failed attempt is remembered too: later calls return false without trying the device again
    // until shutdown() clears the flag.
    if (tried_) return audio_;
    tried_ = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::log(std::string("No audio, sounds are silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::log(std::string("No audio device, sounds are silent: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    audio_ = true;
    return true;
}

void SoundManager::shutdown() {
    channels_.clear();
    if (audio_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    // So that the next init opens the device afresh.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_ = false;
    tried_ = false;
}

void SoundManager::addSound(const std::string& name, SoundPtr sound) {
    // A null sound is ignored and leaves an earlier one of that name in place; any other replaces
    // it.
    if (sound) sounds_[name] = std::move(sound);
}

void SoundManager::removeSound(const std::string& name) {
    sounds_.erase(name);
}

bool SoundManager::hasSound(const std::string& name) const {
    return sounds_.count(name) > 0;
}

SoundPtr SoundManager::getSound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundManager::soundNames() const {
    std::vector<std::string> names;
    for (auto& [name, s] : sounds_) names.push_back(name);
    return names;
}

void SoundManager::clear() {
    sounds_.clear();
}

SoundChannelPtr SoundManager::play(const std::string& name, double volume, int loops,
                                   double startMs) {
    // Counted before the lookup, so two requests for an unregistered name return null twice and
    // still make playCount() 2.
    ++plays_[name];
    auto sound = getSound(name);
    if (!sound) {
        Debug::log("Sound not registered: " + name, Debug::LOG_LEVEL_VERBOSE);
        return nullptr;
    }
    return sound->play(startMs, loops, volume);
}

int SoundManager::playCount(const std::string& name) const {
    auto it = plays_.find(name);
    return it == plays_.end() ? 0 : it->second;
}

void SoundManager::setGlobalVolume(double v) {
    // Out-of-range values are pulled in, so 1.5 is stored as 1 and -0.2 as 0.
    globalVolume_ = std::clamp(v, 0.0, 1.0);
    for (auto& c : channels_) c->applyVolume();
}

void SoundManager::stopAll() {
    // Loops over a copy, so a change to channels_ during stop() cannot invalidate the iteration.
    auto channels = channels_;
    for (auto& c : channels) c->stop();
    channels_.clear();
}

void SoundManager::update() {
    auto channels = channels_;
    for (auto& c : channels) c->update();
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(),
                                   [](const SoundChannelPtr& c) { return !c->isPlaying(); }),
                    channels_.end());
}

void SoundManager::track(const SoundChannelPtr& channel) {
    if (channel && channel->isPlaying()) channels_.push_back(channel);
}

}  // namespace zu

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Sound.h"

namespace zu {

// The mixer and the sounds the game plays by name. It opens the audio device
// on first use; when none opens (no sound card, no driver) it logs that once
// and every sound plays silently.
class SoundManager {
  public:
    static SoundManager& instance();

    // Opens the device; false when there is none (silent mode).
    bool init();
    bool hasAudio() const { return audio_; }
    void shutdown();

    void addSound(const std::string& name, SoundPtr sound);
    void removeSound(const std::string& name);
    bool hasSound(const std::string& name) const;
    SoundPtr getSound(const std::string& name) const;
    std::vector<std::string> soundNames() const;
    // Unregisters every sound (playing channels finish on their own).
    void clear();

    // Plays a registered sound; null (and a logged line) for an unknown name.
    SoundChannelPtr play(const std::string& name, double volume = 1, int loops = 1,
                         double startMs = 0);
    // How often play() was asked for that name, registered or not: a
    // silent machine has no other trace of which sounds a screen played.
    int playCount(const std::string& name) const;

    // The volume every channel is multiplied by, 0 to 1.
    double globalVolume() const { return globalVolume_; }
    void setGlobalVolume(double v);
    void stopAll();

    // Frame loop: drops finished channels, continues sounds started midway.
    void update();

    // Playing channels are held here until they end, so a sound whose
    // channel the caller drops still plays out.
    void track(const SoundChannelPtr& channel);

  private:
    SoundManager() = default;
    bool audio_ = false;
    bool tried_ = false;
    double globalVolume_ = 1;
    std::map<std::string, SoundPtr> sounds_;
    std::map<std::string, int> plays_;
    std::vector<SoundChannelPtr> channels_;
};

}  // namespace zu

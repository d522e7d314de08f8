#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/Object.h"
#include "base/time/Juggler.h"
#include "base/time/Tween.h"
#include "platform/runtime/Sound.h"

namespace zu {

class IGamePlayer;

// The app's music: tracks registered by name and played on two channels,
// so that a new track crossfades with the one that plays over 3 s. The
// volume is the player's, so it is saved with the game.
//
// The fades run on the engine's own clock rather than on the tween
// library's ticker: a scene change kills every tween of the library, and a
// crossfade cut half-way would leave the old track playing under the new
// one for good.
class MusicEngine : public Object {
  public:
    static constexpr double FADE_SECONDS = 3.0;
    // Endless in effect.
    static constexpr int LOOPS = 2147483647;

    // What the engine needs of a playing sound.
    class Channel {
      public:
        virtual ~Channel() = default;
        virtual double positionMs() const = 0;
        virtual void stop() = 0;
        virtual void setVolume(double volume) = 0;
    };
    using ChannelPtr = std::shared_ptr<Channel>;

    // What the engine needs of a sound: starting it.
    class Track {
      public:
        virtual ~Track() = default;
        virtual ChannelPtr play(double startMs, int loops, double volume) = 0;
    };
    using TrackPtr = std::shared_ptr<Track>;

    // Starts loading a sound from a location and calls done with it once
    // loaded; a sound that fails to load never calls done.
    using Loader =
        std::function<void(const std::string& location, std::function<void(TrackPtr)> done)>;

    struct ChannelState {
        ChannelPtr sound;
        bool playing = false;
        bool fadingIn = false;
        double level = 0;
        TweenPtr fade;
    };

    static std::shared_ptr<MusicEngine> getInstance();
    // Forgets the one engine (tests start from here).
    static void resetInstance();

    // Queues a track to load from the location, unless one has the name.
    void addExternalMusic(const std::string& name, const std::string& location);
    // Adds a sound that is already there, unless a track has the name.
    void addExistingMusic(const std::string& name, const SoundPtr& sound);
    void addExistingMusic(const std::string& name, TrackPtr track);
    // Tracks still loading do not count.
    bool musicExists(const std::string& name) const;
    // Loads the queued tracks as one batch; the callback runs when all of
    // them have loaded.
    void loadMusic(std::function<void()> onLoaded = nullptr);
    // Where queued tracks come from (sound files unless a test says else).
    void setLoader(Loader loader);

    // Starts the track, crossfading from the channel that plays.
    void play(const std::string& name);
    // Through the player, which holds it to 0..1.
    void setVolume(double volume);
    void stop();
    // Stops the music and keeps its position; resume starts the last track
    // again from there.
    void pause();
    void resume();

    // Advances the fades; the frame loop calls it.
    void advanceTime(double seconds);
    Juggler& fadeClock() { return fades_; }

    // Channels 1 and 2.
    const ChannelState& channel(int n) const { return n == 1 ? ch1_ : ch2_; }
    double pausePosition() const { return pausePosition_; }
    const std::string& lastPlayed() const { return lastPlayed_; }

    std::shared_ptr<IGamePlayer> player;

  private:
    struct Record {
        TrackPtr music;
        std::string location;
        std::string name;
    };

    double volume() const;
    ChannelState& state(int n) { return n == 1 ? ch1_ : ch2_; }
    void startOn(int n, const TrackPtr& track, const std::string& name);
    void fadeOut(int n);
    void apply(ChannelState& ch);
    void ensureTicking();

    std::vector<Record> tracks_;
    std::vector<Record> toLoad_;
    int loadedCount_ = 0;
    int toLoadCount_ = 0;
    std::function<void()> onLoaded_;
    Loader loader_;
    double pausePosition_ = 0;
    std::string lastPlayed_;
    ChannelState ch1_, ch2_;
    double ownVolume_ = 1;
    Juggler fades_;
    const void* tickingOn_ = nullptr;
};

}  // namespace zu

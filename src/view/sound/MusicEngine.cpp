/*
 * Plays named music tracks on two channels that take turns, so that one can fade out while the
 * other fades in. Tracks enter the list directly or through a loaded batch, and play looks them up
 * there by name. Each channel's state holds its sound, its current level and its running fade; the
 * fades write the level and pass it on to the sound. Pausing stores a position that the next
 * successful start uses up. Fades move only when advanceTime is called, which play arranges
 * through the application's frame callback.
 */
#include "view/sound/MusicEngine.h"

#include <algorithm>

#include "base/core/Debug.h"
#include "model/core/GamePlayer.h"
#include "base/time/Tweener.h"
#include "platform/sdl/Application.h"

namespace zu {

namespace {

// Returned by reference, so that getInstance can fill the pointer and resetInstance can clear it.
std::shared_ptr<MusicEngine>& instance() {
    static std::shared_ptr<MusicEngine> i;
    return i;
}

// Stands in for a channel that may be null: it then reports position 0 and ignores stop and
// volume.
class SoundChannelAdapter : public MusicEngine::Channel {
  public:
    explicit SoundChannelAdapter(SoundChannelPtr channel) : channel_(std::move(channel)) {}
    double positionMs() const override { return channel_ ? channel_->positionMs() : 0; }
    void stop() override {
        if (channel_) channel_->stop();
    }
    void setVolume(double volume) override {
        if (channel_) channel_->setVolume(volume);
    }

  private:
    SoundChannelPtr channel_;
};

class SoundTrack : public MusicEngine::Track {
  public:
    // The sound must not be null, as play uses it unchecked; both places that build a SoundTrack
    // test it first.
    explicit SoundTrack(SoundPtr sound) : sound_(std::move(sound)) {}
    MusicEngine::ChannelPtr play(double startMs, int loops, double volume) override {
        return std::make_shared<SoundChannelAdapter>(sound_->play(startMs, loops, volume));
    }

  private:
    SoundPtr sound_;
};

// Calls done before it returns, so a whole batch can finish inside loadMusic. A failure is only
// logged and does not count as loaded.
void loadSoundFile(const std::string& location, std::function<void(MusicEngine::TrackPtr)> done) {
    if (auto sound = Sound::fromFile(location)) {
        done(std::make_shared<SoundTrack>(std::move(sound)));
    } else {
        Debug::log("Music: couldn't load " + location);
    }
}

std::string channelName(int n) {
    return "channel " + std::to_string(n);
}

}  // namespace

std::shared_ptr<MusicEngine> MusicEngine::getInstance() {
    if (!instance()) instance() = std::make_shared<MusicEngine>();
    return instance();
}

void MusicEngine::resetInstance() {
    // Drops just this reference; whoever still holds the old engine keeps it, and the next
    // getInstance makes a new one.
    instance().reset();
}

void MusicEngine::addExternalMusic(const std::string& name, const std::string& location) {
    if (musicExists(name)) return;
    toLoad_.push_back({nullptr, location, name});
}

void MusicEngine::addExistingMusic(const std::string& name, const SoundPtr& sound) {
    if (sound) addExistingMusic(name, std::make_shared<SoundTrack>(sound));
}

void MusicEngine::addExistingMusic(const std::string& name, TrackPtr track) {
    if (musicExists(name)) return;
    tracks_.push_back({std::move(track), "", name});
}

bool MusicEngine::musicExists(const std::string& name) const {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [&](const Record& r) { return r.name == name; });
}

void MusicEngine::setLoader(Loader loader) {
    loader_ = std::move(loader);
}

void MusicEngine::loadMusic(std::function<void()> onLoaded) {
    onLoaded_ = std::move(onLoaded);
    // Both counters are set before any load starts, because a loader that completes at once counts
    // against them inside the loop.
    toLoadCount_ = static_cast<int>(toLoad_.size());
    loadedCount_ = 0;
    // A loader may complete at once, and the last completion empties the
    // queue, so walk a copy.
    std::vector<Record> batch = toLoad_;
    std::weak_ptr<MusicEngine> self = sharedAs<MusicEngine>();
    // The conditional yields a temporary copy, which this reference keeps alive, so replacing
    // loader_ during the loop does not disturb the batch.
    const Loader& load = loader_ ? loader_ : Loader(loadSoundFile);
    for (const Record& r : batch) {
        load(r.location, [self, r](TrackPtr track) {
            auto engine = self.lock();
            if (!engine) return;
            // The captured record is const, so the track goes into a copy.
            Record loaded = r;
            loaded.music = std::move(track);
            engine->tracks_.push_back(loaded);
            // With three tracks queued, the first two completions return here and the third clears
            // the queue and reports.
            if (++engine->loadedCount_ != engine->toLoadCount_) return;
            engine->toLoad_.clear();
            // Runs a copy, since the callback may call loadMusic again and so replace onLoaded_
            // while it is running.
            if (auto cb = engine->onLoaded_) cb();
        });
    }
}

double MusicEngine::volume() const {
    return player ? player->volume() : ownVolume_;
}

void MusicEngine::setVolume(double v) {
    if (player)
        player->setVolume(v);
    else
        ownVolume_ = std::clamp(v, 0.0, 1.0);
    // A running fade-in reads the volume at each step, so it is left to apply the change itself.
    if (ch1_.fadingIn || ch2_.fadingIn) return;
    for (ChannelState* ch : {&ch1_, &ch2_}) {
        if (!ch->playing) continue;
        // Reads the volume back instead of using v, so that the limited value is what sounds:
        // without a player, 1.4 becomes 1.
        ch->level = volume();
        apply(*ch);
    }
}

void MusicEngine::apply(ChannelState& ch) {
    if (ch.sound) ch.sound->setVolume(ch.level);
}

void MusicEngine::play(const std::string& name) {
    lastPlayed_ = name;
    for (ChannelState* ch : {&ch1_, &ch2_}) {
        // Pending fades end first, because the choice of channel below expects at most one to be
        // playing, and in a crossfade both are until the old one has faded out. Moving the pointer
        // out clears the channel's fade while the local keeps the tween alive until it is removed.
        if (!ch->fade) continue;
        TweenPtr fade = std::move(ch->fade);
        fade->finish();
        fades_.remove(fade.get());
    }

    auto it = std::find_if(tracks_.begin(), tracks_.end(),
                           [&](const Record& r) { return r.name == name; });
    if (it == tracks_.end()) {
        Debug::log("WARNING: Music " + name + " not found");
        return;
    }
    TrackPtr track = it->music;
    ensureTicking();
    if (!ch1_.playing && !ch2_.playing) {
        // The new track takes the channel that is free: with 1 playing, 1 fades out and 2 starts,
        // and the next call goes the other way.
        startOn(1, track, name);
    } else if (ch1_.playing) {
        fadeOut(1);
        startOn(2, track, name);
    } else {
        fadeOut(2);
        startOn(1, track, name);
    }
    // Cleared only after startOn has read it, so a resumed track continues where it was while the
    // next one starts from 0.
    pausePosition_ = 0;
}

void MusicEngine::startOn(int n, const TrackPtr& track, const std::string& name) {
    ChannelState& ch = state(n);
    // Starts silent, matching the level of 0 from which the fade climbs. A null track leaves the
    // channel without a sound, yet its state runs on as usual.
    ch.sound = track ? track->play(pausePosition_, LOOPS, 0) : nullptr;
    ch.playing = true;
    ch.fadingIn = true;
    ch.level = 0;
    std::weak_ptr<MusicEngine> self = sharedAs<MusicEngine>();
    auto fade = Tween::create(self, FADE_SECONDS, Tweener::DEFAULT_TRANSITION);
    fade->animate([this, n] { return state(n).level; },
                  [this, n](double v) {
                      // A volume lowered during the fade holds it there.
                      state(n).level = std::min(v, volume());
                      apply(state(n));
                  },
                  volume());
    fade->onComplete([this, n] { state(n).fadingIn = false; });
    ch.fade = fade;
    fades_.add(fade);
    Debug::log("Music: Play " + name + " on " + channelName(n));
}

void MusicEngine::fadeOut(int n) {
    ChannelState& ch = state(n);
    auto fade = Tween::create(sharedAs<MusicEngine>(), FADE_SECONDS, Tweener::DEFAULT_TRANSITION);
    // Starts from the level reached so far, so a track at 0.4 sinks from 0.4 without a jump.
    fade->animate([this, n] { return state(n).level; },
                  [this, n](double v) {
                      state(n).level = v;
                      apply(state(n));
                  },
                  0);
    fade->onComplete([this, n] {
        ChannelState& c = state(n);
        if (c.sound) c.sound->stop();
        // Until this point the channel counts as playing, which keeps play from treating it as
        // free.
        c.playing = false;
        Debug::log("Music: Channel " + std::to_string(n) + " faded out, stopping");
    });
    ch.fade = fade;
    fades_.add(fade);
    Debug::log("Music: Fadeout " + channelName(n));
}

// Cuts both channels without a fade. The last name is kept, so resume can start that track again.
void MusicEngine::stop() {
    for (ChannelState* ch : {&ch1_, &ch2_}) {
        if (ch->sound) ch->sound->stop();
        ch->playing = false;
        ch->fadingIn = false;
    }
}

void MusicEngine::pause() {
    // The channel the newest track plays on: where the music should go on.
    ChannelState* current = ch1_.fadingIn || (ch1_.playing && !ch2_.fadingIn) ? &ch1_ : &ch2_;
    // Read before the sounds are stopped. In a crossfade from 1 to 2, channel 2 is fading in and
    // is the one picked. The playing flags stay set, so music paused on channel 1 resumes on
    // channel 2.
    pausePosition_ = current->sound ? current->sound->positionMs() : 0;
    for (ChannelState* ch : {&ch1_, &ch2_})
        if (ch->sound) ch->sound->stop();
}

void MusicEngine::resume() {
    if (!lastPlayed_.empty()) play(lastPlayed_);
}

void MusicEngine::advanceTime(double seconds) {
    fades_.advanceTime(seconds);
}

void MusicEngine::ensureTicking() {
    // The fades need the frame loop's time; hook in once per application.
    Application* app = Application::current();
    // Without an application nothing is hooked up, and a later play tries again. The stored
    // pointer is only compared, never followed.
    if (!app || tickingOn_ == app) return;
    tickingOn_ = app;
    std::weak_ptr<MusicEngine> self = sharedAs<MusicEngine>();
    // The weak reference lets the engine go while the application still holds the callback, which
    // then does nothing.
    app->addFrameCallback([self](double seconds) {
        if (auto engine = self.lock()) engine->advanceTime(seconds);
    });
}

}  // namespace zu

#include "platform/runtime/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "base/core/Debug.h"
#include "base/time/Clock.h"
#include "platform/runtime/SoundManager.h"

namespace zu {

namespace {

// Bytes of mixer output per millisecond and per sample frame.
struct MixFormat {
    double bytesPerMs = 0;
    int frameBytes = 0;
};

MixFormat mixFormat() {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return {};
    int frame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return {freq * frame / 1000.0, frame};
}

// The loop argument of the mixer: extra runs after the first, -1 endless.
int mixerLoops(int runs) {
    if (runs <= 1) return 0;
    if (runs >= INT_MAX / 2) return -1;
    return runs - 1;
}

double wavLengthMs(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return 0;
    SDL_FreeWAV(buf);
    double frame = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8.0);
    return frame > 0 && spec.freq > 0 ? len / frame / spec.freq * 1000.0 : 0;
}

}  // namespace

Sound::~Sound() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Debug::log("Sound not found: " + path);
        return nullptr;
    }
    if (!SoundManager::instance().init()) {
        // Silent mode: the sound keeps its length where we can read it, so
        // channel positions still make sense.
        return std::make_shared<Sound>(nullptr, wavLengthMs(path));
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Debug::log("Cannot decode sound " + path + ": " + Mix_GetError());
        return nullptr;
    }
    auto fmt = mixFormat();
    double length = fmt.bytesPerMs > 0 ? chunk->alen / fmt.bytesPerMs : 0;
    return std::make_shared<Sound>(chunk, length);
}

std::shared_ptr<Sound> Sound::silent(double lengthMs) {
    return std::make_shared<Sound>(nullptr, lengthMs);
}

SoundChannelPtr Sound::play(double startMs, int loops, double volume) {
    auto channel = std::make_shared<SoundChannel>(
        std::static_pointer_cast<Sound>(shared_from_this()), startMs, loops, volume);
    channel->startMixer();
    SoundManager::instance().track(channel);
    return channel;
}

SoundChannel::SoundChannel(SoundPtr sound, double startMs, int loops, double volume)
    : sound_(std::move(sound)),
      startMs_(std::max(0.0, startMs)),
      startedAtMs_(WallClock::current().nowMs()),
      loops_(std::max(1, loops)),
      volume_(std::clamp(volume, 0.0, 1.0)) {
    if (sound_->lengthMs() > 0 && startMs_ >= sound_->lengthMs()) startMs_ = 0;
}

SoundChannel::~SoundChannel() {
    if (tail_) Mix_FreeChunk(tail_);  // halts it when still playing
}

void SoundChannel::startMixer() {
    Mix_Chunk* chunk = sound_->chunk();
    if (!chunk || !SoundManager::instance().hasAudio()) return;
    auto fmt = mixFormat();
    Uint32 offset = 0;
    if (fmt.frameBytes > 0)
        offset = static_cast<Uint32>(startMs_ * fmt.bytesPerMs) / fmt.frameBytes * fmt.frameBytes;
    if (offset > 0 && offset < chunk->alen) {
        // The mixer cannot start a chunk midway: play the rest of the first
        // run as a view into the samples, then the full loops from update().
        tail_ = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        playing_ = tail_;
        tailPending_ = loops_ > 1;
        mixChannel_ = Mix_PlayChannel(-1, tail_, 0);
    } else {
        playing_ = chunk;
        mixChannel_ = Mix_PlayChannel(-1, chunk, mixerLoops(loops_));
    }
    applyVolume();
}

void SoundChannel::update() {
    if (!tailPending_ || stopped_ || mixChannel_ < 0) return;
    if (Mix_Playing(mixChannel_) && Mix_GetChunk(mixChannel_) == playing_) return;
    tailPending_ = false;
    playing_ = sound_->chunk();
    mixChannel_ = Mix_PlayChannel(-1, playing_, mixerLoops(loops_ - 1));
    applyVolume();
}

double SoundChannel::elapsedMs() const {
    return WallClock::current().nowMs() - startedAtMs_;
}

double SoundChannel::positionMs() const {
    if (stopped_) return startMs_;
    double length = sound_->lengthMs();
    double pos = startMs_ + elapsedMs();
    if (length <= 0) return pos;
    double total = length * loops_;
    if (pos >= total) return length;
    return std::fmod(pos, length);
}

bool SoundChannel::isPlaying() const {
    if (stopped_) return false;
    double length = sound_->lengthMs();
    // A silent sound of unknown length (an Ogg file with no device to decode
    // for) ends at once unless it loops without end, so the channels of sound
    // effects never pile up.
    if (length <= 0) return mixerLoops(loops_) < 0;
    return startMs_ + elapsedMs() < length * loops_;
}

void SoundChannel::stop() {
    if (stopped_) return;
    startMs_ = positionMs();
    stopped_ = true;
    tailPending_ = false;
    if (mixChannel_ >= 0 && SoundManager::instance().hasAudio() &&
        Mix_GetChunk(mixChannel_) == playing_ && Mix_Playing(mixChannel_))
        Mix_HaltChannel(mixChannel_);
    mixChannel_ = -1;
}

void SoundChannel::setVolume(double v) {
    volume_ = std::clamp(v, 0.0, 1.0);
    applyVolume();
}

void SoundChannel::applyVolume() {
    if (mixChannel_ < 0 || stopped_ || !SoundManager::instance().hasAudio()) return;
    if (Mix_GetChunk(mixChannel_) != playing_) return;
    double v = volume_ * SoundManager::instance().globalVolume();
    Mix_Volume(mixChannel_, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace zu

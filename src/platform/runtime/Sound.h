#pragma once

#include <memory>
#include <string>

#include "base/core/Object.h"

struct Mix_Chunk;

namespace zu {

class SoundChannel;
using SoundChannelPtr = std::shared_ptr<SoundChannel>;

// A decoded sound (WAV or Ogg Vorbis). Without an audio device it still
// exists and plays silently, so the game runs the same with no sound card.
class Sound : public Object {
  public:
    ~Sound() override;
    std::string className() const override { return "Sound"; }

    // Null (and a logged error) when the file cannot be read or decoded.
    static std::shared_ptr<Sound> fromFile(const std::string& path);
    // A sound with no samples, of the given length (tests, silent mode).
    static std::shared_ptr<Sound> silent(double lengthMs);

    double lengthMs() const { return lengthMs_; }
    // Plays from startMs, `loops` times in all (0 and 1 both play once; a
    // huge count is endless in effect), at a volume from 0 to 1 (times the
    // global volume).
    SoundChannelPtr play(double startMs = 0, int loops = 1, double volume = 1);

    Mix_Chunk* chunk() const { return chunk_; }

    Sound(Mix_Chunk* chunk, double lengthMs) : chunk_(chunk), lengthMs_(lengthMs) {}

  private:
    Mix_Chunk* chunk_ = nullptr;
    double lengthMs_ = 0;
};

using SoundPtr = std::shared_ptr<Sound>;

// One playing instance of a sound. Its position and its end are counted on
// the injectable wall clock, so they are the same with or without a device.
class SoundChannel : public Object {
  public:
    ~SoundChannel() override;
    std::string className() const override { return "SoundChannel"; }

    // Milliseconds into the sound (within one run when looping).
    double positionMs() const;
    bool isPlaying() const;
    void stop();
    double volume() const { return volume_; }
    void setVolume(double v);

    // Mixer hooks: reapplies the volume, continues a sound that started
    // midway into its remaining loops.
    void applyVolume();
    void update();

    SoundChannel(SoundPtr sound, double startMs, int loops, double volume);

  private:
    friend class Sound;
    void startMixer();
    double elapsedMs() const;

    SoundPtr sound_;
    double startMs_, startedAtMs_;
    int loops_;
    double volume_;
    bool stopped_ = false;
    int mixChannel_ = -1;
    Mix_Chunk* playing_ = nullptr;  // the chunk on mixChannel_
    Mix_Chunk* tail_ = nullptr;     // the rest of the first run when starting midway
    bool tailPending_ = false;      // the full loops still to start after the tail
};

}  // namespace zu

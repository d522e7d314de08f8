#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view/sound/MusicEngine.h"

namespace zu::test {

// A channel that only records what the music engine does to it.
class FakeChannel : public MusicEngine::Channel {
  public:
    FakeChannel(std::string track, double startMs, int loops)
        : track(std::move(track)), startMs(startMs), loops(loops) {}
    double positionMs() const override { return position; }
    void stop() override { stopped = true; }
    void setVolume(double v) override { volume = v; }

    std::string track;
    double startMs;
    int loops;
    double position = 0;
    double volume = -1;
    bool stopped = false;
};

// A track whose every start is a new FakeChannel, kept in `started`.
class FakeTrack : public MusicEngine::Track {
  public:
    FakeTrack(std::string name, std::vector<std::shared_ptr<FakeChannel>>& started)
        : name_(std::move(name)), started_(started) {}
    MusicEngine::ChannelPtr play(double startMs, int loops, double volume) override {
        auto c = std::make_shared<FakeChannel>(name_, startMs, loops);
        c->volume = volume;
        started_.push_back(c);
        return c;
    }

  private:
    std::string name_;
    std::vector<std::shared_ptr<FakeChannel>>& started_;
};

}  // namespace zu::test

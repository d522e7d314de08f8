/*
 * Checks how sound channels derive their position from the wall clock, how volumes are limited,
 * and how the sound manager loads files with and without an audio device. A fake clock makes
 * positions exact, so the tests never wait for real playback. The sound manager is a single shared
 * object, which is why the fixture stops and clears it after each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/time/Clock.h"
#include "platform/runtime/SoundManager.h"
#include "support/base/LogCapture.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

class RuntimeSound : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from sharing the
        // file.
        wav_ = fs::temp_directory_path() / ("zu_sound_" + std::to_string(::getpid()) + ".wav");
        // One second of 16-bit mono silence at 8 kHz.
        std::ofstream f(wav_, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f << "RIFF";
        // The RIFF size counts what follows it: 36 bytes of headers plus 16000 bytes of samples.
        u32(36 + 16000);
        f << "WAVEfmt ";
        // A 16-byte format block: PCM, one channel, 8000 samples a second, 16000 bytes a second, 2
        // bytes per sample frame, 16 bits per sample.
        u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
        f << "data";
        u32(16000);
        // The stream is flushed and closed when SetUp returns, before a test opens the file.
        f << std::string(16000, '\0');
    }
    void TearDown() override {
        SoundManager::instance().stopAll();
        SoundManager::instance().clear();
        fs::remove(wav_);
    }
    std::shared_ptr<FakeWallClock> clock_ = std::make_shared<FakeWallClock>();
    ScopedWallClock scoped_{clock_};
    fs::path wav_;
};

}  // namespace

// Starts at 250 ms with two runs of 1000 ms. After 1000 ms on the clock the offset is 1250, which
// is 250 into the second run; another 750 ms reaches 2000, the end of both runs, and the channel
// stops.
TEST_F(RuntimeSound, ChannelPositionFollowsTheClockFromItsStartAcrossLoops) {
    auto sound = Sound::silent(1000);
    auto ch = sound->play(250, 2, 0.5);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 250);
    clock_->advance(500);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 750);
    clock_->advance(500);  // into the second run
    EXPECT_DOUBLE_EQ(ch->positionMs(), 250);
    EXPECT_TRUE(ch->isPlaying());
    clock_->advance(750);
    EXPECT_FALSE(ch->isPlaying());

    // Without a known length only an endless channel keeps playing.
    EXPECT_FALSE(Sound::silent(0)->play(0, 3)->isPlaying());
    EXPECT_TRUE(Sound::silent(0)->play(0, 1 << 30)->isPlaying());

    // So many runs that it cannot end by itself here; stop() freezes the position at 300 although
    // the clock moves on.
    auto stopped = sound->play(0, 1000000);
    clock_->advance(300);
    stopped->stop();
    clock_->advance(300);
    EXPECT_DOUBLE_EQ(stopped->positionMs(), 300);
    EXPECT_FALSE(stopped->isPlaying());
}

TEST_F(RuntimeSound, VolumesAreClampedAndPlayByNameNeedsARegisteredSound) {
    test::LogCapture log;
    auto& sm = SoundManager::instance();
    sm.addSound("click", Sound::silent(100));
    auto ch = sm.play("click", 1.5);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->volume(), 1);
    ch->setVolume(-0.2);
    EXPECT_EQ(ch->volume(), 0);
    sm.setGlobalVolume(2);
    EXPECT_EQ(sm.globalVolume(), 1);
    sm.setGlobalVolume(1);
    // The count lasts as long as the manager, so the check is made against its earlier value.
    int before = sm.playCount("nothing");
    EXPECT_EQ(sm.play("nothing"), nullptr);
    // Asked for, even though nothing could play.
    EXPECT_EQ(sm.playCount("nothing"), before + 1);
    sm.removeSound("click");
    EXPECT_FALSE(sm.hasSound("click"));
}

TEST_F(RuntimeSound, PlaysAFileOnTheDummyDriverFromMidway) {
    auto& sm = SoundManager::instance();
    ASSERT_TRUE(sm.init());
    auto sound = Sound::fromFile(wav_.string());
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->lengthMs(), 1000, 1);
    // 600 + 500 = 1100 ms, so the second update falls 100 ms into the second run.
    auto ch = sound->play(600, 3);
    sm.update();
    clock_->advance(500);
    sm.update();
    EXPECT_NEAR(ch->positionMs(), 100, 1e-6);
    ch->setVolume(0.3);
    ch->stop();
    EXPECT_EQ(Sound::fromFile("/no/such/file.wav"), nullptr);
}

TEST_F(RuntimeSound, WithoutAnAudioDeviceEverythingIsASilentNoOp) {
    test::LogCapture log;
    auto& sm = SoundManager::instance();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string saved = before ? before : "";
    // The manager has to be shut down first, so that init() starts over and meets the unknown
    // driver.
    sm.shutdown();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(sm.init());
    EXPECT_TRUE(log.contains("silent"));

    auto sound = Sound::fromFile(wav_.string());
    ASSERT_TRUE(sound);
    // The length of the file is known even without a device, and the position keeps following the
    // clock.
    EXPECT_NEAR(sound->lengthMs(), 1000, 1);
    auto ch = sound->play(0, 1, 1);
    clock_->advance(400);
    sm.update();
    EXPECT_NEAR(ch->positionMs(), 400, 1e-6);
    ch->stop();

    // Shutting down before the variable is restored lets a later init() start afresh with the old
    // driver.
    sm.shutdown();
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

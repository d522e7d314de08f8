/*
 * Drives the music engine by hand with fake tracks and checks which channel plays what, and how
 * loud, through fades, pauses, volume changes and loading. Starting a fake track adds its channel
 * to the `started` list, so tests can inspect playback in the order it began. No fade moves by
 * itself: a test calls play, then advanceTime with seconds, then reads levels through sound() or
 * audible(). A fade lasts three seconds, and a play over a running track moves to the other
 * channel while the old one fades out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/time/Clock.h"
#include "base/time/Tweener.h"
#include "model/core/MyPlayer.h"
#include "model/database/GameDatabase.h"
#include "platform/runtime/Sound.h"
#include "support/base/LogCapture.h"
#include "support/view/FakeMusic.h"
#include "view/sound/MusicEngine.h"

using namespace zu;
using namespace zu::test;

namespace {

class MusicEngineTest : public ::testing::Test {
  protected:
    // Engine and player are shared instances, so state from an earlier test would leak in without
    // these resets. The player has to exist before it is handed to the engine, which keeps its
    // volume there.
    void SetUp() override {
        GameDatabase::resetInstance();
        player = MyPlayer::resetInstance();
        MusicEngine::resetInstance();
        music = MusicEngine::getInstance();
        music->player = player;
        for (const char* name : {"menu", "game"})
            music->addExistingMusic(name, std::make_shared<FakeTrack>(name, started));
    }
    void TearDown() override {
        MusicEngine::resetInstance();
        GameDatabase::resetInstance();
    }

    // The cast is unchecked: it holds only for channels started from a FakeTrack, and the channel
    // must already have a sound. The test with a platform Sound therefore uses neither this helper
    // nor audible().
    FakeChannel& sound(int n) { return static_cast<FakeChannel&>(*music->channel(n).sound); }
    // Playing channels, as "<channel>:<track>@<level>".
    std::vector<std::string> audible() {
        std::vector<std::string> out;
        for (int n : {1, 2}) {
            const auto& ch = music->channel(n);
            // The null test has to come first, because sound() dereferences the pointer. A channel
            // at level zero that is not stopped still counts, and shows as "@0.00".
            if (!ch.sound || sound(n).stopped) continue;
            char level[16];
            std::snprintf(level, sizeof level, "%.2f", sound(n).volume);
            out.push_back(std::to_string(n) + ":" + sound(n).track + "@" + level);
        }
        return out;
    }

    LogCapture log;
    std::shared_ptr<MyPlayer> player;
    std::shared_ptr<MusicEngine> music;
    std::vector<std::shared_ptr<FakeChannel>> started;
};

TEST_F(MusicEngineTest, FirstTrackFadesInOnChannelOne) {
    player->setVolume(0.8);
    music->play("menu");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->startMs, 0);
    EXPECT_EQ(started[0]->loops, 2147483647);
    EXPECT_TRUE(music->channel(1).playing);
    EXPECT_TRUE(music->channel(1).fadingIn);
    EXPECT_TRUE(log.contains("Music: Play menu on channel 1"));

    music->advanceTime(1.5);  // quadratic ease-out: three quarters of the way
    // 1 - (1 - 0.5)² = 0.75, and 0.75 of the player's 0.8 is 0.6.
    EXPECT_NEAR(sound(1).volume, 0.6, 1e-9);
    music->advanceTime(1.5);
    EXPECT_NEAR(sound(1).volume, 0.8, 1e-9);
    EXPECT_FALSE(music->channel(1).fadingIn);
}

TEST_F(MusicEngineTest, CrossfadesAlternateChannelsAndAThirdPlayCompletesTheFirst) {
    music->play("menu");
    music->advanceTime(3);
    music->play("game");
    EXPECT_TRUE(log.contains("Music: Fadeout channel 1"));
    EXPECT_TRUE(log.contains("Music: Play game on channel 2"));
    // Half-way through, the ease-out stands at 0.75: the new track is at 0.75 and the old one has
    // dropped to 1 - 0.75 = 0.25.
    music->advanceTime(1.5);
    EXPECT_EQ(audible(), (std::vector<std::string>{"1:menu@0.25", "2:game@0.75"}));

    // Mid-crossfade: channel 1 is cut off, channel 2 jumps to full volume,
    // then fades out again under the new track on channel 1.
    music->play("menu");
    EXPECT_TRUE(started[0]->stopped);
    EXPECT_TRUE(log.contains("Music: Channel 1 faded out, stopping"));
    EXPECT_EQ(audible(), (std::vector<std::string>{"1:menu@0.00", "2:game@1.00"}));
    // Replaying menu opens a new channel object instead of reviving started[0], hence a third
    // entry.
    EXPECT_EQ(started.size(), 3u);
    music->advanceTime(3);
    EXPECT_EQ(audible(), (std::vector<std::string>{"1:menu@1.00"}));
    EXPECT_FALSE(music->channel(2).playing);
    EXPECT_TRUE(log.contains("Music: Channel 2 faded out, stopping"));
}

TEST_F(MusicEngineTest, ReplayingTheSameTrackRestartsItOnTheOtherChannel) {
    music->play("menu");
    music->advanceTime(3);
    // A position other than zero lets the startMs check tell a restart from a continuation.
    started[0]->position = 5000;
    music->play("menu");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]->track, "menu");
    EXPECT_EQ(started[1]->startMs, 0);
    music->advanceTime(3);
    EXPECT_EQ(audible(), (std::vector<std::string>{"2:menu@1.00"}));
}

TEST_F(MusicEngineTest, SceneChangeKillingEveryTweenLeavesTheCrossfadeWhole) {
    music->play("menu");
    music->advanceTime(3);
    music->play("game");
    music->advanceTime(1);
    // Fades move with music->advanceTime, not with the global Tweener. One second before and two
    // after make up a full fade; had killAll reached it, menu would still be audible beside game.
    Tweener::killAll();
    Tweener::advanceTime(5);
    music->advanceTime(2);
    EXPECT_EQ(audible(), (std::vector<std::string>{"2:game@1.00"}));
}

TEST_F(MusicEngineTest, VolumeGoesThroughThePlayerAndHoldsAFadeBelowIt) {
    // Volumes are clamped to the range 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
    music->setVolume(1.5);
    EXPECT_EQ(player->volume(), 1);
    music->setVolume(-0.2);
    EXPECT_EQ(player->volume(), 0);
    music->setVolume(1);

    music->play("menu");
    music->advanceTime(1.5);
    music->setVolume(0.3);  // during the fade-in: the fade holds the channel
    EXPECT_NEAR(sound(1).volume, 0.75, 1e-9);
    // At 2 of 3 seconds the curve is at 1 - (1/3)² = 0.889, above the new volume, so the level is
    // capped at 0.3. Scaling the curve by the volume would give 0.267 instead.
    music->advanceTime(0.5);
    EXPECT_NEAR(sound(1).volume, 0.3, 1e-9);
    music->advanceTime(1);
    EXPECT_NEAR(sound(1).volume, 0.3, 1e-9);

    music->setVolume(0.9);  // after the fade the channel follows at once
    EXPECT_NEAR(sound(1).volume, 0.9, 1e-9);
    EXPECT_EQ(MyPlayer::getInstance()->playerData()->select("vol").asNumber(), 0.9);
}

TEST_F(MusicEngineTest, PauseAndResumeContinueWhereTheMusicStopped) {
    // With no track played yet, resume has nothing to start and must not open a channel.
    music->resume();
    EXPECT_TRUE(started.empty());

    music->play("game");
    music->advanceTime(3);
    started[0]->position = 1234;
    music->pause();
    EXPECT_TRUE(started[0]->stopped);
    EXPECT_EQ(music->pausePosition(), 1234);
    // Pausing stops the sound but leaves the channel marked as playing; resume then continues on
    // channel 2 and uses up the saved position.
    EXPECT_TRUE(music->channel(1).playing);

    music->resume();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]->startMs, 1234);
    EXPECT_EQ(music->pausePosition(), 0);
    music->advanceTime(3);
    EXPECT_EQ(audible(), (std::vector<std::string>{"2:game@1.00"}));
}

TEST_F(MusicEngineTest, UnknownTrackWarnsAfterCompletingTheFadesAndIsRemembered) {
    music->play("menu");
    music->advanceTime(1);
    music->play("credits");
    EXPECT_TRUE(log.contains("WARNING: Music credits not found"));
    // The running fade is completed even though the lookup fails, so channel 1 is at 1 and not at
    // the 1 - (2/3)² = 0.56 it had reached after one second.
    EXPECT_FALSE(music->channel(1).fadingIn);
    EXPECT_NEAR(sound(1).volume, 1, 1e-9);
    EXPECT_EQ(music->lastPlayed(), "credits");

    music->addExistingMusic("credits", std::make_shared<FakeTrack>("credits", started));
    // Resume goes by the remembered name, so a track registered after the failed play is found
    // now.
    music->pause();
    music->resume();
    EXPECT_EQ(started.back()->track, "credits");
}

TEST_F(MusicEngineTest, StopSilencesBothChannels) {
    music->play("menu");
    music->advanceTime(3);
    music->play("game");
    music->stop();
    EXPECT_TRUE(started[0]->stopped);
    EXPECT_TRUE(started[1]->stopped);
    EXPECT_FALSE(music->channel(1).playing || music->channel(2).playing);
    music->play("menu");
    EXPECT_TRUE(log.contains("Music: Play menu on channel 1"));
    // After a stop the engine begins on channel 1 again; the level is still zero because no time
    // has passed since play.
    EXPECT_EQ(audible(), (std::vector<std::string>{"1:menu@0.00"}));
}

TEST_F(MusicEngineTest, QueuedTracksCountOnceTheWholeBatchHasLoaded) {
    std::vector<std::function<void()>> pending;
    std::vector<std::string> locations;
    // This loader stores the completion callbacks instead of calling them, so the test decides in
    // which order loads finish. Both `done` and `location` are copied into the lambda because it
    // runs after the loader has returned.
    music->setLoader([&](const std::string& location, auto done) {
        locations.push_back(location);
        pending.push_back(
            [this, done, location] { done(std::make_shared<FakeTrack>(location, started)); });
    });
    music->addExternalMusic("menu", "ignored, already there");
    music->addExternalMusic("map", "audio/map.ogg");
    music->addExternalMusic("boss", "audio/boss.ogg");
    int loaded = 0;
    music->loadMusic([&] { ++loaded; });
    EXPECT_EQ(locations, (std::vector<std::string>{"audio/map.ogg", "audio/boss.ogg"}));
    EXPECT_FALSE(music->musicExists("map"));

    // Finishing the second load first shows that order does not matter: a track is usable as soon
    // as its own load is done, while the batch callback waits for the last one.
    pending[1]();
    EXPECT_TRUE(music->musicExists("boss"));
    EXPECT_EQ(loaded, 0);
    pending[0]();
    EXPECT_EQ(loaded, 1);
    music->play("map");
    EXPECT_EQ(started.back()->track, "audio/map.ogg");
}

TEST_F(MusicEngineTest, PlatformSoundsPlayAndKeepTheirPosition) {
    auto clock = std::make_shared<FakeWallClock>();
    ScopedWallClock scoped(clock);
    music->addExistingMusic("silence", Sound::silent(60000));
    music->play("silence");
    music->advanceTime(3);
    // The sound's position follows the wall clock, while the engine's own time drives the fades.
    // The three seconds advanced above therefore add nothing, and 2500 ms is expected.
    clock->advance(2500);
    music->pause();
    EXPECT_NEAR(music->pausePosition(), 2500, 1);
    music->resume();
    music->stop();
}

TEST_F(MusicEngineTest, TrackThatFailsToLoadIsLoggedAndNeverCompletes) {
    bool loaded = false;
    music->addExternalMusic("lost", "/nonexistent/lost.ogg");
    // No loader is set here, so the engine's own loading runs. One failed track keeps the whole
    // batch from completing, so a caller cannot count on the callback being called.
    music->loadMusic([&] { loaded = true; });
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(music->musicExists("lost"));
    EXPECT_TRUE(log.contains("Music: couldn't load /nonexistent/lost.ogg"));
}

}  // namespace

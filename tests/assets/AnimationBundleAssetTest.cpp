// The tutorial animations, read back by the game's own animation player.
#include <gtest/gtest.h>

#include "assets/AssetFiles.h"
#include "platform/runtime/AnimationBundle.h"

namespace zu::assets_test {
namespace {

struct Tutorial {
    const char* game;
    const char* name;
};

TEST(TutorialAnimations, LoadInBothVariantsWithOneTimelineNamedLikeTheBundle) {
    const std::vector<Tutorial> tutorials{{"domino", "Tutorial_1"},
                                          {"domino", "Tutorial_2"},
                                          {"domino", "Tutorial_3"},
                                          {"domino", "Tutorial_4"},
                                          {"domino", "Tutorial_5"},
                                          {"domino", "Tutorial_zoom"},
                                          {"lumberjack", "Tutorial_lumberjack"}};
    for (const Tutorial& t : tutorials)
        for (const char* variant : {"etc1", "etc2"}) {
            SCOPED_TRACE(std::string(t.name) + " " + variant);
            fs::path folder = ASSETS / "games" / t.game / "animations" / t.name / variant;
            std::string error;
            AnimationBundlePtr bundle = AnimationBundle::loadNow(folder.string(), &error);
            ASSERT_TRUE(bundle) << error;
            EXPECT_EQ(bundle->timelineNames(), std::vector<std::string>{t.name});
            AnimationClipPtr clip = bundle->createClip(t.name);
            ASSERT_TRUE(clip);
            EXPECT_DOUBLE_EQ(clip->fps(), 40);
            // Two seconds at the least: long enough to show the move it teaches.
            EXPECT_GE(clip->numFrames(), 80);
            // Every frame shows the backdrop and more (a part whose texture were missing
            // from the atlas would show nothing).
            for (int f = 0; f < clip->numFrames(); f += 20) {
                clip->gotoFrame(f);
                int shown = 0;
                for (int i = 0; i < clip->numChildren(); ++i)
                    shown += clip->getChildAt(i)->visible();
                EXPECT_GE(shown, 2) << "frame " << f;
            }
        }
}

}  // namespace
}  // namespace zu::assets_test

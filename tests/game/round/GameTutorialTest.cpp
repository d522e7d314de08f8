/*
 * Shows the tutorial popup for two games under different map groups and checks its button colour,
 * its optional caption and its effect on the scene. Each popup is queued, waited for and closed by
 * its play button before the next one is built.
 */
#include <gtest/gtest.h>

#include "game/round/RoundFixture.h"
#include "game/round/UIMyPopup_Tutorial.h"
#include "model/domino/level/Levels.h"

using namespace zu;
using namespace zu::test;

TEST_F(RoundTest, TheGamesTutorialPlaysInTheFirstGameColourWhateverTheMapGroup) {
    enter(PRACTICE);
    struct Row {
        int mapGroup;
        const char* animation;
        const char* game;
        const char* caption;
    } rows[] = {
        {0, "Tutorial_1", "domino", "Drag a tile into the empty slot"},
        {2, "Tutorial_lumberjack", "lumberjack", ""},
    };
    for (const Row& r : rows) {
        // The map group changes from row to row while the expected tint stays 226, 76, 84, so a
        // button that followed the group's colours would fail.
        Levels::getInstance()->setMapGroupIndex(r.mapGroup);
        auto popup = GameObject::create<UIMyPopup_Tutorial>(scene, r.animation, r.game, r.caption,
                                                            Point{-170, 0}, 0xECCAFF, 0xFF9471);
        ColorTransform tint = popup->playButton()->backgroundImage()->colorTransform();
        EXPECT_NEAR(tint.r, 226.0 / 255, 1e-6) << r.animation;
        EXPECT_NEAR(tint.g, 76.0 / 255, 1e-6) << r.animation;
        EXPECT_NEAR(tint.b, 84.0 / 255, 1e-6) << r.animation;
        EXPECT_EQ(popup->caption() != nullptr, *r.caption != '\0') << "no caption for \"\"";
        // Queued like any dialog: the scene waits while it shows, and its play
        // button closes it.
        scene->popupManager->queuePopup(popup);
        EXPECT_TRUE(scene->paused);
        runUntil([&] { return popup->isShown(); }, 3);
        runUntil([] { return false; }, 1);
        tap(*popup->playButton());
        // The loop stops here on failure, because the next row needs this popup gone before it
        // queues its own.
        ASSERT_TRUE(runUntil([&] { return popup->isDisposed(); }, 2)) << r.animation;
        EXPECT_FALSE(scene->paused);
    }
}

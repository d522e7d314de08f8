/*
 * Draws two overlays over the hub background, saves each picture as a PNG and has looksRight()
 * judge the stage. Each test loads the art its overlay needs, shows the overlay through the scene
 * and runs 1.3 s before saving. By then the overlay has faded in and is not yet hiding.
 */
#include <gtest/gtest.h>

#include "model/core/MyPlayer.h"
#include "model/core/MyQuestReward.h"
#include "model/core/Quest_Common.h"
#include "support/view/EngineModels.h"
#include "support/view/PictureCheck.h"
#include "support/view/ScreenshotScene.h"
#include "view/anim/ParticleEffects.h"
#include "view/overlays/RewardOverlay.h"

using namespace zu;

TEST(RewardOverlayScreenshot, ThreeRewardsClaimedOverTheHub) {
    test::EngineModels models{"overlay_shot"};
    test::ScreenshotScene shot(
        {"assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1", "assets/menu/bg",
         "assets/common/effects"},
        [](SceneObject& scene) {
            auto particles = ParticleEffects::create(scene.assets(), nullptr);
            particles->poolParticles("star_explosion", "star_particle_config", "star_particle", 2);
            // This setting is static and would outlive the scene, so the test clears it at its
            // end. The checks in between are EXPECTs, which do not skip that line when they fail.
            SceneObject::setAppParticles(particles);
        });
    shot.scene->particles->setClock(shot.scene->particlesAnimate->clock());
    shot.scene->giveRewards(
        {std::make_shared<MyQuestReward>("coin", 2500), std::make_shared<MyQuestReward>("hint", 3),
         std::make_shared<MyQuestReward>("maxLives", 1)},
        true);
    shot.run(1.3);
    EXPECT_TRUE(shot.scene->paused);
    EXPECT_TRUE(shot.save("reward_overlay.png"));
    EXPECT_TRUE(test::looksRight(shot.stage()));
    SceneObject::setAppParticles(nullptr);
}

TEST(RewardOverlayScreenshot, AQuestCompletedOverTheHub) {
    test::EngineModels models{"quest_shot"};
    test::ScreenshotScene shot({"assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1",
                                "assets/menu/bg", "assets/menu/etc1", "assets/games/domino/font"});
    auto quest = std::make_shared<Quest_Common>(
        "shot", "Place 10 tiles", 10, GameEvent::CONFIRM_PIECE, MyPlayer::getInstance(), 0, 0,
        std::vector<QuestRewardPtr>{std::make_shared<MyQuestReward>("coin", 500)});
    quest->itemAtlasName = "ui_core_icons";
    quest->itemTextureName = "icon_trophy";
    // Equal to the goal of 10, so the overlay shows a finished quest.
    quest->setGoalProgress(10);
    // The call takes a generic Value, so the quest goes in as a pointer to its base Object.
    shot.scene->showQuestCompleted(Value(std::static_pointer_cast<Object>(quest)));
    shot.run(1.3);
    EXPECT_TRUE(shot.save("quest_overlay.png"));
    EXPECT_TRUE(test::looksRight(shot.stage()));
}

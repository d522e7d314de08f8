#include <gtest/gtest.h>

#include "support/view/EngineModels.h"
#include "support/view/ScreenshotScene.h"
#include "view/tutorial/TutorialObject.h"

using namespace zu;

TEST(TutorialScreenshot, TheFirstTutorialOverTheHub) {
    test::EngineModels models{"tutorial_shot"};
    test::ScreenshotScene shot(
        {"assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1", "assets/menu/bg"});
    auto tutorials = GameObject::create<TutorialObject>(shot.scene);
    auto popup = tutorials->showTutorial("start", "Tutorial_1", "domino",
                                         "Drag a tile from the tray into an empty slot");
    shot.run(2);
    ASSERT_TRUE(popup->clip());
    EXPECT_TRUE(popup->clip()->isPlaying());
    EXPECT_TRUE(shot.save("tutorial_popup.png"));
}

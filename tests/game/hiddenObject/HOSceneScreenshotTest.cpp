// Pictures of the hidden-object search to look at: each room of a
// tournament round in play, and a find in mid-jump, written into
// build/tests/out/.
#include <gtest/gtest.h>

#include "game/hiddenObject/HOSceneFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class HOSceneScreenshotTest : public HOSceneFixture {};

TEST_F(HOSceneScreenshotTest, EachRoomInPlayAndAFindInMidJump) {
    useWindow();
    start();
    play(true);
    run(3.6);  // the countdown
    for (int r = 0; r < ROOMS; ++r) {
        const int room = scene->myModel()->roomId;
        // The items clear the top bar's controls, as drawn.
        for (const auto& view : scene->itemObjects) {
            const Rectangle item = view->getBounds(stage().get());
            for (DisplayObject* control :
                 {static_cast<DisplayObject*>(scene->UI_TopBar->_closeButton.get()),
                  static_cast<DisplayObject*>(scene->UI_TopBar->timer.get())}) {
                const Rectangle c = control->getBounds(stage().get());
                EXPECT_FALSE(item.x < c.x + c.width && c.x < item.x + item.width &&
                             item.y < c.y + c.height && c.y < item.y + item.height)
                    << view->item()->itemFriendlyName << " of room " << room;
            }
        }
        EXPECT_TRUE(screenshot("ho_room" + std::to_string(room) + ".png"));
        if (r == 0) {
            ASSERT_TRUE(findNext());
            run(0.6);
            EXPECT_TRUE(screenshot("ho_jump.png"));
            run(1.3);
        }
        while (findNext()) run(0.3);
        run(HOSceneObject::ROOM_CHANGE_DELAY + SceneObject::FADE_OUT_SECONDS +
            SceneObject::FADE_IN_SECONDS + 0.2);
    }
}

}  // namespace

/*
 * Draws a three-row offers dialog over a scene and puts it to the picture check. The popup lays
 * out its rows in its own init, and the test fixes the coin balance before creating it, then
 * queues it, runs the scene, saves the picture and judges the stage.
 */
#include <gtest/gtest.h>

#include "model/core/MyPlayer.h"
#include "support/view/EngineModels.h"
#include "support/view/PictureCheck.h"
#include "support/view/ScreenshotScene.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup_Offers.h"

using namespace zu;

namespace {

class LifeOffers : public UIPopup_Offers {
  public:
    explicit LifeOffers(const std::shared_ptr<SceneObject>& scene)
        : UIPopup_Offers(
              scene, "Increase maximum lives?", Color{0.15, 0.47, 0.82},
              {{1, AD, "maxLives", 0}, {2, COINS, "maxLives", 2500}, {3, COINS, "maxLives", 40000}},
              "ui_core_icons", "icon_lives_capacity") {}

  protected:
    void init() override {
        UIPopup_Offers::init();
        layOutWithBody("You receive extra lives each recharge!");
    }
};

}  // namespace

TEST(OffersScreenshot, ThreeOffersOverTheHub) {
    test::EngineModels models{"offers_shot"};
    test::ScreenshotScene shot(
        {"assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1", "assets/menu/bg"});
    // 3000 coins cover the 2500 offer but not the 40000 one, so both cases share one picture.
    MyPlayer::getInstance()->setCoins(3000);
    shot.scene->popupManager->queuePopup(GameObject::create<LifeOffers>(shot.scene));
    shot.run(2);
    EXPECT_TRUE(shot.save("offers_popup.png"));
    EXPECT_TRUE(test::looksRight(shot.stage()));
}

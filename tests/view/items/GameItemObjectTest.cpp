/*
 * Starts the collect and idle animations of an item view in a real scene and checks where the view
 * ends up, when the inventory count changes and when the callback runs. Each test builds its view
 * at (300, 900), starts one effect and moves time on with harness.run(). The counts are absolute,
 * so they hold only if the inventory starts each test with no item of this kind.
 */
#include <gtest/gtest.h>

#include "model/core/Inventory.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/items/GameItemObject.h"

using namespace zu;

namespace {

constexpr int KIND = 7;

class GameItemObjectTest : public ::testing::Test {
  protected:
    GameItemObjectPtr itemView() {
        auto view = GameObject::create<GameItemObject>(
            scene, GameItem::create(0, KIND, "ui_core_icons", "icon_coin", "Coin"));
        view->setPosition(300, 900);
        scene->baseLayer->addChild(view);
        return view;
    }
    static int collected() { return Inventory::getInstance()->getItemCount(KIND); }

    // Members are built in this order. The scene comes from harness.enter(), so harness has to
    // stand above it.
    test::EngineModels models{"items"};
    test::SceneFonts fonts;
    test::SceneHarness harness;
    SceneObjectPtr scene =
        harness.enter({test::SceneHarness::UI_CORE, "assets/common/ui/core_icons/etc1"});
};

TEST_F(GameItemObjectTest, ACollectJumpCarriesTheItemOffAndIntoTheInventory) {
    auto view = itemView();
    int finished = 0;
    view->collectEffect([&] { ++finished; }, true);
    EXPECT_TRUE(view->jumping());
    // The view is invisible after 1.3 s, but the credit comes later, before 1.9 s in all.
    harness.run(1.3);
    EXPECT_NEAR(view->y(), 900, 1);  // "jump" rises and falls back by the end of the rise
    EXPECT_DOUBLE_EQ(view->alpha(), 0);
    EXPECT_EQ(collected(), 0);
    harness.run(0.6);
    EXPECT_DOUBLE_EQ(view->x(), 500);
    EXPECT_EQ(collected(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(view->jumping());
}

TEST_F(GameItemObjectTest, TheJumpStandsStillUnderAPopup) {
    auto view = itemView();
    view->collectEffect({}, true);
    scene->pause();
    harness.run(3);
    EXPECT_EQ(collected(), 0);
    EXPECT_TRUE(view->jumping());
    scene->resume();
    harness.run(2);
    EXPECT_EQ(collected(), 1);
}

TEST_F(GameItemObjectTest, AnItemTornDownMidFlightReachesTheInventoryExactlyOnce) {
    auto view = itemView();
    int finished = 0;
    view->collectEffect([&] { ++finished; }, true);
    harness.run(0.5);
    // Removal itself makes the credit that the flight had not reached yet. The 2 s that follow
    // pass the normal landing time, so a second credit would show up here.
    view->removeFromParent(true);
    EXPECT_EQ(collected(), 1);
    harness.run(2);
    EXPECT_EQ(collected(), 1);
    EXPECT_EQ(finished, 0);

    // Without the inventory flag nothing is added, either way.
    auto shown = itemView();
    shown->_addToInventory = false;
    shown->collectEffect({}, true);
    harness.run(0.5);
    shown->removeFromParent(true);
    harness.run(2);
    // Still the 1 from the first half, since both views are of the same kind.
    EXPECT_EQ(collected(), 1);
}

TEST_F(GameItemObjectTest, AWaitingItemPulsesOnTheGameplayClockUntilItsParticlesStop) {
    auto view = itemView();
    view->addParticles();
    const auto& art = view->baseContainer();
    // The pivot moved to the centre, the picture where it was.
    EXPECT_DOUBLE_EQ(art->pivotX(), art->width() / 2);
    EXPECT_DOUBLE_EQ(art->getBounds(view.get()).x, 0);
    harness.run(0.25);  // half a "jump": out at its widest
    EXPECT_GT(art->scaleX(), 1.05);
    scene->pause();
    double held = art->scaleX();
    harness.run(1);
    EXPECT_DOUBLE_EQ(art->scaleX(), held);
    scene->resume();
    view->stopParticles();
    held = art->scaleX();
    harness.run(3);
    EXPECT_DOUBLE_EQ(art->scaleX(), held);
}

TEST_F(GameItemObjectTest, TheJumpOverAPopupRunsWhileThePopupShowsAndCollectsNothing) {
    auto view = itemView();
    int finished = 0;
    // The pause is never lifted, so the jump has to run on a clock that the pause does not stop.
    scene->pause();
    view->UICollectEffect([&] { ++finished; });
    harness.run(1.35);
    EXPECT_DOUBLE_EQ(view->alpha(), 0);
    // 300 above the start at 900: this jump does not fall back as the one in collectEffect does.
    EXPECT_DOUBLE_EQ(view->y(), 600);
    harness.run(0.5);
    EXPECT_DOUBLE_EQ(view->x(), 500);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(collected(), 0);
}

TEST_F(GameItemObjectTest, AFindThePlayerDidNotMakeFadesWhereItIs) {
    auto view = itemView();
    int finished = 0;
    view->collectEffect([&] { ++finished; }, false);
    // As long as a whole collect jump, yet x stays at the starting 300 and nothing is credited.
    harness.run(1.9);
    EXPECT_DOUBLE_EQ(view->alpha(), 0);
    EXPECT_DOUBLE_EQ(view->x(), 300);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(collected(), 0);
    EXPECT_THROW(view->model()->sendViewMessage("anything"), std::runtime_error);
}

}  // namespace

// The hidden-object item's view: the jump that carries a find off, the
// inventory it reaches once, and a jump frozen under a pause.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "game/hiddenObject/HOItemObject.h"
#include "model/core/Inventory.h"
#include "platform/runtime/SoundManager.h"
#include "support/base/LogCapture.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneHarness.h"

using namespace zu;

namespace {

// Doubles as the item's inventory key: the same 3 is counted by collected() and appears in the
// "Item 3" log line expected below.
constexpr int VAL = 3;
constexpr double START_X = 400, START_Y = 700;

// A room picture with one item of room 0's atlas in it, centred on its
// pivot as the room lays it, and a trail pool for its sparkles.
class HOItemObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto trailAssets = AssetStore::create();
        auto xml = std::make_shared<pugi::xml_document>();
        xml->load_string(
            "<particleEmitterConfig><maxParticles value=\"8\"/>"
            "<particleLifeSpan value=\"0.5\"/><duration value=\"-1\"/>"
            "</particleEmitterConfig>");
        trailAssets->addXml("trail", xml);
        trailAssets->addTexture("sparkle", Texture::fromColor(4, 4, 0xFFFFFFFF));
        // The trail effects run on the scene's own particle clock, so they advance only as the
        // harness steps the scene.
        scene->particles = ParticleEffects::create(trailAssets, scene->particlesAnimate->clock());
        // The pool has to be filled before a test calls collectEffect, which takes its trail from
        // it under this name.
        scene->particles->poolParticles(HOItemObject::TRAIL_POOL, "trail", "sparkle", 1);

        room = GameObject::create<GameObject>("room");
        scene->baseLayer->addChild(room);
        item = std::make_shared<HOItem>(0, VAL, "items0", "_layer_3", "Clock",
                                        rec({{"x", 0}, {"y", 0}}));
        view = GameObject::create<HOItemObject>(scene, item);
        // With the pivot in the middle, the view's x and y name its centre, so they can be
        // compared directly with the emitter's position.
        view->setPivotX(view->width() / 2);
        view->setPivotY(view->height() / 2);
        view->setPosition(START_X, START_Y);
        room->addChild(view);
    }
    void TearDown() override { scene->particles->clearAll(); }

    static int collected() { return Inventory::getInstance()->getItemCount(VAL); }
    // The count belongs to a shared instance and may already be above zero, so a test notes it
    // first and checks the difference.
    static int plays(const char* sound) { return SoundManager::instance().playCount(sound); }
    int trails() const { return scene->particles->pool(HOItemObject::TRAIL_POOL)->numOut(); }

    // Members are built in this order and destroyed in reverse: the models outlive the harness,
    // and the harness must exist before the scene's initialiser calls enter() on it.
    test::EngineModels models{"ho_item"};
    test::SceneHarness harness;
    SceneObjectPtr scene = harness.enter({"assets/games/hiddenObject/items0/etc1"});
    GameObjectPtr room;
    HOItemPtr item;
    HOItemObjectPtr view;
};

TEST_F(HOItemObjectTest, AFindJumpsUpAndBackWhileDriftingRightThenReachesTheInventory) {
    const int pops = plays("pop"), pickups = plays("pickup"), sparkles = plays("sparkles2");
    int finished = 0;
    view->collectEffect([&] { ++finished; }, true);
    EXPECT_EQ(plays("pop"), pops + 1);
    EXPECT_EQ(plays("pickup"), pickups + 1);
    EXPECT_EQ(plays("sparkles2"), sparkles + 1);
    // The sparkles trail in the room, beside the item, and follow it.
    ASSERT_EQ(trails(), 1);
    ParticleSystem* trail = nullptr;
    for (int i = 0; i < room->numChildren(); ++i)
        if (auto* p = dynamic_cast<ParticleSystem*>(room->getChildAt(i))) trail = p;
    ASSERT_TRUE(trail);
    // The emitter's offset is relative to its particle system, so the sum gives a point in the
    // room, the space the view's own position uses.
    auto emitterAt = [&] {
        return Point{trail->x() + trail->emitterX(), trail->y() + trail->emitterY()};
    };

    // Half of the 1.3 second rise and fall, where the height peaks.
    harness.run(0.65);
    EXPECT_NEAR(view->y(), START_Y + HOItemObject::JUMP_Y, 2) << "at the top of the jump";
    EXPECT_NEAR(emitterAt().y, view->y(), 2);
    EXPECT_NEAR(emitterAt().x, view->x(), 2);
    harness.run(0.65);
    EXPECT_NEAR(view->y(), START_Y, 2) << "back down by the end of the rise";
    EXPECT_DOUBLE_EQ(view->alpha(), 0);
    EXPECT_EQ(collected(), 0) << "not before the drift ends";
    EXPECT_TRUE(view->jumping());

    // This makes 1.82 seconds in all, past the end of the drift, so x can be compared exactly
    // instead of within a tolerance.
    harness.run(0.52);
    EXPECT_DOUBLE_EQ(view->x(), START_X + HOItemObject::JUMP_X);
    EXPECT_NEAR(emitterAt().x, view->x(), 1);
    EXPECT_EQ(collected(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(view->jumping());
    // Torn down afterwards, it adds nothing more.
    view->dispose();
    EXPECT_EQ(collected(), 1);
}

TEST_F(HOItemObjectTest, AJumpStandsStillWhileTheSceneIsPaused) {
    view->collectEffect({}, true);
    harness.run(0.3);
    scene->pause();
    const double x = view->x(), y = view->y();
    // Five seconds is far longer than the whole jump, so a tween that ignored the pause would have
    // finished and collected the item.
    harness.run(5);
    EXPECT_DOUBLE_EQ(view->x(), x);
    EXPECT_DOUBLE_EQ(view->y(), y);
    EXPECT_EQ(collected(), 0);
    scene->resume();
    // Only the 0.3 seconds before the pause count, so 1.6 more brings the jump to 1.9 seconds,
    // just past its end.
    harness.run(1.6);
    EXPECT_EQ(collected(), 1);
}

TEST_F(HOItemObjectTest, AnItemTornDownMidJumpIsCollectedThenAndNeverAgain) {
    test::LogCapture log;
    int finished = 0;
    view->collectEffect([&] { ++finished; }, true);
    harness.run(0.5);
    // Disposing the room takes the view inside it down too, and the item is counted during that
    // call, with no frame run in between.
    room->dispose();
    EXPECT_EQ(collected(), 1);
    EXPECT_TRUE(log.contains("Item 3 didn't finish animating, collecting to inventory"));
    // Runs well past the jump's normal end, where a leftover tween would add the item a second
    // time.
    harness.run(5);
    EXPECT_EQ(collected(), 1);
    EXPECT_EQ(finished, 0) << "the room that asked for it is gone";
    // The trail, taken out with the room, still goes back to its pool.
    EXPECT_EQ(trails(), 0);
}

}  // namespace

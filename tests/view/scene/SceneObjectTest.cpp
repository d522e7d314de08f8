/*
 * Follows a scene view through its life: construction, loading, arrival on the stage, fades and
 * disposal. The scene and model subclasses write to a shared journal when they are torn down,
 * which makes the order of disposal visible. Some tests build a scene without adding it to the
 * stage, others let the harness enter a ready one. Most of the timing is checked by running the
 * harness to a point before and a point after an expected change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message/GameEvent.h"
#include "model/core/GamePlayer.h"
#include "platform/runtime/NativeOverlay.h"
#include "support/base/LogCapture.h"
#include "support/view/SceneHarness.h"
#include "view/scene/PlayerObserverObject.h"

using namespace zu;

namespace {

// A scene model that journals its teardown, and a scene view that journals
// its own, so the order of disposal can be read off.
std::vector<std::string> journal;

class JournalScene : public GameSelectScene {
  public:
    using GameSelectScene::GameSelectScene;
    std::string className() const override { return "JournalScene"; }
    void dispose() override {
        journal.push_back("model disposed");
        GameSelectScene::dispose();
    }
};

class JournalSceneObject : public SceneObject {
  public:
    using SceneObject::SceneObject;

  protected:
    // Writes "gone" only when the base layer and the popup queue are both disposed by now, which
    // shows that the children went before this step.
    void destruct() override {
        journal.push_back(
            std::string("destruct, children ") +
            (baseLayer->isDisposed() && popupManager->isDisposed() ? "gone" : "still here"));
        SceneObject::destruct();
    }
};

class SceneObjectTest : public ::testing::Test {
  protected:
    // The journal is a global, so entries of an earlier test have to be cleared out first.
    void SetUp() override { journal.clear(); }
    // Creates the scene without loading assets or adding it to the stage; each test takes those
    // steps itself.
    SceneObjectPtr build(std::vector<std::string> folders, std::function<void()> loaded = {}) {
        return GameObject::create<JournalSceneObject>(h.stage.stage, folders,
                                                      SceneObject::modelClass<JournalScene>(),
                                                      std::move(loaded), SceneData{});
    }
    std::vector<std::string> childNames(const SceneObject& s) const {
        std::vector<std::string> names;
        for (auto& c : s.children()) names.push_back(c->name());
        return names;
    }

    test::SceneHarness h;
    test::LogCapture log;
};

}  // namespace

TEST_F(SceneObjectTest, ABuiltSceneHasItsLayersAndQueuesAndAppearsOnReachingTheStage) {
    auto scene = build({});
    EXPECT_EQ(scene->name(), "scene");
    // Two children share the name popupManager, so a lookup by name could not tell them apart.
    EXPECT_EQ(childNames(*scene),
              (std::vector<std::string>{"baseLayer", "PlayerObserver", "popupManager",
                                        "popupManager", "effectsLayer"}));
    EXPECT_EQ(scene->alpha(), 0);
    // The clocks are made when the scene reaches the stage, so code that runs earlier must not use
    // them.
    EXPECT_FALSE(scene->animate);
    EXPECT_TRUE(log.contains("Scene constructor, using model JournalScene"));
    h.stage.stage->addChild(scene);
    ASSERT_TRUE(scene->animate);
    ASSERT_TRUE(scene->particlesAnimate);
    ASSERT_TRUE(scene->filters);
    // The scene fades in: after 0.75 s it is more than half visible but not complete, and after
    // 1.55 s its alpha is exactly 1.
    h.run(0.75);
    EXPECT_GT(scene->alpha(), 0.5);
    EXPECT_LT(scene->alpha(), 1);
    h.run(0.8);
    EXPECT_EQ(scene->alpha(), 1);
    scene->dispose();
}

TEST_F(SceneObjectTest, TheLoadingBarShowsTheLoadAndGoesBeforeTheSceneIsAdded) {
    std::vector<double> ratios;
    bool added = false;
    std::shared_ptr<SceneObject> scene;
    // The callback captures the variable by reference because the scene is assigned only when
    // build returns. That works as long as the callback waits for loadAssets.
    scene = build({test::SceneHarness::UI_CORE}, [&] {
        added = true;
        EXPECT_EQ(scene->progressBar(), nullptr);
    });
    scene->loadAssets();
    auto bar = scene->progressBar();
    ASSERT_TRUE(bar);
    // The bar hangs on the native overlay rather than on the scene, which is not on the stage
    // during loading.
    EXPECT_EQ(bar->parent(), NativeOverlay::instance().get());
    // Centred on a stage 1200 wide: (1200 - 175) / 2 = 512.5. The height is 0.8 of 1600, or 1280.
    EXPECT_EQ(bar->x(), (1200 - 175) / 2.0);
    EXPECT_EQ(bar->y(), 0.8 * 1600);
    for (int i = 0; i < 600 && !added; ++i) {
        h.frame();
        if (scene->progressBar()) ratios.push_back(scene->progressBar()->ratio());
    }
    EXPECT_TRUE(added);
    EXPECT_FALSE(bar->parent());
    EXPECT_TRUE(scene->assets()->getTextureAtlas("ui_core"));
    scene->dispose();
}

TEST_F(SceneObjectTest, ASceneChangeGoesToTheRootAsAnEvent) {
    auto scene = h.enter({});
    RecordPtr heard;
    h.stage.stage->addEventListener(GameEvent::LOAD_SCENE,
                                    [&](Event& e) { heard = GameEvent::resultOf(e); });
    scene->sceneModel()->loadScene("dominoGame", 2);
    // No frame is run in between, so the event must reach the root within the loadScene call.
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->get("name").asString(), "dominoGame");
    EXPECT_EQ(heard->get("assetVariants").asNumber(), 2);
    scene->dispose();
}

TEST_F(SceneObjectTest, FadesCoverTheStageAndAFadeInReplacesACoverAtOnce) {
    auto scene = h.enter({});
    int outs = 0, ins = 0;
    scene->fadeOut(SceneObject::WHITE, [&] { ++outs; });
    // The last child is drawn on top, and that is where a new cover goes.
    auto top = [&] { return scene->children().back(); };
    DisplayObjectPtr cover = top();
    ASSERT_TRUE(std::dynamic_pointer_cast<Quad>(cover));
    EXPECT_EQ(cover->alpha(), 0);
    EXPECT_EQ(cover->getBounds(nullptr), (Rectangle{0, 0, 1200, 1600}));
    h.run(0.25);
    scene->fadeIn(SceneObject::WHITE, [&] { ++ins; });
    EXPECT_FALSE(cover->parent());  // the old cover went at once
    DisplayObjectPtr full = top();
    ASSERT_TRUE(std::dynamic_pointer_cast<Quad>(full));
    EXPECT_EQ(full->alpha(), 1);
    // The fade-out began 0.75 s ago and calls back although its cover was removed. The fade-in has
    // had 0.5 s and is still running; at 1.1 s it is done and takes its own cover away.
    h.run(0.5);
    EXPECT_EQ(outs, 1);  // the first fade still completes
    EXPECT_TRUE(full->parent());
    h.run(0.6);
    EXPECT_EQ(ins, 1);
    EXPECT_FALSE(full->parent());

    // A fade-in whose cover a fade-out replaced leaves the new cover alone.
    scene->fadeIn();
    h.run(0.5);
    scene->fadeOut();
    DisplayObjectPtr last = top();
    // Long enough for the replaced fade-in to reach its end as well, which must not remove the
    // newer cover. A finished fade-out leaves its cover in place, fully opaque.
    h.run(1);
    EXPECT_EQ(last->parent(), scene.get());
    EXPECT_EQ(last->alpha(), 1);
    scene->dispose();
}

TEST_F(SceneObjectTest, DisposalTakesChildrenFirstThenTheModelThenEverythingRunning) {
    auto scene = build({});
    h.stage.stage->addChild(scene);
    auto db = GameDatabase::getInstance();
    int connections = db->getData(GamePlayer::PLAYER_TABLE)->getNumConnections();
    int fired = 0;
    // Work is left running on both clocks and in a fade. Disposal has to cancel all three, or
    // fired would rise during the later run.
    scene->animate->clock()->delayCall([&] { ++fired; }, 0.5);
    scene->particlesAnimate->clock()->delayCall([&] { ++fired; }, 0.5);
    scene->fadeOut(SceneObject::WHITE, [&] { ++fired; });
    scene->displayProgressBar();
    auto bar = scene->progressBar();
    scene->dispose();
    EXPECT_EQ(journal, (std::vector<std::string>{"model disposed", "destruct, children gone"}));
    // The scene held one connection to the player table and must give it back, since the table
    // outlives the scene.
    EXPECT_EQ(db->getData(GamePlayer::PLAYER_TABLE)->getNumConnections(), connections - 1);
    EXPECT_FALSE(bar->parent());
    EXPECT_FALSE(scene->animate);
    EXPECT_EQ(Tweener::ticker().size(), 0u);
    h.run(1);
    EXPECT_EQ(fired, 0);
    scene->dispose();  // twice is once
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SceneObjectTest, ThePlayerWatcherHearsEveryChangeOfThePlayerTable) {
    auto scene = h.enter({});
    std::vector<std::string> heard;
    auto watcher = GameObject::create<PlayerObserverObject>(scene, [&](const RecordPtr& change) {
        heard.push_back(change->get("id").asString() + " " + change->get("name").asString());
    });
    // The watcher attaches itself to the scene it is given, so disposing the scene ends its
    // listening too.
    EXPECT_EQ(watcher->parent(), scene.get());
    auto table = GameDatabase::getInstance()->getData(GamePlayer::PLAYER_TABLE);
    table->update("coins", 12);
    table->update("lives", 2);
    // The id is the kind of message and the name is the field that changed.
    EXPECT_EQ(heard, (std::vector<std::string>{"setData coins", "setData lives"}));
    scene->dispose();
    table->update("coins", 13);
    EXPECT_EQ(heard.size(), 2u);
}

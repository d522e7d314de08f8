// The base scene models: the load behind the progress bar, the common
// assets shared into the scene's store and given back, the sounds, the quest
// relay and the seeds of game scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/message/GameEvent.h"
#include "model/QuestFixture.h"
#include "model/core/GameScene.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Scene.h"
#include "support/model/ModelProbe.h"

using namespace zu;
using namespace zu::test;

namespace {

using Kind = ISceneAssetStore::Kind;

// An asset store whose assets are tokens: each queued folder loads one
// texture of its name, and the load reports the given fractions.
class FakeStore : public ISceneAssetStore {
  public:
    void enqueue(const std::string& folder) override { queued.push_back(folder); }
    void loadQueue(std::function<void(double)> onProgress) override {
        // The textures are held before the first report, so code that runs on a report already
        // finds them in the store.
        for (const auto& folder : queued) held[Kind::Texture][folder] = std::make_shared<int>(0);
        for (double r : reports) onProgress(r);
    }
    std::vector<std::string> names(Kind kind) const override {
        std::vector<std::string> out;
        auto it = held.find(kind);
        if (it != held.end())
            for (const auto& [name, asset] : it->second) out.push_back(name);
        return out;
    }
    void share(Kind kind, const std::string& name, const ISceneAssetStore& from) override {
        // Copying the pointer shares the token itself, which lets a test compare the two stores by
        // address. at() throws if the source does not hold the asset, and the cast requires the
        // source to be a FakeStore too.
        held[kind][name] = static_cast<const FakeStore&>(from).held.at(kind).at(name);
    }
    // Removing only drops this store's reference and leaves no entry in `disposed`, unlike
    // purge().
    void remove(Kind kind, const std::string& name) override { held[kind].erase(name); }
    void purge() override {
        // Whatever is still held counts as disposed, so shared assets must be removed before the
        // purge or their names would show up in the list.
        for (auto& [kind, assets] : held) {
            for (const auto& [name, asset] : assets) disposed.push_back(name);
            assets.clear();
        }
    }
    Value getObject(const std::string&) const override { return Value(); }

    size_t count() const {
        size_t n = 0;
        for (const auto& [kind, assets] : held) n += assets.size();
        return n;
    }

    std::map<Kind, std::map<std::string, std::shared_ptr<int>>> held;
    std::vector<std::string> queued;
    std::vector<double> reports = {1};
    std::vector<std::string> disposed;
};

class SceneModelTest : public EngineModelFixture {
  protected:
    void SetUp() override {
        EngineModelFixture::SetUp();
        common = std::make_shared<FakeStore>();
        // One asset of each of four kinds, so a full copy of the common store counts exactly 4.
        common->held[Kind::TextureAtlas]["ui_core"] = std::make_shared<int>(1);
        common->held[Kind::Texture]["splash"] = std::make_shared<int>(2);
        common->held[Kind::Sound]["click"] = std::make_shared<int>(3);
        common->held[Kind::Object]["balance_base"] = std::make_shared<int>(4);
        SceneRuntime rt;
        rt.createStore = [this] {
            auto store = std::make_shared<FakeStore>();
            // The fractions are copied when the store is created, so a test has to set `reports`
            // before it makes its scene.
            store->reports = reports;
            stores.push_back(store);
            return store;
        };
        rt.commonAssets = common;
        rt.registerSound = [this](const std::string& name, const ISceneAssetStore&) {
            sounds.push_back(name);
        };
        rt.clearSounds = [this] { sounds.clear(); };
        rt.collectGarbage = [this] { ++collections; };
        rt.player = [] { return MyPlayer::getInstance(); };
        Scene::setRuntime(std::move(rt));
    }
    void TearDown() override {
        // The runtime is static and its callbacks capture this fixture, so it is replaced here
        // before the fixture is destroyed.
        Scene::setRuntime({});
        Scene::setClassAssets(nullptr);
        EngineModelFixture::TearDown();
    }

    // Makes a scene of the "domino" game whose callback only counts in `shown`, so a test can tell
    // when the view would be shown.
    template <class Model = Scene>
    std::shared_ptr<Model> makeScene(std::vector<std::string> folders = {}) {
        GameDefs game;
        game.GAME_ID = "domino";
        SceneData entry;
        entry.game = game;
        return std::make_shared<Model>(
            std::move(folders), [this] { ++shown; }, entry);
    }

    std::shared_ptr<FakeStore> common;
    std::vector<std::shared_ptr<FakeStore>> stores;
    std::vector<double> reports = {1};
    std::vector<std::string> sounds;
    int collections = 0;
    int shown = 0;
};

TEST_F(SceneModelTest, SceneWithoutFoldersHoldsExactlyTheCommonAssets) {
    auto scene = makeScene();
    ModelProbe view(*scene);
    scene->loadAssets();

    EXPECT_EQ(view.ids(), (std::vector<std::string>{"displayProgressBar", "progressBarRatio",
                                                    "removeProgressBar"}));
    EXPECT_EQ(view.last("progressBarRatio")->get("ratio").toNumber(), 1);
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(Scene::classAssets(), scene->assets());
    // No folder was queued, so the four common assets are all there is.
    EXPECT_EQ(stores[0]->count(), 4u);
    EXPECT_EQ(stores[0]->held[Kind::Texture]["splash"], common->held[Kind::Texture]["splash"])
        << "shared, not copied";
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    EXPECT_EQ(collections, 1);
    EXPECT_TRUE(
        log.contains("Copying texture atlas ui_core from static asset manager to scene asset "
                     "manager"));
    EXPECT_TRUE(log.contains("Copying object balance_base from static asset manager"));
    EXPECT_TRUE(log.contains("Adding sound click to sound manager"));
    EXPECT_EQ(shown, 0) << "the view is shown only once it has removed its bar";
}

TEST_F(SceneModelTest, EachWholePercentIsLoggedOnceAndZeroNever) {
    // 0.004 is below one percent and is not logged, 0.5 logs 50%, 0.505 is cut to 50% again and
    // stays silent, and 1 logs 100%. That makes two lines, though the view hears all four ratios.
    reports = {0.004, 0.5, 0.505, 1};
    auto scene = makeScene({"games/domino"});
    ModelProbe view(*scene);
    scene->loadAssets();

    EXPECT_EQ(view.count("progressBarRatio"), 4u);
    EXPECT_EQ(view.count("removeProgressBar"), 1u);
    int percentLines = 0;
    // The comparison adds 1 for each line that holds the percent text and 0 for the others.
    for (const auto& line : log.lines()) percentLines += line.find("% ...") != std::string::npos;
    EXPECT_EQ(percentLines, 2);
    EXPECT_TRUE(log.contains("Loading scene assets 50% ..."));
    EXPECT_TRUE(log.contains("Loading scene assets 100% ..."));
    EXPECT_EQ(stores[0]->queued, std::vector<std::string>{"games/domino"});
}

TEST_F(SceneModelTest, LeavingGivesTheCommonAssetsBackAndFreesItsOwn) {
    auto scene = makeScene({"games/domino"});
    scene->loadAssets();
    // This second step shows the view; loadAssets() alone leaves `shown` at 0.
    scene->loadAssetsFinish();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.contains("All loaded"));

    scene->unload();
    // Only the scene's own folder is disposed of: the shared assets were taken out of its store
    // before the purge.
    EXPECT_EQ(stores[0]->disposed, std::vector<std::string>{"games/domino"});
    EXPECT_EQ(common->count(), 4u) << "the common store keeps everything";
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(
        log.contains("Removing sound click from static asset manager to scene asset "
                     "manager"));

    // The next scene registers the common sounds again.
    makeScene()->loadAssets();
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
}

TEST_F(SceneModelTest, FinishedQuestReachesTheLoadedSceneOnce) {
    auto scene = makeScene();
    ModelProbe view(*scene);
    scene->loadAssets();
    // The scene relays finished quests only between loadAssetsFinish() and unload(), so this early
    // event is lost and not kept for later.
    Quests::postEvent(GameEvent::QUEST_FINISH, rec({{"quest", 7}}));
    EXPECT_EQ(view.count("questFinished"), 0u) << "not relayed before the load is finished";

    scene->loadAssetsFinish();
    Quests::postEvent(GameEvent::QUEST_FINISH, rec({{"quest", 7}}));
    ASSERT_EQ(view.count("questFinished"), 1u);
    EXPECT_EQ(view.last("questFinished")->get("quest").toInt(), 7);

    scene->unload();
    // A different quest number is posted after leaving, and the count stays at 1 because the scene
    // no longer listens.
    Quests::postEvent(GameEvent::QUEST_FINISH, rec({{"quest", 8}}));
    EXPECT_EQ(view.count("questFinished"), 1u);
}

TEST_F(SceneModelTest, GameScenesPlayWithSuccessiveSeedsAndStartAtNoScore) {
    auto player = MyPlayer::getInstance();
    const auto& seeds = player->seeds();
    const int start = player->randSeedIndex();
    auto first = makeScene<GameScene>();
    // Making a game scene moves the player to the next seed. The modulo covers a start at the end
    // of the list, where the next seed is the first one again.
    EXPECT_EQ(player->randSeed(), seeds[static_cast<size_t>(start + 1) % seeds.size()]);
    auto second = makeScene<GameScene>();
    EXPECT_EQ(player->randSeed(), seeds[static_cast<size_t>(start + 2) % seeds.size()]);

    // The coins are set after both scenes are made, so the 0 below comes from loading the scene
    // and not from its constructor.
    player->setCoins(42);
    second->loadAssets();
    second->loadAssetsFinish();
    EXPECT_EQ(player->coins(), 0);
}

TEST_F(SceneModelTest, GoToSceneRequestsTheWholePartOfTheVariants) {
    auto scene = makeScene<GameScene>();
    ModelProbe view(*scene);
    struct Case {
        double variants;
        int sent;
    };
    // The fraction is cut towards zero, so -2.5 gives -2 and not -3. NaN and infinity have no
    // whole part and are sent as 0.
    for (const Case& c : {Case{3.7, 3}, Case{-2.5, -2}, Case{std::nan(""), 0},
                          Case{std::numeric_limits<double>::infinity(), 0}}) {
        scene->goToScene("dominoMenu", true, c.variants);
        // The probe keeps the messages of the earlier cases too, so only the latest request
        // belongs to this one.
        auto request = view.last("loadScene");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->get("name").toString(), "dominoMenu");
        EXPECT_EQ(request->get("assetVariants").toInt(), c.sent) << c.variants;
    }
    // Both names are built from the game's id, "domino", with "Game" or "Menu" after it.
    EXPECT_EQ(scene->GAME_SCENE_ID(), "dominoGame");
    EXPECT_EQ(scene->MENU_SCENE_ID(), "dominoMenu");
}

}  // namespace

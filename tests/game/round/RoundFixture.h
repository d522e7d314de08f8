#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/round/GameSceneObject.h"
#include "game/round/ResultOverlay.h"
#include "game/round/UIPopup_AddTime.h"
#include "game/round/UITopBar_Game.h"
#include "model/core/GameScene.h"
#include "model/core/MyPlayer.h"
#include "services/sdk/AdsSdk.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/PostbackSdk.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuGameServices.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/layout/AlignUtils.h"

namespace zu::test {

// Analytics that keeps each event's name and parameters.
class RoundAnalytics : public AnalyticsSdk {
  public:
    struct Event {
        std::string name;
        Record params;
    };
    void logEvent(const std::string& name, const Record& params) override {
        events.push_back({name, params});
    }
    void setUserId(const std::string&) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
    std::vector<Event> events;
};

// Postbacks counted by their event.
class RoundPostbacks : public PostbackSdk {
  public:
    void get(const std::string&, const Query& query,
             std::function<void(const std::string&)>) override {
        for (const auto& [k, v] : query)
            if (k == "event") sent.push_back(v);
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : sent) n += e == event;
        return n;
    }
    std::vector<std::string> sent;
};

// Rewarded videos that answer when the test says so.
class ScriptedAds : public AdsSdk {
  public:
    bool isRewardedReady() override { return ready; }
    void showRewarded(Done done) override { waiting.push_back(std::move(done)); }
    // Answers the oldest request; false when none waits.
    bool answer(Outcome outcome) {
        if (waiting.empty()) return false;
        Done done = std::move(waiting.front());
        waiting.pop_front();
        done(outcome, "", 0);
        return true;
    }
    bool ready = true;
    std::deque<Done> waiting;
};

// The tower game's entry of the scene table, with a round of 30 s.
inline SceneData towerData() {
    SceneData data;
    GameDefs defs;
    defs.GAME_ID = "tower";
    defs.GAME_NAME = "Stack Tower";
    defs.GAME_TIME = 30;
    defs.LEADERBOARD_ID = "LB-tower";
    defs.GAME_LINK = "https://links.example.invalid/tower";
    data.gameDefs = defs;
    return data;
}

// The art the round frame draws on: dialogs, icons, the top bar's buttons
// and the banner with the hub's picture.
inline std::vector<std::string> roundFolders() {
    return {SceneHarness::UI_CORE, "assets/common/ui/core_icons/etc1",
            "assets/games/domino/game/etc1", "assets/menu/bg"};
}

// The smallest game a round can be played in: a picture under the top bar,
// play that begins after the countdown, and a death, a win or the timer's end
// whenever the test asks.
class TestGameScene : public GameSceneObject {
  public:
    using GameSceneObject::GameSceneObject;

    void die() {
        playing = false;
        showResultOverlay(done(), true);
    }
    void win() {
        playing = false;
        showResult(done());
    }
    void revive() override {
        ++revives;
        playing = true;
    }

    bool playing = false;
    int revives = 0;
    int timeUps = 0;
    int completions = 0;

  protected:
    void construct() override {
        GameSceneObject::construct();
        setName("towerScene");
    }
    void onObjectAddedToStage(Event& event) override {
        GameSceneObject::onObjectAddedToStage(event);
        if (UI_TopBar) return;
        std::weak_ptr<TestGameScene> weak = sharedAs<TestGameScene>();
        UI_TopBar = GameObject::create<UITopBar_Game>(sharedAs<SceneObject>(), [weak] {
            auto self = weak.lock();
            if (!self) return;
            ++self->timeUps;
            self->playing = false;
            self->showResultOverlay(self->done(), false);
        });
        if (auto bg = assets()->getTexture("menu_bg")) baseLayer->addChild(Image::create(bg));
        addChild(UI_TopBar);
        AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);
        addChild(overlayManager);
        addChild(popupManager);
        startCountdownOnTournament([weak] {
            auto self = weak.lock();
            if (!self) return;
            self->UI_TopBar->timer->start();
            self->playing = true;
        });
        if (!isTournament()) playing = true;
    }

  private:
    Callback done() {
        std::weak_ptr<TestGameScene> weak = sharedAs<TestGameScene>();
        return [weak] {
            if (auto self = weak.lock()) ++self->completions;
        };
    }
};

// A tower game's scene on the stage, over services that record what the
// round sends and videos that answer on demand.
class RoundTest : public ::testing::Test {
  protected:
    static constexpr const char* GAME = "towerGame";
    static constexpr int PRACTICE = 0;
    static constexpr int TOURNAMENT = 1;

    void SetUp() override {
        // No particle pools here: a registry left by an earlier test would
        // lack them.
        previousParticles = SceneObject::appParticles();
        SceneObject::setAppParticles(nullptr);
        Backends backends = Backends::offline(Settings());
        backends.analytics = analytics;
        backends.ads = ads;
        backends.postbacks = postbacks;
        offlineGames = std::dynamic_pointer_cast<OfflineGameServices>(backends.gameServices);
        Backends::install(backends);
        ZuFirebaseAnalytics::destroyInstance();
        ZuGameServices::destroyInstance();
    }
    void TearDown() override {
        if (scene) {
            scene->removeFromParent();
            scene->dispose();
            scene.reset();
        }
        harness.frame();
        ZuFirebaseAnalytics::destroyInstance();
        ZuGameServices::destroyInstance();
        Backends::install(Backends::offline(Settings()));
        SceneObject::setAppParticles(previousParticles);
    }

    // Enters the game in the mode; it is on the stage when this returns.
    std::shared_ptr<TestGameScene> enter(int mode) {
        MyPlayer::getInstance()->setSelectedWorld(mode);
        auto root = harness.stage.stage;
        auto added = std::make_shared<std::function<void()>>();
        scene = GameObject::create<TestGameScene>(
            root, roundFolders(), SceneObject::modelClass<GameScene>(), [added] { (*added)(); },
            towerData());
        std::weak_ptr<TestGameScene> weak = scene;
        *added = [weak, root] {
            if (auto v = weak.lock()) root->addChild(v);
        };
        scene->loadAssets();
        for (int i = 0; i < 600 && !scene->stage(); ++i) harness.frame();
        EXPECT_TRUE(scene->stage());
        return scene;
    }

    // Frames until pred holds, for at most `seconds`; whether it held.
    bool runUntil(const std::function<bool()>& pred, double seconds = 10) {
        for (long i = std::lround(seconds / SceneHarness::STEP); i > 0 && !pred(); --i)
            harness.frame();
        return pred();
    }
    // Past the countdown of a tournament round, into play.
    void startPlay() {
        ASSERT_TRUE(runUntil([&] { return scene->playing; }, 5));
    }

    std::shared_ptr<Timeout> timer() const { return scene->UI_TopBar->timer->model(); }
    std::shared_ptr<UIPopup_AddTime> offer() const {
        return std::dynamic_pointer_cast<UIPopup_AddTime>(scene->popupManager->activePopup());
    }
    std::shared_ptr<ResultOverlay> result() const {
        return std::dynamic_pointer_cast<ResultOverlay>(scene->overlayManager->activePopup());
    }
    // Taps a button once its popup has come to rest.
    void tap(const DisplayObject& button) {
        harness.stage.fingers.tapObject(button);
        harness.frame();
        runUntil([] { return false; }, 0.1);
    }
    // Waits for the offer to have arrived and returns it.
    std::shared_ptr<UIPopup_AddTime> shownOffer() {
        runUntil([&] { return offer() && offer()->isShown() && offer()->onShowCallback; }, 2);
        runUntil([] { return false; }, 1);
        return offer();
    }

    // The round frame's own events, in order; the ad wrapper's are left out.
    std::vector<std::string> frameEvents() const {
        static const std::vector<std::string> FRAME = {"time_extension_offer",
                                                       "time_extension_accept",
                                                       "time_extension_deny",
                                                       "level_finish",
                                                       "tournament_stats",
                                                       "time_buy",
                                                       "time_keep"};
        std::vector<std::string> out;
        for (const auto& e : analytics->events)
            if (std::find(FRAME.begin(), FRAME.end(), e.name) != FRAME.end()) out.push_back(e.name);
        return out;
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == event;
        return n;
    }
    const RoundAnalytics::Event* last(const std::string& event) const {
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->name == event) return &*it;
        return nullptr;
    }

    EngineModels models{"round"};
    SceneFonts fonts;
    SceneHarness harness;
    std::shared_ptr<RoundAnalytics> analytics = std::make_shared<RoundAnalytics>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<RoundPostbacks> postbacks = std::make_shared<RoundPostbacks>();
    std::shared_ptr<OfflineGameServices> offlineGames;
    std::shared_ptr<TestGameScene> scene;
    ParticleEffectsPtr previousParticles;
};

}  // namespace zu::test

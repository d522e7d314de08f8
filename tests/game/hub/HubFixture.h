#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/core/Storage.h"
#include "base/message/GameEvent.h"
#include "base/time/TaskQueue.h"
#include "game/app/MyGameSprite.h"
#include "game/hub/LeaderboardScreen.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/database/GameDatabase.h"
#include "platform/runtime/FontGenerator.h"
#include "services/net/HttpClient.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuFirebaseLinks.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuPushNotifications.h"
#include "support/base/LogCapture.h"
#include "support/view/SceneHarness.h"
#include "view/popups/PopupManagerObject.h"
#include "view/sound/MusicEngine.h"

namespace zu::test {

// The game's root on a stage with the hub's real art (menu backgrounds,
// the two UI atlases and the board atlas of the round buttons), the two
// start-up fonts rendered from the packaged TTFs, offline services unless a
// test installs others, and a private storage folder.
class HubFixture : public ::testing::Test {
  protected:
    static constexpr const char* COMMON[] = {
        "assets/menu/bg", "assets/common/audio", "assets/common/ui/core/etc1",
        "assets/common/ui/core_icons/etc1", "assets/games/domino/game/etc1"};

    void SetUp() override {
        storage_ = std::filesystem::temp_directory_path() /
                   ("zu_hub_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(storage_);
        std::filesystem::create_directories(storage_);
        Storage::setDirectory(storage_.string());
        Settings::setCurrent(Settings());
        Backends::install(Backends::offline(Settings()));
        reset();
        const std::string fonts = std::string(ZU_BUILD_DIR) + "/assets/fonts/";
        FontGenerator::registerFamily(GameSprite::FONT_FAMILY_NORMAL, fonts + "OpenSans-Light.ttf");
        FontGenerator::registerFamily(GameSprite::FONT_FAMILY_BOLD, fonts + "OpenSans-Bold.ttf");
    }
    void TearDown() override {
        if (root) root->dispose();
        root.reset();
        // The root installs the desktop's board screen, which outlives scenes.
        if (auto board = LeaderboardScreen::current()) board->close();
        GameServicesSdk::setLeaderboardScreen(nullptr);
        MyGameSprite::registerSceneClasses();
        reset();
        Settings::setCurrent(Settings());
        Backends::install(Backends::offline(Settings()));
        std::filesystem::remove_all(storage_);
    }
    static void reset() {
        ZuFirebaseLinks::destroyInstance();
        ZuFirebaseAuth::destroyInstance();
        ZuFirebaseAnalytics::destroyInstance();
        ZuGameServices::destroyInstance();
        ZuPushNotifications::destroyInstance();
        Quests::resetInstance();
        MyPlayer::destroyInstance();
        GameDatabase::resetInstance();
    }

    // The root started on the hub.
    void start() {
        auto common = AssetStore::create();
        for (const char* folder : COMMON) common->enqueue(folder);
        bool loaded = false;
        common->loadQueue([&](double ratio) { loaded = ratio >= 1; });
        for (int i = 0; i < 600 && !loaded; ++i) harness.frame();
        root = MyGameSprite::create();
        harness.stage.stage->addChild(root);
        root->start(common);
        waitForScene("gameSelect");
    }
    // Frames until the scene of the key is on the stage and has faded in.
    void waitForScene(const std::string& key) {
        auto shown = [&] {
            return root->scene() && root->scene()->stage() && root->sceneKey() == key;
        };
        for (int i = 0; i < 900 && !shown(); ++i) harness.frame();
        ASSERT_TRUE(shown()) << key << " (now " << root->sceneKey() << ")";
        harness.run(1.6);
    }
    template <class V>
    std::shared_ptr<V> sceneAs() const {
        return std::dynamic_pointer_cast<V>(root->scene());
    }
    // Taps the object's centre and lets the tap's delay and the popup's
    // drop run out.
    void tap(const DisplayObject& object, double settle = 1.2) {
        harness.stage.fingers.tapObject(object);
        harness.run(settle);
    }
    PopupPtr activePopup() const { return root->scene()->popupManager->activePopup(); }

    // The analytics events written so far, one JSON line each.
    std::string analytics() const {
        std::ifstream in(storage_ / OfflineAnalytics::FILE_NAME);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The stage as the player sees it, written to build/tests/out/<name>.png.
    void screenshot(const std::string& name);

    std::filesystem::path storage_;
    LogCapture log;
    SceneHarness harness;
    std::shared_ptr<MyGameSprite> root;
};

}  // namespace zu::test

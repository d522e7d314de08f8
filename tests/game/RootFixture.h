#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/Storage.h"
#include "base/message/GameEvent.h"
#include "game/app/MyGameSprite.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/core/Tutorial.h"
#include "model/database/GameDatabase.h"
#include "model/domino/level/Levels.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuPushNotifications.h"
#include "support/base/LogCapture.h"
#include "support/view/SceneHarness.h"

namespace zu::test {

namespace fs = std::filesystem;

constexpr const char* COMMON_FOLDERS[] = {"assets/menu/bg",
                                          SceneHarness::UI_CORE,
                                          "assets/common/ui/core_icons/etc1",
                                          "assets/games/domino/ui/map/etc1",
                                          "assets/games/domino/ui/game/etc1",
                                          "assets/games/domino/game/etc1",
                                          "assets/games/domino/data",
                                          "assets/common/effects"};

// The game's root on a stage, with the built asset tree, an empty common
// store, offline services and a private storage folder.
class RootFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        storage_ = fs::temp_directory_path() /
                   ("zu_root_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(storage_);
        fs::create_directories(storage_);
        Storage::setDirectory(storage_.string());
        Backends::install(Backends::offline(Settings()));
        reset();
    }
    void TearDown() override {
        if (root) root->dispose();
        root.reset();
        MyGameSprite::registerSceneClasses();
        reset();
        fs::remove_all(storage_);
    }
    static void reset() {
        ZuFirebaseAuth::destroyInstance();
        ZuGameServices::destroyInstance();
        ZuPushNotifications::destroyInstance();
        Quests::resetInstance();
        // The tutorial flags hold a table of the database dropped below.
        Tutorial::resetInstance();
        Levels::resetInstance();
        ItemsDatabase::resetInstance();
        MyPlayer::destroyInstance();
        GameDatabase::resetInstance();
    }

    // `extra` folders join the common ones (the effects, for screens that
    // play particles).
    void start(const std::vector<std::string>& extra = {}) {
        // The common folders the screens draw from: the dialogs' and
        // buttons' art, the map's and the puzzle's atlases and its data.
        auto common = AssetStore::create();
        for (const char* folder : COMMON_FOLDERS) common->enqueue(folder);
        for (const auto& folder : extra) common->enqueue(folder);
        bool loaded = false;
        common->loadQueue([&](double ratio) { loaded = ratio >= 1; });
        for (int i = 0; i < 600 && !loaded; ++i) harness.frame();
        root = MyGameSprite::create();
        harness.stage.stage->addChild(root);
        root->start(common);
        waitForScene();
    }
    // Frames until the scene of the key (the current one by default) is on the stage.
    void waitForScene(const std::string& key = "") {
        auto shown = [&] {
            return root->scene() && root->scene()->stage() &&
                   (key.empty() || root->sceneKey() == key);
        };
        for (int i = 0; i < 600 && !shown(); ++i) harness.frame();
        ASSERT_TRUE(shown()) << key;
    }
    void request(const std::string& key, int variants = 0) {
        GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", key}, {"assetVariants", variants}}));
        root->dispatchEvent(load);
    }
    int saves() const { return log.count("Saving database to JSON"); }
    std::string saveFile() const {
        std::ifstream in(storage_ / GameDatabase::SAVE_FILE);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path storage_;
    LogCapture log;
    SceneHarness harness;
    std::shared_ptr<MyGameSprite> root;
};

}  // namespace zu::test

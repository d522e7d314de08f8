#include "game/app/MyGameSprite.h"

#include "base/core/Debug.h"
#include "model/database/GameDatabase.h"
#include "model/core/Quests.h"
#include "services/wrappers/ZuGameServices.h"
#include "services/wrappers/ZuLocalNotifications.h"
#include "services/wrappers/ZuPushNotifications.h"
#include "game/app/ProgressBar.h"
#include "model/core/MyPlayer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AssetStore.h"
#include "platform/runtime/FontGenerator.h"
#include "platform/runtime/NativeOverlay.h"
#include "game/app/ZuGame.h"

namespace zu {

const std::array<GameColor, 10> MyGameSprite::GAME_COLORS = {{{226, 76, 84},
                                                              {39, 121, 209},
                                                              {83, 163, 53},
                                                              {185, 127, 36},
                                                              {226, 76, 84},
                                                              {226, 76, 84},
                                                              {226, 76, 84},
                                                              {226, 76, 84},
                                                              {226, 76, 84},
                                                              {226, 76, 84}}};

const std::string MyGameSprite::FONT_GLYPHS =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,!?:-+\"'/\\()[];_#$%^&*~@";

std::shared_ptr<AssetStore> MyGameSprite::assets;

namespace {
std::weak_ptr<MyGameSprite>& instanceSlot() {
    static std::weak_ptr<MyGameSprite> slot;
    return slot;
}
}  // namespace

MyGameSprite::MyGameSprite() { setName("root"); }

std::shared_ptr<MyGameSprite> MyGameSprite::create() {
    auto root = std::make_shared<MyGameSprite>();
    if (instanceSlot().expired()) instanceSlot() = root;
    // The player model exists before anything loads.
    MyPlayer::getInstance();
    return root;
}

std::shared_ptr<MyGameSprite> MyGameSprite::getInstance() {
    if (auto r = instanceSlot().lock()) return r;
    return create();
}

void MyGameSprite::start(std::shared_ptr<AssetStore> commonAssets) {
    assets = std::move(commonAssets);

    double stageW = stage() ? stage()->stageWidth() : ZuGame::DESIGN_WIDTH;
    double stageH = stage() ? stage()->stageHeight() : ZuGame::DESIGN_HEIGHT;
    progressBar_ = ProgressBar::create(175, 20);
    progressBar_->setPosition((stageW - 175) / 2, 0.7 * stageH);
    NativeOverlay::instance()->addChild(progressBar_);

    ZuLocalNotifications::instance();
    onStart();
    renderFonts();

    Quests::getInstance()->loadQuestsDatabase();
    // The load is synchronous and completes in every case, also without a
    // save file or with one that cannot be read.
    auto weak = std::weak_ptr<MyGameSprite>(sharedAs<MyGameSprite>());
    GameDatabase::getInstance()->load([weak] {
        if (auto self = weak.lock()) self->onSaveLoaded();
    });
}

void MyGameSprite::onStart() {
    auto player = MyPlayer::getInstance();
    ZuGameServices::instance()->initService([] {
        auto services = ZuGameServices::instance();
        if (!services->player()) return;
        auto p = MyPlayer::getInstance();
        p->setGP_id(services->player()->id);
        p->setGP_iconURL(services->player()->imageUrl);
        p->setGP_name(services->player()->displayName);
    });
    ZuPushNotifications::instance()->initService([] {
        Debug::log("OneSignal initialized and registered, setting ID for player");
        MyPlayer::getInstance()->setOneSignal_id(ZuPushNotifications::instance()->serviceToken());
    });
}

void MyGameSprite::renderFonts() {
    FontGenerator::Options options;
    options.size = 80;
    options.color = 0xFFFFFF;
    FontGenerator::generateFromFamily(ZuGame::FONT_FAMILY_NORMAL, "Segoe", FONT_GLYPHS, options);
    FontGenerator::generateFromFamily(ZuGame::FONT_FAMILY_BOLD, "Hallo", FONT_GLYPHS, options);
}

void MyGameSprite::onSaveLoaded() {
    auto player = MyPlayer::getInstance();
    if (player->numLaunches() == 0) {
        std::printf("GENERATE RAND ACHIEVEMENTS\n");
        Quests::getInstance()->generateRandomAchievements();
    }
    player->setNumLaunches(player->numLaunches() + 1);
    player->setDailyReward();
    if (progressBar_) {
        progressBar_->removeFromParent();
        progressBar_.reset();
    }
    loadScene(initialSceneName_);
}

void MyGameSprite::loadScene(const std::string& key) {
    Debug::log("Loading scene: '" + key + "'");
    if (scene_) {
        scene_->removeFromParent(true);
        scene_.reset();
        GameDatabase::getInstance()->save();
    }
    currentSceneName_ = key;
    scene_ = buildPlaceholderScene();
    addChild(scene_);
}

DisplayObjectPtr MyGameSprite::buildPlaceholderScene() {
    // The hub as a still picture: its background, the logo and the four games.
    auto scene = std::make_shared<Sprite>();
    scene->setName(currentSceneName_);
    if (!assets) return scene;
    double stageW = stage() ? stage()->stageWidth() : ZuGame::DESIGN_WIDTH;
    double stageH = stage() ? stage()->stageHeight() : ZuGame::DESIGN_HEIGHT;
    auto add = [&](const std::string& name, double cx, double cy, double scale) {
        auto texture = assets->getTexture(name);
        if (!texture) {
            Debug::log("Missing texture " + name);
            return;
        }
        auto image = Image::create(texture);
        image->setScale(scale);
        image->setPosition(cx - image->width() / 2, cy - image->height() / 2);
        scene->addChild(image);
    };
    if (auto bg = assets->getTexture("menu_bg")) {
        auto image = Image::create(bg);
        image->setWidth(stageW);
        image->setHeight(stageH);
        scene->addChild(image);
    }
    add("menu_logo", stageW / 2, 0.17 * stageH, 1.0);
    const char* games[] = {"logo_domino", "logo_HO", "logo_tower", "logo_lumberjack"};
    for (int i = 0; i < 4; ++i)
        add(games[i], stageW / 2 + (i % 2 ? 275 : -275), 0.45 * stageH + (i / 2) * 340, 0.68);
    return scene;
}

}  // namespace zu

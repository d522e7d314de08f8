/*
 * Builds the map screen when its object reaches the stage: the level catalogue is made sure of
 * first, then the map container and the bar are created, placed and slid in with a white fade. The
 * order matters, because the slide takes as its goal the resting positions that the setup has just
 * given them. Both fades and the teardown share one list of slide tweens, so a new fade stops the
 * one before it. The two timers belong to the scene and are disposed with it.
 */
#include "game/domino/DominoMapSceneObject.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "game/domino/MapContainerObject.h"
#include "game/domino/UIPopup_Lives.h"
#include "game/domino/UITopBar_Map.h"
#include "model/core/MyPlayer.h"
#include "model/core/Quests.h"
#include "model/domino/level/Levels.h"
#include "platform/display/Image.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/DisplayTweens.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/SoundManager.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/AdsWrapper.h"
#include "view/layout/AlignUtils.h"
#include "view/widgets/UISounds.h"

namespace zu {

DominoMapSceneObject::DominoMapSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                                           std::vector<std::string> assetFolders,
                                           ModelClass modelClass,
                                           Scene::LoadedCallback onAssetsLoaded,
                                           SceneData sceneDefs)
    : SceneObject(std::move(gameSprite), std::move(assetFolders), std::move(modelClass),
                  std::move(onAssetsLoaded), std::move(sceneDefs)) {}

void DominoMapSceneObject::construct() {
    SceneObject::construct();
    setName(NAME);
}

// Returns at once when worlds are already loaded. With no class-wide asset store an empty value is
// passed to load(). An invalid_argument thrown there is logged and goes no further, so the rest of
// the scene is still built.
void DominoMapSceneObject::ensureCatalogue() {
    auto levels = Levels::getInstance();
    if (!levels->worlds.empty()) return;
    const auto& store = Scene::classAssets();
    const Value balance = store ? store->getObject(Levels::dataObjectName("balance")) : Value();
    try {
        levels->load(balance);
    } catch (const std::invalid_argument& e) {
        Debug::log(std::string("ERROR: ") + e.what());
    }
}

void DominoMapSceneObject::onObjectAddedToStage(Event& event) {
    SceneObject::onObjectAddedToStage(event);
    player = MyPlayer::getInstance();
    SoundManager::instance().setGlobalVolume(player->volume());
    if (!player->GDPR()) askForConsent();

    _questTimer = Timeout::create(QUEST_TIMER, QUEST_SECONDS, true, false, true);
    _livesTimer = Timeout::create(LIVES_TIMER, LIVES_SECONDS, true, true, true);
    if (particles) particles->setClock(particlesAnimate->clock());

    // The map's markers stand on the common menu background.
    if (auto bg = assets() ? assets()->getTexture(BACKGROUND) : nullptr) {
        auto image = Image::create(bg);
        AlignUtils::coverRect(*image, stageArea());
        baseLayer->addChild(image);
    }
    ensureCatalogue();
    auto self = sharedAs<DominoMapSceneObject>();
    _mapContainer = GameObject::create<MapContainerObject>(self);
    addChild(_mapContainer);
    UI_TopBar = GameObject::create<UITopBar_Map>(self);
    addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);
    // The map rests right under the bar. initialY has to be taken here, before fadeIn() moves the
    // container below the stage.
    _mapContainer->setY(UI_TopBar->height());
    _mapContainer->initialY = _mapContainer->y();

    // The map does not count the day frame by frame: it catches up with the
    // wall clock here, at each entry.
    _questTimer->start([] { Quests::getInstance()->generateRandomAchievements(); });

    // Added after the map and the bar, so that overlays and popups are drawn over both.
    addChild(overlayManager);
    addChild(popupManager);

    // The delayed call holds the scene weakly, so leaving within the two seconds does not keep it
    // alive. Lives are read when the call fires, not at entry.
    std::weak_ptr<DominoMapSceneObject> weak = self;
    particlesAnimate->clock()->delayCall(
        [weak] {
            auto s = weak.lock();
            if (s && !s->isDisposed() && MyPlayer::getInstance()->lives() <= 0) s->offerLives();
        },
        LIVES_OFFER_DELAY);
    player->setShowDailyReward(false);
    fadeIn();
}

void DominoMapSceneObject::askForConsent() {
    // Where no consent is required the player's flag stays as it was, so this check runs again at
    // the next entry.
    if (!AdsWrapper::isConsentRequired()) return;
    NativeAlert::show(CONSENT_TITLE, CONSENT_TEXT, {CONSENT_READ, CONSENT_AGREE}, [](int button) {
        if (button == 0) Device::openURL(Settings::current().get("privacyPolicyUrl"));
        MyPlayer::getInstance()->setGDPR(true);
        AdsWrapper::acceptServiceTerms();
    });
}

void DominoMapSceneObject::offerLives() {
    if (isDisposed() || !popupManager) return;
    popupManager->queuePopup(GameObject::create<UIPopup_Lives>(sharedAs<SceneObject>()));
}

void DominoMapSceneObject::finishGame() {
    UISounds::play("gameover");
}

// The callback belongs to the base fade and does not wait for the slides. The resting places are
// read before the two objects are moved off the stage, and become the tweens' goals: a bar 120
// high resting at 0 jumps to -120 and slides back to 0.
void DominoMapSceneObject::fadeIn(uint32_t, Callback callback) {
    SceneObject::fadeIn(WHITE, std::move(callback));
    if (!_mapContainer || !UI_TopBar) return;
    const double mapY = _mapContainer->y(), barY = UI_TopBar->y();
    _mapContainer->setY(AlignUtils::stageHeight());
    UI_TopBar->setY(-UI_TopBar->height());
    // Slides of an earlier fade would pull at the same y, so they are stopped before the list is
    // replaced.
    for (auto& t : _slides) t->kill();
    _slides = {tween(_mapContainer, SLIDE_SECONDS, Y{mapY}),
               tween(UI_TopBar, SLIDE_SECONDS, Y{barY})};
    for (auto& t : _slides) {
        t->setTransition(Tweener::DEFAULT_TRANSITION).setDelay(SLIDE_IN_DELAY);
        Tweener::add(t);
    }
}

// The slides start from wherever the map and the bar stand, with no delay: the map leaves through
// the bottom edge, the bar by its own height above the top.
void DominoMapSceneObject::fadeOut(uint32_t, Callback callback) {
    SceneObject::fadeOut(WHITE, std::move(callback));
    if (!_mapContainer || !UI_TopBar) return;
    for (auto& t : _slides) t->kill();
    _slides = {tween(_mapContainer, SLIDE_SECONDS, Y{AlignUtils::stageHeight()}),
               tween(UI_TopBar, SLIDE_SECONDS, Y{-UI_TopBar->height()})};
    for (auto& t : _slides) {
        t->setTransition(Tweener::DEFAULT_TRANSITION);
        Tweener::add(t);
    }
}

void DominoMapSceneObject::destruct() {
    for (auto& t : _slides) t->kill();
    _slides.clear();
    // Either timer is still null when the scene goes before it ever reached the stage.
    for (auto* timer : {&_questTimer, &_livesTimer})
        if (*timer) (*timer)->dispose();
    SceneObject::destruct();
}

}  // namespace zu

#include "game/lumberjack/LumberjackSceneObject.h"

#include "base/core/Debug.h"
#include "game/lumberjack/UITopBar.h"
#include "game/round/UIMyPopup_Tutorial.h"
#include "platform/runtime/SoundManager.h"
#include "view/layout/AlignUtils.h"

namespace zu {

void LumberjackSceneObject::construct() {
    GameSceneObject::construct();
    setName(NAME);
}

void LumberjackSceneObject::fadeIn(uint32_t, Callback callback) {
    GameSceneObject::fadeIn(WHITE, std::move(callback));
}

void LumberjackSceneObject::fadeOut(uint32_t, Callback callback) {
    GameSceneObject::fadeOut(WHITE, std::move(callback));
}

void LumberjackSceneObject::onObjectAddedToStage(Event& event) {
    if (_play) {
        GameSceneObject::onObjectAddedToStage(event);
        return;
    }
    player = MyPlayer::getInstance();
    logEvent("level_start", rec({{"type", player->gameMode()}}));
    GameSceneObject::onObjectAddedToStage(event);
    SoundManager::instance().setGlobalVolume(player->volume());
    if (particles) particles->setClock(particlesAnimate->clock());

    auto self = sharedAs<LumberjackSceneObject>();
    std::weak_ptr<LumberjackSceneObject> weak = self;
    UI_TopBar = GameObject::create<lumberjack::UITopBar>(self, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->onTimeUp();
    });
    _play = GameObject::create<LumberjackPlayObject>(self, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->onDeath();
    });
    addChild(_play);
    addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);

    fadeIn(WHITE, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->beginPlay();
    });
    addChild(overlayManager);
    addChild(popupManager);
    if (!isTournament()) queueTutorial();
}

void LumberjackSceneObject::beginPlay() {
    if (!isTournament()) {
        _play->startPlay();
        return;
    }
    std::weak_ptr<LumberjackSceneObject> weak = sharedAs<LumberjackSceneObject>();
    startCountdownOnTournament([weak] {
        auto scene = weak.lock();
        if (!scene || scene->isDisposed()) return;
        scene->UI_TopBar->timer->start();
        scene->_play->startPlay();
    });
}

void LumberjackSceneObject::queueTutorial() {
    // Every practice round, seen before or not: the queue pauses the scene
    // while it shows.
    popupManager->queuePopup(GameObject::create<UIMyPopup_Tutorial>(
        sharedAs<SceneObject>(), TUTORIAL_ANIMATION, TUTORIAL_GAME, TUTORIAL_CAPTION,
        Point{TUTORIAL_OFFSET_X, 0}, TUTORIAL_TOP_COLOR, TUTORIAL_BOTTOM_COLOR));
}

void LumberjackSceneObject::onDeath() {
    if (isTournament()) logEvent("dead_before_timer");
    // The round stands still while more time is on offer; a timer left
    // running would end it again once the time ran out.
    if (auto timeout = UI_TopBar->timer->model()) timeout->stop();
    showResultOverlay([] {}, true);
}

void LumberjackSceneObject::onTimeUp() {
    if (_play->timeUp()) showResultOverlay([] {}, false);
}

void LumberjackSceneObject::revive() {
    _play->revive();
}

void LumberjackSceneObject::destruct() {
    Debug::log("Destroy Lumberjack scene");
    if (_play) _play->dispose();
    GameSceneObject::destruct();
}

}  // namespace zu

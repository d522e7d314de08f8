#include "game/tower/TowerSceneObject.h"

#include "base/core/Debug.h"
#include "game/tower/UITopBar.h"
#include "platform/runtime/SoundManager.h"
#include "view/layout/AlignUtils.h"

namespace zu {

void TowerSceneObject::construct() {
    GameSceneObject::construct();
    setName(NAME);
}

void TowerSceneObject::fadeIn(uint32_t, Callback callback) {
    GameSceneObject::fadeIn(WHITE, std::move(callback));
}

void TowerSceneObject::fadeOut(uint32_t, Callback callback) {
    GameSceneObject::fadeOut(WHITE, std::move(callback));
}

void TowerSceneObject::onObjectAddedToStage(Event& event) {
    if (_play) {
        GameSceneObject::onObjectAddedToStage(event);
        return;
    }
    player = MyPlayer::getInstance();
    logEvent("level_start", rec({{"type", player->gameMode()}}));
    GameSceneObject::onObjectAddedToStage(event);
    SoundManager::instance().setGlobalVolume(player->volume());
    if (particles) particles->setClock(particlesAnimate->clock());

    auto self = sharedAs<TowerSceneObject>();
    std::weak_ptr<TowerSceneObject> weak = self;
    UI_TopBar = GameObject::create<tower::UITopBar>(self, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->onTimeUp();
    });

    TowerPlayObject::Handlers handlers;
    handlers.onMiss = [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->onMiss();
    };
    handlers.onMissScrolled = [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed())
            scene->showResultOverlay([] {}, true);
    };
    handlers.onTimeUpScrolled = [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed())
            scene->showResultOverlay([] {}, false);
    };
    _play = GameObject::create<TowerPlayObject>(self, handlers);
    addChild(_play);

    addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);

    fadeIn(WHITE, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->beginPlay();
    });
    addChild(overlayManager);
    addChild(popupManager);
}

void TowerSceneObject::beginPlay() {
    if (!isTournament()) {
        _play->startPlay();
        return;
    }
    std::weak_ptr<TowerSceneObject> weak = sharedAs<TowerSceneObject>();
    startCountdownOnTournament([weak] {
        auto scene = weak.lock();
        if (!scene || scene->isDisposed()) return;
        scene->_play->startPlay();
        scene->UI_TopBar->timer->start();
    });
}

void TowerSceneObject::onMiss() {
    if (isTournament()) logEvent("dead_before_timer");
    if (auto timeout = UI_TopBar->timer->model()) timeout->stop();
}

void TowerSceneObject::onTimeUp() {
    _play->timeUp();
}

void TowerSceneObject::revive() {
    _play->revive();
}

void TowerSceneObject::destruct() {
    Debug::log("Destroy Tower scene");
    // The field stops listening for touches and its scroll with its own
    // teardown; the base then ends every tween and clock of the scene.
    if (_play) _play->dispose();
    GameSceneObject::destruct();
}

}  // namespace zu

/*
 * Takes a white-fading round from its arrival on the stage to the start of play. enterStage runs
 * the base's steps and tells the subclass whether to build; showField then stacks the field and
 * hands over to beginPlay when the fade-in ends. UI_TopBar must exist before showField is called.
 */
#include "game/round/MiniGameSceneObject.h"

#include "platform/runtime/SoundManager.h"
#include "view/layout/AlignUtils.h"

namespace zu {

void MiniGameSceneObject::fadeIn(uint32_t, Callback callback) {
    GameSceneObject::fadeIn(WHITE, std::move(callback));
}

void MiniGameSceneObject::fadeOut(uint32_t, Callback callback) {
    GameSceneObject::fadeOut(WHITE, std::move(callback));
}

bool MiniGameSceneObject::enterStage(Event& event) {
    if (_built) {
        GameSceneObject::onObjectAddedToStage(event);
        return false;
    }
    _built = true;
    // Set before the log line below, which reads the game mode from it.
    player = MyPlayer::getInstance();
    logEvent("level_start", rec({{"type", player->gameMode()}}));
    GameSceneObject::onObjectAddedToStage(event);
    SoundManager::instance().setGlobalVolume(player->volume());
    if (particles) particles->setClock(particlesAnimate->clock());
    return true;
}

void MiniGameSceneObject::showField(const std::shared_ptr<DisplayObject>& field) {
    addChild(field);
    addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);
    std::weak_ptr<MiniGameSceneObject> weak = sharedAs<MiniGameSceneObject>();
    fadeIn(WHITE, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->beginPlay();
    });
    addChild(overlayManager);
    addChild(popupManager);
}

void MiniGameSceneObject::beginPlay() {
    // The countdown never runs its callback in practice, so practice has to start play here; its
    // round timer is not started.
    if (!isTournament()) {
        startPlay();
        return;
    }
    std::weak_ptr<MiniGameSceneObject> weak = sharedAs<MiniGameSceneObject>();
    startCountdownOnTournament([weak] {
        auto scene = weak.lock();
        if (!scene || scene->isDisposed()) return;
        scene->UI_TopBar->timer->start();
        scene->startPlay();
    });
}

}  // namespace zu

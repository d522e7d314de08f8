/*
 * Joins the round frame to the tower's field. On reaching the stage the scene builds the top bar
 * and then the field, and links them through its own callbacks: the bar running out of time stops
 * the field, and a miss in the field stops the bar's timer. The end of either downward scroll
 * opens the result overlay, with a flag telling a miss from a time-up.
 */
#include "game/tower/TowerSceneObject.h"

#include "base/core/Debug.h"
#include "game/tower/UITopBar.h"

namespace zu {

void TowerSceneObject::construct() {
    MiniGameSceneObject::construct();
    setName(NAME);
}

void TowerSceneObject::onObjectAddedToStage(Event& event) {
    if (!enterStage(event)) return;
    auto self = sharedAs<TowerSceneObject>();
    std::weak_ptr<TowerSceneObject> weak = self;
    UI_TopBar = GameObject::create<tower::UITopBar>(self, [weak] {
        // A scene can be disposed while something still holds it, so a successful lock alone is
        // not enough.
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
    showField(_play);
}

void TowerSceneObject::startPlay() {
    _play->startPlay();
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
    MiniGameSceneObject::destruct();
}

}  // namespace zu

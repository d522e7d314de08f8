#include "game/lumberjack/LumberjackSceneObject.h"

#include "base/core/Debug.h"
#include "game/lumberjack/UITopBar.h"
#include "game/round/UIMyPopup_Tutorial.h"

namespace zu {

void LumberjackSceneObject::construct() {
    MiniGameSceneObject::construct();
    setName(NAME);
}

void LumberjackSceneObject::onObjectAddedToStage(Event& event) {
    if (!enterStage(event)) return;
    auto self = sharedAs<LumberjackSceneObject>();
    std::weak_ptr<LumberjackSceneObject> weak = self;
    UI_TopBar = GameObject::create<lumberjack::UITopBar>(self, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->onTimeUp();
    });
    _play = GameObject::create<LumberjackPlayObject>(self, [weak] {
        if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->onDeath();
    });
    showField(_play);
    if (!isTournament()) queueTutorial();
}

void LumberjackSceneObject::startPlay() {
    _play->startPlay();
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
    MiniGameSceneObject::destruct();
}

}  // namespace zu

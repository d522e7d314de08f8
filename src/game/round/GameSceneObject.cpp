/*
 * Runs the end of a round and the tournament steps around it: the countdown, the offer of more
 * time, the result and the delivery of the score. An ended round enters through showResultOverlay,
 * which goes straight to showResult or queues an offer; accepting resumes play, denying leads to
 * showResult. The state in _round guards these steps, so a late or repeated end has no effect.
 * Delayed callbacks hold the scene weakly and check that it is still there.
 */
#include "game/round/GameSceneObject.h"

#include <algorithm>
#include <cmath>

#include "base/utils/IntConv.h"
#include "game/round/ResultOverlay.h"
#include "game/round/UICountdown.h"
#include "game/round/UIPopup_AddTime.h"
#include "model/core/GameScene.h"
#include "model/core/MyPlayer.h"
#include "model/round/RoundRules.h"
#include "services/wrappers/Cheating.h"
#include "services/wrappers/Net.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuGameServices.h"

namespace zu {

bool GameSceneObject::isTournament() {
    return MyPlayer::getInstance()->selectedWorld() > 0;
}

void GameSceneObject::sendScore(const std::string& gameSceneId, const std::string& leaderboardId,
                                double score) {
    auto player = MyPlayer::getInstance();
    if (player->selectedWorld() <= 0) return;
    // NaN, infinite and negative scores become 0 before the integer conversion; 12.6 becomes 13.
    const double rounded = std::isfinite(score) ? std::max(0.0, std::round(score)) : 0.0;
    const int32_t points = toInt32(rounded);
    ZuGameServices::instance()->submitLeaderboardScore(leaderboardId, points);
    Net::sendGETRequest(gameSceneId, "gameComplete", points);
    // The player's record takes the new score before the save, which would otherwise run without
    // it.
    player->setGameScore(gameSceneId, rounded);
    player->saveScoresToCloud();
}

std::shared_ptr<GameScene> GameSceneObject::gameScene() const {
    return modelAs<GameScene>();
}

void GameSceneObject::logEvent(const std::string& event, RecordPtr params) const {
    if (auto model = sceneModel())
        ZuFirebaseAnalytics::instance()->log(model->GAME_SCENE_ID(), event, std::move(params));
}

// Outside a tournament the callback is not called, so a practice round must begin play by another
// route.
void GameSceneObject::startCountdownOnTournament(Callback callback) {
    if (!isTournament()) return;
    auto countdown = GameObject::create<UICountdown>(sharedAs<SceneObject>(), [callback] {
        // Measuring starts just before the callback, so the countdown itself is left out;
        // showResult stops it.
        if (isTournament()) {
            Cheating::reset();
            Cheating::startMeasuring();
        }
        if (callback) callback();
    });
    // Not queued: it shows at once and pauses and resumes the scene itself.
    overlayManager->addChild(countdown);
}

void GameSceneObject::showResultOverlay(Callback onComplete, bool died) {
    // An end after the result, or while more time is on offer, changes nothing.
    if (!_round.playing()) return;
    if (!isTournament() || timeExtensions <= 0) {
        showResult(std::move(onComplete));
        return;
    }
    _round.offer();
    // Stays 0 without a timer; the cast drops the fraction, so 12.9 is passed on as 12.
    int timeLeft = 0;
    if (UI_TopBar && UI_TopBar->timer)
        if (auto timeout = UI_TopBar->timer->model()) timeLeft = static_cast<int>(timeout->time());
    logEvent("time_extension_offer");

    std::weak_ptr<GameSceneObject> weak = sharedAs<GameSceneObject>();
    auto accept = [weak] {
        auto self = weak.lock();
        if (!self || self->isDisposed() || self->_round.finished()) return;
        // The round is playing again before the revival and the timer's start, so that an end
        // coming from either is not ignored by showResultOverlay.
        self->_round.resume();
        // The count was already lowered when the offer was queued: if it began at EXTENSIONS, the
        // first accept logs 1.
        self->logEvent("time_extension_accept", rec({{"id", EXTENSIONS - self->timeExtensions}}));
        self->revive();
        if (self->UI_TopBar && self->UI_TopBar->timer) self->UI_TopBar->timer->start();
    };
    auto deny = [weak, onComplete] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        self->logEvent("time_extension_deny");
        // The check for a finished round is left to showResult, which makes it first.
        self->showResult(onComplete);
    };
    auto model = sceneModel();
    popupManager->queuePopup(GameObject::create<UIPopup_AddTime>(
        sharedAs<SceneObject>(), accept, deny, model ? model->GAME_SCENE_ID() : "", timeExtensions,
        died, timeLeft));
    // After the popup was made, which shows the count before this offer.
    --timeExtensions;
}

void GameSceneObject::showResult(Callback onComplete) {
    // A false return means the round had finished before, so the result and its events are not
    // repeated.
    if (!_round.finish()) return;
    logEvent("level_finish");
    if (isTournament()) logEvent("tournament_stats", Cheating::stopMeasuring());
    slideTopBarOut();

    if (!animate) return;
    std::weak_ptr<GameSceneObject> weak = sharedAs<GameSceneObject>();
    // On the gameplay clock: a pause in between (the settings popup) holds
    // the result back by as long, and leaving the scene drops it.
    animate->clock()->delayCall(
        [weak, onComplete] {
            auto self = weak.lock();
            if (!self || self->isDisposed()) return;
            auto model = self->sceneModel();
            if (!model) return;
            // Read when the delay is over, not when the round ended, so coins added in between
            // count towards both the score and the title.
            double coins = MyPlayer::getInstance()->coins();
            bool tournament = isTournament();
            if (tournament)
                sendScore(model->GAME_SCENE_ID(), model->LEADERBOARD_ID(),
                          RoundRules::roundedScore(coins));
            auto overlay = GameObject::create<ResultOverlay>(
                self, RoundRules::resultTitle(tournament, coins), RESULT_TIME_MS, RESULT_PARTICLES);
            self->overlayManager->queuePopup(overlay, onComplete);
        },
        RESULT_DELAY);
}

// Moves the bar up by its own height: at 80 high it ends at y -80, wholly above its parent's top
// edge, and is then hidden.
void GameSceneObject::slideTopBarOut() {
    if (!UI_TopBar || !particlesAnimate) return;
    std::weak_ptr<UITopBar_Game> weakBar = UI_TopBar;
    // On the particle clock, which runs while the scene is paused.
    particlesAnimate->props(
        UI_TopBar, {{"y", -UI_TopBar->height()}}, BAR_SLIDE_SECONDS, Animate::DEFAULT_TRANSITION,
        [weakBar] {
            if (auto bar = weakBar.lock()) bar->setVisible(false);
        },
        1, 0, BAR_SLIDE_DELAY);
}

}  // namespace zu

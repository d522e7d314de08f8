#pragma once

#include <functional>
#include <memory>

#include "game/round/UITopBar_Game.h"
#include "model/round/RoundLatch.h"
#include "view/scene/SceneObject.h"

namespace zu {

class GameScene;

// The base view of every timed game: the domino puzzle, the stack tower,
// the hidden-object search and the lumberjack. It owns what a round shares:
// the countdown before a tournament round, the top bar's slot with its round
// timer, up to three time extensions per scene by rewarded video, and the
// result (analytics, the score submission, the result overlay). The game
// itself lives in the subclass, which:
//
// 1. names its scene in construct() ("DominoScene", "towerScene", "HOScene"
//    or "lumberjackScene"); the settings popup's "Menu" depends on it;
// 2. on reaching the stage, after this base: builds its UITopBar_Game with
//    its round-end handler, keeps it in UI_TopBar, adds it and fits it to the
//    stage at the top, builds its content, then adds overlayManager and
//    popupManager again so both lie on top, dialogs topmost;
// 3. at the start of play calls startCountdownOnTournament with a callback
//    that starts UI_TopBar->timer and lets play begin (in practice play
//    begins at once: the countdown does nothing there);
// 4. ends the round with showResultOverlay(onComplete, false) from the
//    timer's finish, showResultOverlay(onComplete, true) when the player
//    dies and showResult(onComplete) when the round is won;
// 5. overrides revive() to bring play back after an accepted extension.
//
// A round ends once: whatever comes in after its result (the timer running
// out after a death, a death after the time) is ignored, and so is an end
// that comes in while an extension is on offer.
class GameSceneObject : public SceneObject {
  public:
    using Callback = std::function<void()>;
    static constexpr int EXTENSIONS = 3;
    static constexpr double BAR_SLIDE_DELAY = 0.5;
    static constexpr double BAR_SLIDE_SECONDS = 1;
    static constexpr double RESULT_DELAY = 1.5;
    static constexpr double RESULT_TIME_MS = 3000000;
    static constexpr const char* RESULT_PARTICLES = "star_explosion_red";

    using SceneObject::SceneObject;

    // Counts down before a tournament round, then measures the taps and runs
    // the callback; nothing at all in practice.
    void startCountdownOnTournament(Callback callback = {});
    // A round ended by its time (died false) or by a death: offers more time
    // while extensions are left in a tournament, else shows the result.
    void showResultOverlay(Callback onComplete, bool died);
    // Brings play back after an accepted extension; the base has nothing to
    // bring back.
    virtual void revive() {}
    // The result, without an offer.
    void showResult(Callback onComplete = {});

    const RoundLatch& round() const { return _round; }
    static bool isTournament();
    // A finished game's score: to the leaderboard, the postback, the
    // player's last tournament scores and their cloud copy. Only in a
    // tournament; a practice round submits nothing.
    static void sendScore(const std::string& gameSceneId, const std::string& leaderboardId,
                          double score);

    std::shared_ptr<UITopBar_Game> UI_TopBar;
    int timeExtensions = EXTENSIONS;

  protected:
    std::shared_ptr<GameScene> gameScene() const;
    void logEvent(const std::string& event, RecordPtr params = nullptr) const;

  private:
    void slideTopBarOut();

    RoundLatch _round;
};

using GameSceneObjectPtr = std::shared_ptr<GameSceneObject>;

}  // namespace zu

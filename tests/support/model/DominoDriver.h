#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoLayer.h"
#include "support/model/ModelProbe.h"

namespace zu::test {

// Plays a puzzle game without screens. It answers the game's messages and
// calls the game back exactly as the puzzle screen does, with no animation:
// a placed tile lands at once, a collected bonus has played its effect at
// once. It also stands in for the hole and bonus views of the active layer.
//
// Everything every view heard is kept in `trace`, in delivery order, as
// "<view> <message id>" ("game", "hole", "bonus", "bomb"). Answers to
// further messages go into answerGame() and answerBonus().
class DominoDriver {
  public:
    explicit DominoDriver(const std::shared_ptr<DominoGame>& game);
    DominoDriver(const DominoDriver&) = delete;
    DominoDriver& operator=(const DominoDriver&) = delete;
    virtual ~DominoDriver() = default;

    // What the screen does once the game has generated its level: the
    // views of the active layer's holes and bonuses. Rebuilt on "nextLayer".
    void buildLayerViews();

    // The player touches a tray tile: it becomes the selected tile, in the
    // state "puzzle" only. False when the touch is ignored.
    bool touch(const std::shared_ptr<DominoPiece>& tile);
    // The player drags a tray tile onto a hole. The screen hands the drop to
    // the game only for an empty, unlocked hole of the tile's orientation
    // without bonus; false when the tile flies back untried.
    bool drop(const std::shared_ptr<DominoPiece>& tile, const std::shared_ptr<DominoHole>& hole);
    // Plays the active layer to its end along its newest stored solution, as
    // a player who knows it would, waiting out locks and bonuses it cannot
    // drop on yet. False when a move is refused or judged bad, or when the
    // solution leaves tiles it cannot place.
    bool playLayer();
    // A tournament game's time has run out and its result overlay has closed.
    void timeUp() { game_->stopGame(); }
    // The player taps a hole's bonus.
    void tapBonus(const std::shared_ptr<DominoHole>& hole);
    // One frame: every running bomb of the active layer is ticked, unless
    // the scene is paused.
    void frame(double seconds);
    // The tutorial ids asked for and not handed to the tutorial model yet.
    const std::vector<std::string>& pendingTutorials() const { return tutorials_; }
    // What the screen does 10 ms after a request: each pending id goes to
    // the tutorial model's hub.
    void deliverTutorials();

    const std::shared_ptr<DominoGame>& game() const { return game_; }
    ModelProbe& gameView() { return *gameView_; }
    // The ids the game's view heard, in order.
    std::vector<std::string> gameIds() const { return gameView_->ids(); }
    // Trace entries of one view kind, in order ("tick", "explode", ...).
    std::vector<std::string> heard(const std::string& view) const;

    bool paused = false;
    std::vector<std::string> trace;

  protected:
    virtual void answerGame(const std::string& id, const RecordPtr& params);
    virtual void answerBonus(const std::shared_ptr<DominoItem>& item, const std::string& id,
                             const RecordPtr& params);
    // The bonus view's part of a collect, once its effect has played.
    virtual void collected(const std::shared_ptr<DominoItem>& item, bool byPlayer);

  private:
    struct BombView {
        std::shared_ptr<DominoItem_Bomb> bomb;
        bool ticking = false;
    };

    std::shared_ptr<DominoGame> game_;
    std::unique_ptr<ModelProbe> gameView_;
    std::vector<std::unique_ptr<ModelProbe>> layerViews_;
    std::vector<BombView> bombs_;
    std::vector<std::shared_ptr<DominoHole>> goodMoves_;
    std::vector<std::string> tutorials_;
};

}  // namespace zu::test

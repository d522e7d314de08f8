#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/database/GameData.h"
#include "model/domino/DominoCell.h"

namespace zu {

class DominoHole;
class DominoLayer;
class DominoPiece;
class DominoPieceList;
class MapLevel;

// The model of one puzzle game. Every message meant for the puzzle view
// goes out through it: its own and those its layers and holes send.
class DominoGame : public GameModel {
  public:
    static constexpr const char* STATE_NONE = "none";
    static constexpr const char* STATE_PUZZLE = "puzzle";
    static constexpr const char* STATE_GAMEOVER = "gameover";

    // The six neighbour cells of a horizontal and of a vertical hole, left
    // (top) side first; refilled by every game.
    static std::vector<CellOffset> offsetsH;
    static std::vector<CellOffset> offsetsV;

    static std::shared_ptr<DominoGame> create(const std::shared_ptr<GameModel>& scene = nullptr);
    explicit DominoGame(const std::shared_ptr<GameModel>& scene);

    const std::vector<std::shared_ptr<DominoLayer>>& layers() const { return layers_; }
    const std::shared_ptr<DominoLayer>& activeLayer() const { return activeLayer_; }
    const std::shared_ptr<DominoPieceList>& pl() const { return pl_; }

    const std::shared_ptr<DominoPiece>& selectedPiece() const { return selectedPiece_; }
    void setSelectedPiece(const std::shared_ptr<DominoPiece>& piece) { selectedPiece_ = piece; }

    // Puts the selected tile into the hole when the placement rule allows it;
    // a refused placement costs a life unless the hole has a bonus or a lock.
    void selectedHole(const std::shared_ptr<DominoHole>& hole, bool animate);
    void decLives();
    // Pays the level's coins for one placed tile.
    void coinBonus();
    void changeCoins(double amount);
    // Activates the next layer to be played: the last generated first.
    void nextLayer();
    // The active layer is complete: the next one, or the win.
    void forceNextLayer();
    bool layersLeft() const;
    void stopGame();
    // Generation appends each layer it builds.
    void appendLayer(const std::shared_ptr<DominoLayer>& layer) { layers_.push_back(layer); }

    // Builds every layer of the current level and activates the first to play.
    void generateLevel();
    // Selects the tray tile that the newest solution puts into the best hole.
    void selectBestPiece();
    // A paid hint: places the selected (or best) tile where a solution has it.
    void hint();
    bool decHints();
    void tryTriggerTutorials();
    // Checks a generated level and leaves it unfit for play.
    RecordPtr testLevel();
    void buyTime();
    void addTime(int seconds);
    void addLives(int n);
    void addHints(int n);
    void onDataMessage(GameEvent& event) override;
    void dispose() override;

    void incTimerRatio() {}
    void incChainCounter() {}
    void resetTimer() {}
    void largeCoinPenalty() {}
    void smallCoinPenalty() {}

    // The world the level being played belongs to; 0 before a level is set.
    int levelWorldId() const;
    // The global id of the level being played; 0 before a level is set.
    int levelGlobalId() const;

    std::string className() const override { return "DominoGame"; }

    std::shared_ptr<MapLevel> currentLevel;
    std::string state = STATE_NONE;

  protected:
    void markWon();
    // Opens the player table for its changes and starts the game's lives and score.
    void connectPlayer();

    std::weak_ptr<GameModel> scene_;
    std::vector<std::shared_ptr<DominoLayer>> layers_;
    std::shared_ptr<DominoLayer> activeLayer_;
    std::shared_ptr<DominoPieceList> pl_;
    std::shared_ptr<DominoPiece> selectedPiece_;
    int layersBegun_ = 0;
    std::shared_ptr<GameData> playerTable_;
};

using DominoGamePtr = std::shared_ptr<DominoGame>;

}  // namespace zu

#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/time/Juggler.h"
#include "base/time/Timers.h"
#include "game/domino/DominoLayerObject.h"
#include "game/domino/DominoPieceListObject.h"
#include "game/domino/DominoPieceObject.h"
#include "game/domino/DominoSceneBoard.h"
#include "platform/display/Quad.h"
#include "view/core/GameObject.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UIScrollPane.h"
#include "view/zoom/ZoomAndPan.h"

namespace zu {

class DominoGame;
class DominoHole;
class DominoHoleObject;
class DominoPiece;
class GameSceneObject;
class UITopBar;
class Touch;
class TouchEvent;

// The puzzle screen: it owns the puzzle model, builds the board (a layer
// view per layer, stacked and shrinking downwards, in a zoom-and-pan
// container), the tray of loose tiles under it and the domino top bar, and
// turns the player's touches into the model's moves. A tray tile pulled up
// is dragged above the board, snaps onto the empty slots it fits and is
// handed to the model on release; the model's answers (placed, judged,
// confirmed, layer done, game won) play out here. A player who waits is
// shown a tile, and on the first practice level a hand points its way.
class DominoGameObject : public GameObject, public DominoSceneBoard {
  public:
    static constexpr const char* NAME = "DominoGame";
    static constexpr double LAYER_SCALE = 0.05;
    static constexpr int SHOWN_LAYERS = 4;

    // One layer's view over its model, as the board shows it: its slot and
    // tile views, batched (every slot below the top layer, only filled ones
    // on it) and given its rim, untouchable in a holder scaled for its depth
    // (layer `index` of `count`, the top one last).
    struct LayerView {
        SpritePtr holder;
        DominoLayerObjectPtr layer;
    };
    static LayerView makeLayerView(const DominoBoardRef& board,
                                   const std::shared_ptr<DominoLayer>& model, size_t index,
                                   size_t count);
    // How far above the finger a dragged tile is held, by its orientation.
    static constexpr double FINGER_OFFSET_V = 0;
    static constexpr double FINGER_OFFSET_H = 0.75 * DominoPieceObject::pieceH;
    // A tray tile starts to drag once the finger is this far above its touch.
    static constexpr double DRAG_AFTER = 40;
    static constexpr double PIVOT_SECONDS = 0.2;
    static constexpr double BOTTOM_HEIGHT = 365;
    static constexpr uint32_t BOTTOM_COLOR = 0x585247;
    static constexpr double PANE_HEIGHT = 2 * DominoPieceObject::pieceH;
    static constexpr double BOARD_MARGIN = 50;
    static constexpr double BOARD_RAISE = 70;
    static constexpr double TRAY_DROP = 100;
    static constexpr double TRAY_LIFT = 5;
    static constexpr double ENTRY_Y = -2000;
    static constexpr double ENTRY_SECONDS = 1.35;
    static constexpr double ENTRY_STEP = 0.25;
    static constexpr double BAR_DROP_DELAY = 1;
    static constexpr double BAR_DROP_SECONDS = 0.6;
    static constexpr double ZOOM_BACK_SECONDS = 1;
    static constexpr double LAYER_OUT_SECONDS = 1;
    static constexpr double BARS_OUT_DELAY = 0.5;
    static constexpr double BARS_OUT_SECONDS = 1;
    static constexpr double STOP_SECONDS = 2;
    static constexpr double STOP_DELAY = 0.1;
    static constexpr double STOP_STEP = 0.05;
    static constexpr double TUTORIAL_DELAY_MS = 10;
    static constexpr double TIME_PENALTY = 5;
    static constexpr double FLY_SECONDS = 1;
    static constexpr int HAND_USES = 3;
    static constexpr double HAND_SECONDS = 1;
    static constexpr double HAND_DELAY = 0.75;

    explicit DominoGameObject(const std::shared_ptr<GameSceneObject>& scene);

    // The idle time before a tile is shown, by the level's clean id.
    static double idleHintDelay(int cleanId);

    // DominoBoard.
    std::shared_ptr<DominoGame> puzzleModel() const override { return game_; }
    std::shared_ptr<DominoLayerObject> getActiveLayerObject() const override;

    const std::shared_ptr<DominoGame>& game() const { return game_; }
    const std::vector<DominoLayerObjectPtr>& layers() const { return _layers; }
    std::shared_ptr<GameSceneObject> gameScene() const;

    void optimizeLayers();
    // The selection: the tray highlights it; in practice clearing it starts
    // the idle-hint timer and setting it cancels the timer.
    void setSelectedPiece(const DominoPieceObjectPtr& piece);
    const DominoPieceObjectPtr& selectedPiece() const { return _selectedPiece; }
    const DominoPieceObjectPtr& draggedPiece() const { return _draggedPiece; }
    bool idleHintPending() const { return _idleHint != nullptr; }
    bool entering() const { return _entering; }

    // The end of a timed-out round, once its result has closed: the board
    // flies out and the model ends the game.
    void stopGame();
    // Sends a picture with a label up from the join of a tile's halves.
    void flyBonus(const UIObjectPtr& image, const std::string& text,
                  const DominoPieceObjectPtr& tile);
    DominoPieceObjectPtr eraseActiveLayerPiece(int id);
    // The hint button's handler: the pooled use-hint popup, or the offer of
    // more hints when none are left.
    void _onHintTap();
    void enableHintButton() {}
    void disableHintButton() {}

    void update() override {}
    void onModelMessage(GameEvent& event) override;

    std::shared_ptr<ZoomAndPan> layersContainerOuter;
    SpritePtr layersContainer;
    QuadPtr UI_Bottom;
    std::shared_ptr<UIScrollPane> UI_BottomContainer;
    SpritePtr aboveLayers;
    DominoPieceListObjectPtr pl;
    std::shared_ptr<UITopBar> topBar;
    std::vector<SpritePtr> _layerContainers;
    UIImagePtr _helpingHand;
    int _handUses = 0;

  protected:
    void construct() override;
    void init() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;

  private:
    struct SnapHole {
        Rectangle bounds;
        double a = 1, d = 1;
        std::shared_ptr<DominoHoleObject> hole;
    };

    std::weak_ptr<DominoGameObject> weakSelf();
    void buildLayers();
    void _setActiveLayer(const DominoLayerObjectPtr& layer);
    void startEntry();
    void entryDone();

    void onTouch(Event& event);
    void forgetLostFingers(const TouchEvent& touches);
    void onTileTouch(Touch& touch, const DominoPieceObjectPtr& tile);
    void onHoleTouch(Touch& touch, const std::shared_ptr<DominoHoleObject>& hole);
    void logFirstLevel(const std::string& event, RecordPtr params) const;
    void _startDraggingPiece();
    void dragTo(Point finger);
    void dropDragged();
    void _returnDraggedPiece();
    // The held tile back in the tray at once, and the finger's drag over.
    void cancelDrag();
    double fingerOffset(const DominoPieceObject& tile) const;

    void _placePieceToHole(const DominoPieceObjectPtr& tile,
                           const std::shared_ptr<DominoHoleObject>& hole, bool animate);
    void landPiece(const DominoPieceObjectPtr& tile, const std::shared_ptr<DominoHoleObject>& hole);
    void onGoodMove(const std::shared_ptr<DominoPiece>& piece);
    void onBadMove(const std::shared_ptr<DominoPiece>& piece);
    void onBuyLives();
    void onNextLayer();
    void onGameWon();
    void retireLayer(const DominoLayerObjectPtr& layer, std::function<void()> then);
    void onSelectPiece(const std::shared_ptr<DominoPiece>& piece);
    // Where the first level's hand shows a move, in the log.
    void logHelpingHand(const DominoPieceObject& tile, Point from, const DominoHole& hole,
                        Point to) const;
    void removeHand();
    void relayTray();
    void startIdleHint();
    void cancelIdleHint();
    void onUseHint();
    DominoPieceObjectPtr pieceViewOf(const std::shared_ptr<DominoPiece>& piece);

    std::shared_ptr<DominoGame> game_;
    std::vector<DominoLayerObjectPtr> _layers, _removedLayers;
    std::weak_ptr<DominoLayerObject> _activeLayer;
    QuadPtr _backing;

    // The one touch that handles tiles; another finger meanwhile is ignored.
    int _touchId = -1;
    Point _pieceTouchStart;
    DominoPieceObjectPtr _selectedPiece, _draggedPiece;
    TweenPtr _pivotTween;
    std::vector<SnapHole> _snapHoles;
    std::shared_ptr<DominoHoleObject> _snappedHole, _oldSnappedHole;
    // The slot a finger came down on, and that finger.
    std::shared_ptr<DominoHoleObject> _touchedHole;
    int _touchedHoleTouch = -1;
    std::vector<std::shared_ptr<DominoHole>> _clusterHolesToCheck;
    int _flyingPieces = 0;
    bool _entering = true;
    bool _stopping = false;

    DelayedCallPtr _idleHint;
    TweenPtr _helpingHandTween;
    std::vector<Timers::TimerId> _tutorialTimers;
    ListenerId _touchListener = 0;
    ListenerId _sceneTouchListener = 0;
    std::set<int> _tapsLogged;
};

using DominoGameObjectPtr = std::shared_ptr<DominoGameObject>;

}  // namespace zu

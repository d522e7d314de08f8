/*
 * Runs the puzzle screen: init builds the board layers, the tray and the top bar from a freshly
 * generated model, and touches then become selections, drags and drops. A drop is handed to the
 * model, whose answers come in through onModelMessage and move tile views between the tray, the
 * flight layer and the active board layer. A placed tile goes through _placePieceToHole to
 * landPiece, which asks the layer model to judge it; a good move stays and a bad one goes back to
 * the tray. Finished layers are retired one by one until the game is won or stopped. Callbacks
 * hold the screen weakly, and destruct drops the timers, listeners and views.
 */
#include "game/domino/DominoGameObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/FlyingBonusObject.h"
#include "game/domino/UIPopup_AddHints.h"
#include "game/domino/UIPopup_UseHint.h"
#include "game/domino/UITopBar.h"
#include "game/round/GameSceneObject.h"
#include "model/core/GameColors.h"
#include "model/core/MyPlayer.h"
#include "model/core/Scene.h"
#include "model/core/Tutorial.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoItem.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/DominoPieceList.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/SoundManager.h"
#include "services/wrappers/Cheating.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/PopupManagerObject.h"
#include "view/popups/UIPopup_Message.h"
#include "view/widgets/UILabel.h"

namespace zu {

namespace {

constexpr const char* CASUAL = "casual";
constexpr const char* CAREFUL_TEXT = "Wrong move causes time penalty in tournament";
constexpr const char* CAREFUL_TITLE = "Careful";
constexpr double CAREFUL_SIZE = 45;
constexpr uint32_t TEXT_COLOR = 0x564949;
// The tile's origin inside its cell, and the nudge into a slot's art.
constexpr double TILE_OFFSET_X = 14.5;
constexpr double TILE_OFFSET_Y = 14;
constexpr double SLOT_NUDGE_H = 14;
constexpr double SLOT_NUDGE_V = 12;
constexpr double HAND_PIVOT_X = 43;
constexpr double HAND_PIVOT_Y = 35;

void play(const char* sound) {
    SoundManager::instance().play(sound);
}

// Gives 0 both for the level with id 0 and when there is no current level, so tests such as "at
// most 1" also pass without a level.
int cleanLevelId() {
    auto level = Levels::getInstance()->getCurrentLevel();
    return level ? level->getCleanGlobalID() : 0;
}

// An empty mode counts as casual, so the idle hint and the first-level logging also run when no
// mode has been set.
bool casualMode() {
    const std::string mode = Levels::getInstance()->levelMode();
    return mode.empty() || mode == CASUAL;
}

bool tournament() {
    return MyPlayer::getInstance()->selectedWorld() > 0;
}

// A half the tile lacks is reported as 0, the same as a half whose value is 0.
RecordPtr tileParams(const DominoPiece& p) {
    return rec({{"pieceL", p.left ? p.left->val : 0},
                {"pieceR", p.right ? p.right->val : 0},
                {"o", p.orientation()}});
}

// A tween of the tween library on one property of a display object.
TweenPtr libraryTween(const DisplayObjectPtr& d, double seconds,
                      double (DisplayObject::*get)() const, void (DisplayObject::*set)(double),
                      double end, const std::string& transition = Tweener::DEFAULT_TRANSITION) {
    auto t = Tweener::to(std::static_pointer_cast<const void>(d), seconds, transition);
    // The getter and setter capture a raw pointer, so they do not keep the object alive. They may
    // only run while the object exists.
    DisplayObject* raw = d.get();
    t->animate([raw, get] { return (raw->*get)(); }, [raw, set](double v) { (raw->*set)(v); }, end);
    return t;
}

}  // namespace

// The scene is set here already, because init reads the stage size through it.
DominoGameObject::DominoGameObject(const std::shared_ptr<GameSceneObject>& scene) {
    setScene(scene);
}

void DominoGameObject::construct() {
    GameObject::construct();
    setName(NAME);
}

// For callbacks handed to clocks, timers and other views. They lock this handle when they run and
// do nothing if the screen has gone, so a pending tween does not prolong its life.
std::weak_ptr<DominoGameObject> DominoGameObject::weakSelf() {
    return sharedAs<DominoGameObject>();
}

// Null when the scene has gone or is of another class, so callers test the result before they use
// its clocks or popups.
std::shared_ptr<GameSceneObject> DominoGameObject::gameScene() const {
    return std::dynamic_pointer_cast<GameSceneObject>(scene());
}

// The wait before an idle player is shown a tile grows with the level. The first limit that holds
// decides: level 10 fails the test for 9, passes the one for 19 and gets 13, while level 60 and
// later ones get 16.
double DominoGameObject::idleHintDelay(int cleanId) {
    if (cleanId <= 0) return 3;
    if (cleanId <= 2) return 6;
    if (cleanId <= 4) return 10;
    if (cleanId <= 9) return 12;
    if (cleanId <= 19) return 13;
    if (cleanId <= 39) return 14;
    if (cleanId <= 59) return 15;
    return 16;
}

// Needs a scene that is already on the stage, since every measure below comes from the stage size;
// otherwise it throws. The order matters: the model generates its level before the tray and the
// layers read it, and the board is scaled only after the tray's height is known.
void DominoGameObject::init() {
    GameObject::init();
    auto s = gameScene();
    if (!s || !s->stage()) throw std::logic_error("DominoGameObject: the scene is not on stage");
    Stage& stage = *s->stage();
    const double stageW = stage.stageWidth();
    const double stageH = stage.stageHeight();
    auto weak = weakSelf();

    layersContainer = std::make_shared<Sprite>();
    aboveLayers = std::make_shared<Sprite>();
    aboveLayers->setName("aboveLayers");
    layersContainerOuter = GameObject::create<ZoomAndPan>();
    layersContainerOuter->setName("Layers");
    UI_BottomContainer = GameObject::create<UIScrollPane>(stageW, PANE_HEIGHT, false);
    // The top bar is a member of this screen, so its callback takes the screen weakly. When the
    // time is up, a held tile goes home first, then the result overlay appears, and the overlay's
    // callback stops the game.
    topBar = GameObject::create<UITopBar>(s, sharedAs<DominoGameObject>(), [weak] {
        auto self = weak.lock();
        auto sc = self ? self->gameScene() : nullptr;
        if (!sc) return;
        // The time is up: a tile still held goes nowhere but home.
        self->cancelDrag();
        sc->showResultOverlay(
            [weak] {
                if (auto me = weak.lock()) me->stopGame();
            },
            false);
    });
    s->UI_TopBar = topBar;

    // The order of the children is the drawing order: the board lies lowest, then the bottom strip
    // and the tray. Dragged and flying tiles in aboveLayers pass over both, and the top bar covers
    // them all.
    addChild(layersContainerOuter);
    UI_Bottom = Quad::create(stageW, BOTTOM_HEIGHT, BOTTOM_COLOR);
    UI_Bottom->setAlpha(0);
    UI_Bottom->setName("UI_Bottom");
    addChild(UI_Bottom);
    UI_Bottom->setPosition(0, stageH - BOTTOM_HEIGHT);
    addChild(UI_BottomContainer);
    addChild(aboveLayers);
    addChild(topBar);

    game_ = DominoGame::create(s->sceneModel());
    setModel(game_);
    game_->generateLevel();
    game_->state = DominoGame::STATE_PUZZLE;

    // The tray is laid out with animate off here, while relayTray turns it on for the changes made
    // during play.
    pl = GameObject::create<DominoPieceListObject>(sharedAs<DominoGameObject>(), game_->pl());
    pl->setName("piecesList");
    pl->display();
    pl->animate = false;
    pl->update();
    pl->setY(pl->y() + TRAY_DROP);
    // The listener's id is kept because destruct removes it by that id.
    _touchListener = addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto self = weak.lock()) self->onTouch(e);
    });
    // Where the first level's players touch, anywhere on the scene.
    _sceneTouchListener = s->addEventListener(Event::TOUCH, [weak](Event& e) {
        auto self = weak.lock();
        auto* touches = dynamic_cast<TouchEvent*>(&e);
        if (!self || self->isDisposed() || !touches) return;
        if (cleanLevelId() != 0 || !casualMode()) return;
        // A touch reaches the scene with every event of its time; each
        // finger counts once, when it comes down.
        for (const auto& t : touches->touches()) {
            // A lifted finger leaves the set, so when its id is used again for a new press, that
            // press is logged too.
            if (t->phase() == TouchPhase::Ended) self->_tapsLogged.erase(t->id());
            if (t->phase() != TouchPhase::Began || !self->_tapsLogged.insert(t->id()).second)
                continue;
            self->logFirstLevel("tap", rec({{"x", t->globalX()}, {"y", t->globalY()}}));
        }
    });

    // The tray is measured in its own coordinates before it enters the pane. Its height, the top
    // bar's height and the side margin are what the board has to leave free.
    const double trayH = pl->getBounds(pl.get()).height;
    const Rectangle boardArea{0, 0, stageW - BOARD_MARGIN, stageH - trayH - UITopBar_Game::HEIGHT};
    UI_BottomContainer->addChild(pl);

    buildLayers();

    layersContainerOuter->addChild(layersContainer);
    Rectangle natural = layersContainer->getBounds(layersContainerOuter.get());
    // An empty board has no size to divide by and keeps its scale. Otherwise the tighter side
    // decides, and the board never grows past its present scale: an area of 1100 x 1000 and a
    // board of 2200 x 1500 give 0.5 and 0.67, so 0.5 is used if the present scale is 1.
    if (natural.width > 0 && natural.height > 0) {
        const double fit =
            std::min({boardArea.width / natural.width, boardArea.height / natural.height,
                      layersContainerOuter->scaleX()});
        layersContainerOuter->setScale(fit);
    }
    // Measured again after scaling, in this screen's coordinates. The shift is relative: on a
    // stage 1200 wide, a board 800 wide whose left edge is at 100 moves by 200 - 100 = 100, which
    // leaves 200 free on each side. Vertically it is then raised by BOARD_RAISE.
    Rectangle placed = layersContainerOuter->getBounds(this);
    layersContainerOuter->setX(layersContainerOuter->x() + (stageW - placed.width) / 2 - placed.x);
    layersContainerOuter->setY(layersContainerOuter->y() + (stageH - placed.height) / 2 - placed.y -
                               BOARD_RAISE);

    _setActiveLayer(getActiveLayerObject());

    // A transparent quad as large as the content goes in at index 0, under the layers, so it
    // covers none of them. Each side is at least 1, which gives an empty board a quad with a size
    // too.
    Rectangle content = layersContainer->getBounds(layersContainerOuter.get());
    _backing = Quad::create(std::max(1.0, content.width), std::max(1.0, content.height));
    _backing->setAlpha(0);
    _backing->setPosition(content.x, content.y);
    layersContainerOuter->addChildAt(_backing, 0);

    alignTray(*UI_BottomContainer, *pl);
    const double barScale = stageW / UITopBar_Game::WIDTH;
    topBar->setScale(barScale);
    topBar->setPosition(0, 0);
    // While the tray moves its tiles its total width can change, and the pane has to follow it for
    // the scrolling range to fit.
    pl->animateCallback = [weak] {
        auto self = weak.lock();
        if (self && self->UI_BottomContainer)
            self->UI_BottomContainer->updateWidth(self->pl->totalWidth);
    };
    UI_BottomContainer->updateWidth(pl->totalWidth);

    if (auto active = getActiveLayerObject()) active->startParticles();
    // Selects nothing, which in casual mode also starts the first wait for the idle hint.
    setSelectedPiece(nullptr);

    // Made once and put in the popup pool; _onHintTap fetches it from there by its name.
    auto useHint = GameObject::create<UIPopup_UseHint>(s, [weak] {
        if (auto self = weak.lock()) self->onUseHint();
    });
    s->popupManager->poolPopup(useHint);

    optimizeLayers();
    // Nothing in the tray answers until the board has come in.
    pl->setTouchable(false);
}

void DominoGameObject::alignTray(UIScrollPane& pane, DominoPieceListObject& tray) {
    // Scrolling gives the pane its hit area from its top down to the
    // tray's bottom, so its bounds are what the alignment measures.
    pane.scroll(true, false);
    AlignUtils::alignToStageVert(pane, AlignUtils::BOTTOM);
    // Lifted only after the alignment, so that the bounds measured for it do not include the lift.
    tray.setY(tray.y() - TRAY_LIFT);
}

// Builds one layer with its slots and the tiles that already lie on it, inside a holder sprite.
// Index 0 is the deepest layer and count - 1 the top one, which is the only one at full scale: of
// four layers, index 1 gets 1 - 2 * LAYER_SCALE. The entry, exit and growing tweens move the
// holder; retiring moves the layer within it.
DominoGameObject::LayerView DominoGameObject::makeLayerView(
    const DominoBoardRef& board, const std::shared_ptr<DominoLayer>& model, size_t index,
    size_t count) {
    auto layer = GameObject::create<DominoLayerObject>(board, model);
    for (const auto& hole : model->holes()) {
        auto view = GameObject::create<DominoHoleObject>(layer, hole);
        view->display();
        view->update();
        layer->addHole(view);
    }
    // These tiles are part of the level from the start, so they are confirmed at once and do not
    // pass through landPiece. Each one joins the layer before it is updated and aligned to the
    // board.
    for (const auto& tile : model->pieces()->list) {
        auto view = GameObject::create<DominoPieceObject>(board, tile);
        view->setConfirmed(true);
        view->display();
        layer->piecesLayer->addPiece(view);
        view->update();
        view->alignToBoard();
    }
    // Layers below the top one are batched until their turn comes; onNextLayer undoes this for the
    // layer that becomes active.
    const bool top = index + 1 == count;
    layer->doBatch(!top);
    layer->addBg(4, top);
    auto holder = std::make_shared<Sprite>();
    Rectangle b = layer->getBounds(layer.get());
    // Pivot and position are the same point, so the layer stays in place but scales about its
    // middle. At scale 0.9, a layer 800 wide with its pivot at 400 spans 40 to 760.
    holder->setPivotX(b.width / 2);
    holder->setPivotY(b.height / 2);
    holder->setPosition(b.width / 2, b.height / 2);
    // Layers start out deaf to touches; _setActiveLayer turns them on one at a time.
    layer->setTouchable(false);
    holder->addChild(layer);
    holder->setScale(1 - LAYER_SCALE * double(count - 1 - index));
    return {holder, layer};
}

void DominoGameObject::buildLayers() {
    // A shared pointer despite its name. It becomes a weak DominoBoardRef in the call to
    // makeLayerView.
    auto weak = std::static_pointer_cast<DominoBoard>(sharedAs<DominoGameObject>());
    const auto& models = game_->layers();
    // From the deepest layer to the top one, so later layers draw over earlier ones. _layers keeps
    // this order, and optimizeLayers relies on it when it counts from the back.
    for (size_t a = 0; a < models.size(); ++a) {
        LayerView view = makeLayerView(weak, models[a], a, models.size());
        layersContainer->addChild(view.holder);
        _layerContainers.push_back(view.holder);
        _layers.push_back(view.layer);
    }
}

// Finds the view by the id of the layer the model calls active, not by _activeLayer. Null before
// the model exists, when the model has no active layer, and once that layer's view has been
// retired from _layers.
std::shared_ptr<DominoLayerObject> DominoGameObject::getActiveLayerObject() const {
    const auto& active = game_ ? game_->activeLayer() : nullptr;
    if (!active) return nullptr;
    for (const auto& l : _layers) {
        if (l->model && l->model->mId() == active->mId()) return l;
    }
    return nullptr;
}

// Opens the layer to touches, except for what is already settled: its tiles and the slots they
// fill stay untouchable. With null only the handle is cleared, and no layer is opened.
void DominoGameObject::_setActiveLayer(const DominoLayerObjectPtr& layer) {
    _activeLayer = layer;
    if (!layer) return;
    layer->setTouchable(true);
    for (const auto& tile : layer->piecesLayer->pieces) {
        tile->setTouchable(false);
        if (auto hole = tile->piece()->hole()) {
            for (const auto& view : layer->holes()) {
                if (view->hole() == hole) view->setTouchable(false);
            }
        }
    }
}

// Counts from the top layer down and hides the holders past SHOWN_LAYERS. Retired layers have left
// _layers, so another call after a layer is finished brings the next deeper one into view.
void DominoGameObject::optimizeLayers() {
    int shown = 0;
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it) {
        if (auto* holder = (*it)->parent()) holder->setVisible(shown < SHOWN_LAYERS);
        ++shown;
    }
}

// ---- entry -----------------------------------------------------------------

void DominoGameObject::onObjectAddedToStage(Event& event) {
    GameObject::onObjectAddedToStage(event);
    // Plays the entry once: not after it has finished, not for a board without layers, and not
    // when pan bounds have already been set, as startEntry does first.
    if (!_entering || _layerContainers.empty() || layersContainerOuter->hasPanBounds()) return;
    startEntry();
}

void DominoGameObject::startEntry() {
    auto s = gameScene();
    if (!s || !s->animate) return;
    // Taken before the holders are moved away below, so the bounds describe the board at rest.
    layersContainerOuter->setPanBounds(layersContainerOuter->getBounds(stage()));
    auto weak = weakSelf();
    const size_t n = _layerContainers.size();
    for (size_t a = 0; a < n; ++a) {
        const auto& holder = _layerContainers[a];
        const double y = holder->y();
        holder->setY(ENTRY_Y);
        holder->setAlpha(0);
        Animate::Callback done;
        // All the tweens last equally long and the last holder has the longest delay: with three
        // layers the delays are 1, 2 and 3 steps. So entryDone hangs on the last one, when the
        // whole board is in.
        if (a + 1 == n) {
            done = [weak] {
                if (auto self = weak.lock()) self->entryDone();
            };
        }
        s->animate->props(holder, {{"y", y}, {"alpha", 1}}, ENTRY_SECONDS, Transitions::EASE_OUT,
                          done, 1, 0, double(a + 1) * ENTRY_STEP);
    }
    // The bar starts just above the stage, by its own height, and slides to the place init gave
    // it. This tween comes from the tween library and not from the scene's clock.
    const double barY = topBar->y();
    topBar->setY(-topBar->height());
    libraryTween(topBar, BAR_DROP_SECONDS, &DisplayObject::y, &DisplayObject::setY, barY)
        ->setDelay(BAR_DROP_DELAY);
}

// Opens the tray that init had closed. Outside tournaments the tutorials may start now; in a
// tournament the round's timer starts only when the countdown has called back, so the entry costs
// the player no time.
void DominoGameObject::entryDone() {
    _entering = false;
    if (pl) pl->setTouchable(true);
    if (!tournament()) {
        game_->tryTriggerTutorials();
        return;
    }
    auto s = gameScene();
    if (!s) return;
    auto weak = weakSelf();
    s->startCountdownOnTournament([weak] {
        auto self = weak.lock();
        if (self && self->topBar && self->topBar->timer) self->topBar->timer->start();
    });
}

// ---- touches ---------------------------------------------------------------

void DominoGameObject::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    if (!touches) return;
    forgetLostFingers(*touches);
    for (const auto& t : touches->touches()) {
        Touch& touch = *t;
        if (!touch.isTouching(this)) continue;
        // Which view the touch began on: a tray tile (or the tile it drags)
        // or a live slot of the active layer.
        DisplayObject* target = touch.target();
        std::shared_ptr<DominoPieceObject> tile;
        std::shared_ptr<DominoHoleObject> hole;
        // Walks up from the touched object and takes the nearest tile or slot, so a touch on a
        // part inside a tile counts as one on the tile.
        for (DisplayObject* o = target; o && o != this; o = o->parent()) {
            if (auto* p = dynamic_cast<DominoPieceObject*>(o)) {
                tile = p->sharedAs<DominoPieceObject>();
                break;
            }
            if (auto* h = dynamic_cast<DominoHoleObject*>(o)) {
                hole = h->sharedAs<DominoHoleObject>();
                break;
            }
        }
        // A touch between the tiles counts as well. It reaches onTileTouch without a tile and
        // occupies the finger, but selects nothing.
        const bool onTray = pl && (pl.get() == target || pl->contains(target));
        if (tile || onTray) {
            onTileTouch(touch, tile);
        } else if (hole) {
            onHoleTouch(touch, hole);
        } else if (touch.id() == _touchId) {
            // The finger that handles tiles is followed even when its target is no longer a tile
            // or the tray. Otherwise its lift would go unseen, _touchId would stay taken and the
            // popups would stay locked.
            onTileTouch(touch, nullptr);
        }
    }
}

void DominoGameObject::forgetLostFingers(const TouchEvent& touches) {
    // Every finger on the stage rides along with each touch event. A slot's
    // finger missing from it lifted where this view never heard it, its
    // slot gone from the board under it.
    if (!_touchedHole) return;
    const auto& all = touches.touches();
    if (std::none_of(all.begin(), all.end(),
                     [this](const TouchPtr& t) { return t->id() == _touchedHoleTouch; }))
        _touchedHole.reset();
}

// Selects on the press, starts a drag on an upward move and drops on the lift. _touchId is -1
// while no finger handles tiles; other fingers are ignored until the first one lifts.
void DominoGameObject::onTileTouch(Touch& touch, const DominoPieceObjectPtr& tile) {
    auto s = gameScene();
    const bool puzzle = game_ && game_->state == DominoGame::STATE_PUZZLE;
    switch (touch.phase()) {
        case TouchPhase::Began: {
            // One finger handles tiles at a time.
            if (_touchId != -1) return;
            _touchId = touch.id();
            // Popups are locked for as long as the finger is down; the Ended branch unlocks them.
            if (s) s->popupManager->setLocked(true);
            Cheating::incTaps();
            if (!puzzle) return;
            play("click1");
            if (!tile || _draggedPiece) return;
            game_->setSelectedPiece(tile->piece());
            pl->highlightPieceByID(tile->piece()->pieceId);
            if (auto layer = getActiveLayerObject())
                layer->piecesLayer->highlightPieceByID(tile->piece()->pieceId);
            _pieceTouchStart = {touch.globalX(), touch.globalY()};
            setSelectedPiece(tile);
            return;
        }
        case TouchPhase::Moved:
            if (touch.id() != _touchId || !puzzle) return;
            if (!_draggedPiece) {
                // Stage y grows downwards, so the difference is positive when the finger moves up:
                // from 1500 to 1450 gives 50, which is compared with DRAG_AFTER. Sideways moves do
                // not start a drag and leave the tray to its scrolling. A tile that already has a
                // slot is not dragged.
                if (_selectedPiece && _pieceTouchStart.y - touch.globalY() > DRAG_AFTER &&
                    !_selectedPiece->piece()->hole()) {
                    play("pop");
                    UI_BottomContainer->stopScrolling();
                    _draggedPiece = _selectedPiece;
                    _startDraggingPiece();
                    // Set before the tray is laid out again, so that the tray closes the gap the
                    // tile leaves.
                    _draggedPiece->hideFromList = true;
                    dragTo({touch.globalX(), touch.globalY()});
                    relayTray();
                }
                return;
            }
            dragTo({touch.globalX(), touch.globalY()});
            return;
        case TouchPhase::Ended: {
            if (touch.id() != _touchId) return;
            // The finger and the popup lock are released whatever state the game is in, because
            // the press took both before it looked at the state.
            _touchId = -1;
            if (puzzle && _draggedPiece) dropDragged();
            if (s) s->popupManager->setLocked(false);
            return;
        }
        default:
            return;
    }
}

// Collects a slot's bonus item when the same finger that pressed the slot lifts with the same slot
// as its target. One slot is tracked at a time, and further presses are ignored until it is let
// go.
void DominoGameObject::onHoleTouch(Touch& touch, const std::shared_ptr<DominoHoleObject>& hole) {
    if (touch.phase() == TouchPhase::Began) {
        if (_touchedHole) return;
        _touchedHole = hole;
        _touchedHoleTouch = touch.id();
        Cheating::incTaps();
        return;
    }
    if (touch.phase() != TouchPhase::Ended || hole != _touchedHole ||
        touch.id() != _touchedHoleTouch)
        return;
    _touchedHole.reset();
    if (hole->hole()->bonusItem) hole->hole()->collectBonusItem(true);
}

double DominoGameObject::fingerOffset(const DominoPieceObject& tile) const {
    return tile.piece()->isHorizontal() ? FINGER_OFFSET_H : FINGER_OFFSET_V;
}

// Prepares the drag. The pivot goes to the middle of the tile's lower edge, since a tile is two
// halves long: pieceW across and pieceH down when it lies, pieceW / 2 and 2 * pieceH when it
// stands. Its y glides there if there is a clock and is set at once if not.
void DominoGameObject::_startDraggingPiece() {
    _snappedHole.reset();
    _oldSnappedHole.reset();
    auto& tile = *_draggedPiece;
    const bool horizontal = tile.piece()->isHorizontal();
    const double pivotX = horizontal ? DominoPieceObject::pieceW : DominoPieceObject::pieceW / 2;
    const double pivotY = horizontal ? DominoPieceObject::pieceH : 2 * DominoPieceObject::pieceH;
    tile.setPivotX(pivotX);
    if (auto s = gameScene(); s && s->animate) {
        _pivotTween = s->animate->props(_draggedPiece, {{"pivotY", pivotY}}, PIVOT_SECONDS);
    } else {
        tile.setPivotY(pivotY);
    }
    _draggedPiece->giveToObject(aboveLayers);
    _snapHoles.clear();
    auto layer = getActiveLayerObject();
    if (!layer) return;
    // The slots that can take this tile are measured once for the whole drag: empty, unlocked, of
    // the tile's orientation and without a bonus item. Bounds and scales are in the space of
    // aboveLayers, where the tile now lives. Without an active layer the list stays empty and the
    // tile does not snap.
    for (const auto& view : layer->holes()) {
        const auto& h = *view->hole();
        if (h.piece || h.orientation() != tile.piece()->orientation() || h.locked() || h.bonusItem)
            continue;
        SnapHole snap;
        snap.bounds = view->bg->getBounds(aboveLayers.get());
        const Matrix m = view->getTransformationMatrix(aboveLayers.get());
        snap.a = m.a;
        snap.d = m.d;
        snap.hole = view;
        _snapHoles.push_back(snap);
    }
}

// Places the dragged tile for one finger position. The point tested lies above the finger by
// fingerOffset; if it falls inside a slot's bounds the tile jumps into that slot, otherwise it
// follows the point.
void DominoGameObject::dragTo(Point finger) {
    auto& tile = *_draggedPiece;
    Point p = aboveLayers->globalToLocal({finger.x, finger.y - fingerOffset(tile)});
    _snappedHole.reset();
    const bool horizontal = tile.piece()->isHorizontal();
    for (const auto& snap : _snapHoles) {
        const Rectangle& b = snap.bounds;
        // The left and top edges belong to the slot and the right and bottom ones do not, so a
        // point on an edge shared by two slots counts for one of them.
        if (p.x < b.x || p.y < b.y || p.x >= b.x + b.width || p.y >= b.y + b.height) continue;
        // A position places the pivot, so the pivot is added to the offset and both are scaled
        // with the board. Take a lying tile with pivot x 100 and a slot at x 200 with scale 0.5: x
        // is 200 + 114.5 * 0.5 + 14 * 0.5 = 264.25, and the tile's left edge comes to 264.25 - 50
        // = 214.25.
        double x = b.x + (tile.pivotX() + TILE_OFFSET_X) * snap.a;
        double y = b.y + (tile.pivotY() + TILE_OFFSET_Y) * snap.d;
        if (horizontal)
            x += SLOT_NUDGE_H * snap.a;
        else
            y += SLOT_NUDGE_V * snap.d;
        tile.setPosition(x, y);
        tile.setScaleX(snap.a);
        tile.setScaleY(snap.d);
        if (tile.shadowSelected) tile.shadowSelected->setVisible(false);
        _snappedHole = snap.hole;
        // _snappedHole is cleared on every move, so the last slot is remembered separately. The
        // click sounds once per slot entered, and again when the tile has left the slot and comes
        // back.
        if (!_oldSnappedHole || _oldSnappedHole->hole()->mId() != snap.hole->hole()->mId()) {
            play("click2");
            _oldSnappedHole = snap.hole;
        }
        return;
    }
    // Away from the slots the tile returns to full size and shows its shadow again.
    tile.setScale(1);
    if (tile.shadowSelected) tile.shadowSelected->setVisible(true);
    _oldSnappedHole.reset();
    tile.setPosition(p.x, p.y);
}

void DominoGameObject::dropDragged() {
    // A copy, because handing the slot to the model can clear _draggedPiece before that call
    // returns.
    auto tile = _draggedPiece;
    tile->setTouchable(false);
    if (_pivotTween) {
        // The pivot is brought to its end value before it is taken out of the position below, and
        // the tween leaves the clock so that it cannot move the pivot again.
        _pivotTween->finish();
        if (auto s = gameScene(); s && s->animate) s->animate->stop(_pivotTween);
        _pivotTween.reset();
    }
    // Takes the pivot out without moving the tile: at x 300, with pivot 100 and scale 0.5, its
    // left edge is at 250, which becomes the new x for pivot 0.
    tile->setPosition(tile->x() - tile->pivotX() * tile->scaleX(),
                      tile->y() - tile->pivotY() * tile->scaleY());
    tile->setPivotX(0);
    tile->setPivotY(0);
    auto slot = _snappedHole;
    _snappedHole.reset();
    if (!slot) {
        _returnDraggedPiece();
        return;
    }
    if (cleanLevelId() <= 1 && casualMode()) {
        auto params = tileParams(*tile->piece());
        params->set("holeX", slot->hole()->boardX);
        params->set("holeY", slot->hole()->boardY);
        logFirstLevel("tryPlacingPiece", params);
    }
    // The model may answer with messages during this call. A placement clears _draggedPiece in
    // _placePieceToHole, and a refusal sends the tile home through "wrongPiecePlacement".
    game_->selectedHole(slot->hole(), false);
    // A drop the model neither placed nor refused goes back all the same.
    if (_draggedPiece == tile) _returnDraggedPiece();
}

// Sends the dragged tile back to the tray and undoes what the drag changed: pivot, scale,
// touchability and hideFromList. Does nothing without a tile or a tray. The handle is cleared
// first, so a second call finds nothing to return.
void DominoGameObject::_returnDraggedPiece() {
    auto tile = _draggedPiece;
    _draggedPiece.reset();
    if (!tile || !pl) return;
    if (_pivotTween) {
        if (auto s = gameScene(); s && s->animate) s->animate->stop(_pivotTween);
        _pivotTween.reset();
    }
    // Read while the tile still has its old parent and pivot, then turned into tray coordinates,
    // so the tile sets out for its place from where it was let go.
    const Point global = tile->localToGlobal({tile->pivotX(), tile->pivotY()});
    tile->setPivotX(0);
    tile->setPivotY(0);
    tile->setScale(1);
    tile->hideFromList = false;
    tile->setTouchable(true);
    const Point local = pl->globalToLocal(global);
    pl->addPiece(tile);
    tile->setPosition(local.x, local.y);
    pl->setChildIndex(tile.get(), 0);
    relayTray();
}

void DominoGameObject::cancelDrag() {
    if (!_draggedPiece) return;
    _returnDraggedPiece();
    // Home before anything covers the board, and the finger still down
    // drags nothing more.
    if (pl) {
        pl->animate = false;
        pl->update();
        if (UI_BottomContainer) UI_BottomContainer->updateWidth(pl->totalWidth);
    }
    // With no selected tile the Moved branch cannot start another drag. _touchId is kept, so the
    // lift of the same finger still unlocks the popups.
    setSelectedPiece(nullptr);
}

// Lays the tray out again with animate on and gives the pane the new width. Used after each change
// to the tray during play.
void DominoGameObject::relayTray() {
    if (!pl) return;
    pl->animate = true;
    pl->update();
    if (UI_BottomContainer) UI_BottomContainer->updateWidth(pl->totalWidth);
}

// Sends the event under the scene model's id, or an empty one without a model. It makes no level
// check itself; callers that log only the first levels test for that.
void DominoGameObject::logFirstLevel(const std::string& event, RecordPtr params) const {
    auto s = scene();
    auto model = s ? s->sceneModel() : nullptr;
    ZuFirebaseAnalytics::instance()->log(model ? model->GAME_SCENE_ID() : "", event,
                                         std::move(params));
}

// ---- model messages --------------------------------------------------------

void DominoGameObject::onModelMessage(GameEvent& event) {
    const std::string id = event.result()->get("id").toString();
    RecordPtr params = event.result()->get("params").asRecord();
    if (!params) params = rec();
    auto piece = [&] { return params->get("piece").asObjectOf<DominoPiece>(); };
    if (id == "placePieceToHole") {
        removeHand();
        auto p = piece();
        auto hole = params->get("hole").asObjectOf<DominoHole>();
        if (!p || !hole) return;
        auto tile = pl ? pl->removePieceByID(p->pieceId) : nullptr;
        auto layer = getActiveLayerObject();
        // The tile is looked for in the tray first and then on the active layer. Without a tile
        // view or a slot view the message ends here.
        if (!tile && layer) tile = layer->piecesLayer->removePieceByID(p->pieceId);
        if (!tile) return;
        tile->hideFromList = false;
        std::shared_ptr<DominoHoleObject> view;
        if (layer) {
            for (const auto& h : layer->holes())
                if (h->hole() == hole) view = h;
        }
        if (!view) return;
        _placePieceToHole(tile, view, params->get("animate").toBool());
    } else if (id == "goodMove") {
        if (auto p = piece()) onGoodMove(p);
    } else if (id == "badMove") {
        if (auto p = piece()) onBadMove(p);
    } else if (id == "wrongPiecePlacement") {
        if (auto p = piece(); p && cleanLevelId() <= 1 && casualMode())
            logFirstLevel("wrongPlacement", tileParams(*p));
        play("cancel");
        // Clears _draggedPiece, so dropDragged, which may still be running, does not return the
        // tile a second time.
        if (_draggedPiece) _returnDraggedPiece();
    } else if (id == "confirmPieces") {
        if (game_->activeLayer()) game_->activeLayer()->checkComplete();
    } else if (id == "collectBonusItem") {
        auto hole = params->get("hole").asObjectOf<DominoHole>();
        const bool byPlayer = params->get("playerInitiated").toBool();
        if (auto layer = getActiveLayerObject()) {
            for (const auto& h : layer->holes())
                if (h->hole() == hole) h->collectItem(nullptr, byPlayer);
        }
    } else if (id == "selectPiece") {
        onSelectPiece(piece());
    } else if (id == "tutorial") {
        const std::string tutorial = params->get("id").toString();
        auto weak = weakSelf();
        // The timer's id is kept so that destruct can cancel a tutorial that has not been sent
        // yet.
        _tutorialTimers.push_back(Timers::setTimeout(TUTORIAL_DELAY_MS, [weak, tutorial] {
            if (weak.lock()) Tutorial::getInstance()->sendModelMessage(tutorial, rec());
        }));
    } else if (id == "buyLives") {
        onBuyLives();
    } else if (id == "nextLayer") {
        onNextLayer();
    } else if (id == "gameWon") {
        onGameWon();
    } else if (id == "noHint") {
        play("cancel");
    } else if (id == "setData" || id == "setHints" || id == "buyHints" || id == "addTime") {
        // Nothing on this screen shows them.
    } else {
        throw std::runtime_error("Unrecognized message from model: " + id);
    }
}

// Looks on the active layer before the tray; null if the tile is in neither.
DominoPieceObjectPtr DominoGameObject::pieceViewOf(const std::shared_ptr<DominoPiece>& piece) {
    if (!piece) return nullptr;
    if (auto layer = getActiveLayerObject())
        if (auto v = layer->piecesLayer->getPieceByID(piece->pieceId)) return v;
    return pl ? pl->getPieceByID(piece->pieceId) : nullptr;
}

// Brings a tile to its slot, either at once or by a flight above the board, and ends in landPiece
// both ways. The flight counter goes up here and down in landPiece.
void DominoGameObject::_placePieceToHole(const DominoPieceObjectPtr& tile,
                                         const std::shared_ptr<DominoHoleObject>& hole,
                                         bool animate) {
    // Cleared first, so that dropDragged sees the drop as accepted and does not send the tile
    // home.
    if (_draggedPiece == tile) _draggedPiece.reset();
    setSelectedPiece(nullptr);
    tile->setHighlight(false);
    ++_flyingPieces;
    auto s = gameScene();
    if (!animate || !s || !s->animate) {
        landPiece(tile, hole);
        return;
    }
    // A hint flies the tile from where it lies to its slot.
    tile->giveToObject(aboveLayers);
    auto layer = hole->layer();
    // The tile's cell on the layer, plus the tile's own offset, is converted through stage
    // coordinates into the space it flies in.
    Point cell{tile->piece()->boardX * DominoPieceObject::borderW,
               tile->piece()->boardY * DominoPieceObject::borderH};
    const Point landing = aboveLayers->globalToLocal(layer->piecesLayer->localToGlobal(
        {cell.x + tile->getOffset().x, cell.y + tile->getOffset().y}));
    // In the flight layer the tile lacks the scales of the board and the holder, so it takes on
    // their product: a board at 0.8 with a holder at 1 gives 0.8. It then lands without a jump in
    // size.
    const double scale =
        layersContainerOuter->scaleX() * (layer->parent() ? layer->parent()->scaleX() : 1);
    auto weak = weakSelf();
    std::weak_ptr<DominoPieceObject> weakTile = tile;
    std::weak_ptr<DominoHoleObject> weakHole = hole;
    s->animate->props(tile, {{"x", landing.x}, {"y", landing.y}, {"scale", scale}}, FLY_SECONDS,
                      Transitions::EASE_IN_OUT, [weak, weakTile, weakHole] {
                          auto self = weak.lock();
                          auto t = weakTile.lock();
                          auto h = weakHole.lock();
                          if (self && t && h && !self->isDisposed()) self->landPiece(t, h);
                      });
}

void DominoGameObject::landPiece(const DominoPieceObjectPtr& tile,
                                 const std::shared_ptr<DominoHoleObject>& hole) {
    play("click3");
    // Back to 1, because inside the layer the parents' scales apply again.
    tile->setScale(1);
    auto layer = hole->layer();
    if (layer) {
        layer->piecesLayer->addPiece(tile);
        tile->update();
        tile->alignToBoard();
    }
    // Counted down before the model judges the tile. A good move looks for chains only when
    // nothing is flying, and the last tile to land must not count itself.
    --_flyingPieces;
    if (auto active = getActiveLayerObject()) active->piecesLayer->highlightPieceByID(-1);
    if (auto model = game_->activeLayer()) model->checkIfPiecePlacedCorrectly(tile->piece());
    relayTray();
}

void DominoGameObject::onGoodMove(const std::shared_ptr<DominoPiece>& piece) {
    if (cleanLevelId() <= 1 && casualMode()) logFirstLevel("goodMove", tileParams(*piece));
    auto tile = pieceViewOf(piece);
    if (tile) tile->sparklesEffect();
    play("confirm");
    play("sparkles1");
    auto hole = piece->hole();
    // Slots wait here until no tile is in flight. If two tiles fly, the first to land finds the
    // counter at 1 and only queues its slot; the second finds 0 and hands over both together.
    if (hole) _clusterHolesToCheck.push_back(hole);
    if (tile) {
        if (auto layer = getActiveLayerObject()) {
            for (const auto& h : layer->holes())
                if (h->hole() == hole) h->setTouchable(false);
        }
        tile->hideShadow();
        std::weak_ptr<DominoPieceObject> weakTile = tile;
        // The tile counts as confirmed only when its shine is over; the callback does nothing if
        // the tile has been disposed by then.
        tile->shineEffect([weakTile] {
            auto t = weakTile.lock();
            if (!t || t->isDisposed()) return;
            t->flashLeftItem();
            t->flashRightItem();
            t->setConfirmed(true);
        });
    }
    if (_flyingPieces == 0 && game_->activeLayer()) {
        std::vector<std::shared_ptr<DominoHole>> holes;
        // The list is emptied before the call, so a good move reported during it starts a new
        // list.
        holes.swap(_clusterHolesToCheck);
        game_->activeLayer()->tryConnectingHoleCluster(holes);
    }
}

// Takes the tile off the active layer and back to the tray, starting from its place on the screen.
// It ends up unconfirmed and touchable, so the player can try it elsewhere. Nothing but the
// logging happens if the layer does not hold the tile.
void DominoGameObject::onBadMove(const std::shared_ptr<DominoPiece>& piece) {
    if (cleanLevelId() <= 1 && casualMode()) logFirstLevel("badMove", tileParams(*piece));
    auto layer = getActiveLayerObject();
    auto tile = layer ? layer->piecesLayer->removePieceByID(piece->pieceId) : nullptr;
    if (!tile) return;
    tile->makeTransparent();
    play("cancel");
    const Point global = tile->localToGlobal({0, 0});
    pl->addPiece(tile);
    const Point local = pl->globalToLocal(global);
    tile->setPosition(local.x, local.y);
    tile->setConfirmed(false);
    tile->setTouchable(true);
    relayTray();
}

// In a tournament this costs time and shows no popup: TIME_PENALTY comes off the countdown, which
// stops at 0 when less than that is left. Elsewhere the player gets a warning message.
void DominoGameObject::onBuyLives() {
    auto s = gameScene();
    if (!s) return;
    if (tournament()) {
        auto timer = topBar ? topBar->timer : nullptr;
        auto countdown = timer ? timer->model() : nullptr;
        if (countdown) countdown->setTime(std::max(0.0, countdown->time() - TIME_PENALTY));
        return;
    }
    const GameColor& c = GameColors::GAME_COLORS[0];
    auto label = GameObject::create<UILabel>(0, 0, CAREFUL_TEXT, CAREFUL_SIZE, TEXT_COLOR);
    // The colour's parts run from 0 to 255 and the popup takes them as fractions, so 255 becomes
    // 1.
    auto message = GameObject::create<UIPopup_Message>(
        s, label, CAREFUL_TITLE, "OK", UIPopup::Color{c.r / 255.0, c.g / 255.0, c.b / 255.0});
    s->popupManager->queuePopup(message);
}

// Fades a layer out while it rises, then moves its view from _layers to _removedLayers and calls
// then. Both tweens take the same time, and the second carries the callback. Without a clock or a
// layer nothing happens and then is not called.
void DominoGameObject::retireLayer(const DominoLayerObjectPtr& layer, std::function<void()> then) {
    auto s = gameScene();
    if (!s || !s->animate || !layer) return;
    auto weak = weakSelf();
    std::weak_ptr<DominoLayerObject> weakLayer = layer;
    s->animate->props(layer, {{"alpha", 0}}, LAYER_OUT_SECONDS, Transitions::EASE_IN_OUT);
    // The two y terms cancel out, so the goal is minus the height: a layer at y 50 and 700 high
    // goes to 50 - 750 = -700.
    s->animate->props(layer, {{"y", layer->y() - (layer->y() + layer->height())}},
                      LAYER_OUT_SECONDS, Transitions::EASE_IN_OUT, [weak, weakLayer, then] {
                          auto self = weak.lock();
                          auto l = weakLayer.lock();
                          if (!self || !l || self->isDisposed()) return;
                          l->stopParticles();
                          // A finger held on one of its slots lifts unseen.
                          if (self->_touchedHole && self->_touchedHole->layer() == l)
                              self->_touchedHole.reset();
                          auto it = std::find(self->_layers.begin(), self->_layers.end(), l);
                          if (it != self->_layers.end()) self->_layers.erase(it);
                          // Kept and not dropped, because destruct disposes the retired layers
                          // along with the rest.
                          self->_removedLayers.push_back(l);
                          l->removeFromParent();
                          if (then) then();
                      });
}

void DominoGameObject::onNextLayer() {
    setSelectedPiece(nullptr);
    Debug::log("Layer finished!");
    // _activeLayer still names the finished layer here, while getActiveLayerObject asks the model
    // for the current one. That is how the two are told apart until _setActiveLayer runs below.
    auto finished = _activeLayer.lock();
    auto weak = weakSelf();
    layersContainerOuter->zoomToOrigin(ZOOM_BACK_SECONDS, [weak, finished] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        auto next = self->getActiveLayerObject();
        if (next) {
            // The layer was batched while it lay under others; its tiles and slots are about to
            // change, so the batch is undone.
            next->doBatch(false);
            next->cacheBg();
        }
        self->retireLayer(finished, [weak, next] {
            auto me = weak.lock();
            auto s = me ? me->gameScene() : nullptr;
            if (!me || !s || !s->animate) return;
            // Every holder that still has a layer grows by one step, so the next layer goes from 1
            // - LAYER_SCALE to 1. The retired layer has left its holder, which is empty and
            // skipped.
            for (const auto& holder : me->_layerContainers) {
                if (!holder->parent() || holder->numChildren() == 0) continue;
                s->animate->props(holder, {{"scale", holder->scaleX() + LAYER_SCALE}},
                                  LAYER_OUT_SECONDS, Transitions::EASE_IN_OUT);
            }
            me->_setActiveLayer(next);
            if (next) next->startParticles();
            // The tray is shown afresh for the new layer, without moving tiles, and the pane takes
            // its new width.
            me->pl->display();
            me->pl->animate = false;
            me->pl->update();
            me->UI_BottomContainer->updateWidth(me->pl->totalWidth);
            if (!tournament()) me->game_->tryTriggerTutorials();
            me->optimizeLayers();
        });
    });
}

void DominoGameObject::onGameWon() {
    if (topBar && topBar->timer && topBar->timer->model()) topBar->timer->model()->stop();
    if (pl) {
        pl->display();
        pl->animate = false;
        pl->update();
    }
    play("won");
    auto last = _activeLayer.lock();
    auto weak = weakSelf();
    // Read when the message arrives and copied into both callbacks, so a stop that begins during
    // the zoom does not change whether the result is shown.
    const bool stopping = _stopping;
    layersContainerOuter->zoomToOrigin(ZOOM_BACK_SECONDS, [weak, last, stopping] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        self->retireLayer(last, [weak, stopping] {
            auto me = weak.lock();
            auto s = me ? me->gameScene() : nullptr;
            if (!me || !s) return;
            if (me->topBar) me->topBar->disablePauseButton();
            // The bars leave on the clock that runs under popups. The callbacks hold them by
            // shared pointer, so each bar still exists when it is hidden at the end.
            if (s->particlesAnimate) {
                auto bar = me->topBar;
                auto bottom = me->UI_Bottom;
                if (bar)
                    s->particlesAnimate->props(
                        bar, {{"y", bar->y() - bar->height()}}, BARS_OUT_SECONDS,
                        Transitions::EASE_IN_OUT, [bar] { bar->setVisible(false); }, 1, 0,
                        BARS_OUT_DELAY);
                if (bottom)
                    s->particlesAnimate->props(
                        bottom, {{"y", bottom->y() + bottom->height()}}, BARS_OUT_SECONDS,
                        Transitions::EASE_IN_OUT, [bottom] { bottom->setVisible(false); }, 1, 0,
                        BARS_OUT_DELAY);
            }
            // A timed-out round has had its result already.
            if (!stopping) s->showResult({});
        });
    });
}

// Clears the board away and then stops the model; further calls do nothing. _stopping is set
// before the selection is cleared, because setSelectedPiece would otherwise start a new idle hint.
void DominoGameObject::stopGame() {
    if (_stopping || !game_) return;
    _stopping = true;
    game_->setSelectedPiece(nullptr);
    setSelectedPiece(nullptr);
    // Needed on its own, since setSelectedPiece does not touch the idle hint outside casual mode.
    cancelIdleHint();
    if (_draggedPiece) {
        _draggedPiece->removeFromParent();
        _draggedPiece.reset();
    }
    layersContainerOuter->setPanBounds(layersContainerOuter->getBounds(stage()));
    if (pl) pl->setVisible(false);
    auto s = gameScene();
    if (!s || !s->animate) {
        game_->stopGame();
        return;
    }
    auto weak = weakSelf();
    const int n = int(_layerContainers.size());
    for (int i = n - 1; i >= 0; --i) {
        Animate::Callback done;
        if (i == 0) {
            done = [weak] {
                auto self = weak.lock();
                if (self && !self->isDisposed()) self->game_->stopGame();
            };
        }
        s->animate->props(_layerContainers[i], {{"y", ENTRY_Y}, {"alpha", 0}}, STOP_SECONDS,
                          Transitions::EASE_OUT, done, 1, 0, STOP_DELAY + STOP_STEP * i);
    }
}

// ---- hints -----------------------------------------------------------------

void DominoGameObject::setSelectedPiece(const DominoPieceObjectPtr& piece) {
    _selectedPiece = piece;
    if (pl) pl->highlightPieceByID(piece ? piece->piece()->pieceId : -1);
    if (!casualMode()) return;
    cancelIdleHint();
    if (!piece && !_stopping) startIdleHint();
}

void DominoGameObject::startIdleHint() {
    auto s = gameScene();
    if (!s || !s->animate) return;
    auto weak = weakSelf();
    _idleHint = s->animate->clock()->delayCall(
        [weak] {
            auto self = weak.lock();
            if (!self || self->isDisposed()) return;
            // The call has fired, so the handle is dropped first; cancelIdleHint must not try to
            // remove it from the clock later.
            self->_idleHint.reset();
            if (self->_draggedPiece || !self->game_) return;
            self->game_->selectBestPiece();
        },
        idleHintDelay(cleanLevelId()));
}

void DominoGameObject::cancelIdleHint() {
    if (!_idleHint) return;
    if (auto s = gameScene(); s && s->animate) s->animate->clock()->remove(_idleHint.get());
    _idleHint.reset();
}

// Selects and shines a tile the model picked. On level 0 in casual mode it also shows a hand that
// moves from the tile to its slot, at most HAND_USES times and one hand at a time.
void DominoGameObject::onSelectPiece(const std::shared_ptr<DominoPiece>& piece) {
    auto tile = piece && pl ? pl->getPieceByID(piece->pieceId) : nullptr;
    if (!tile) return;
    setSelectedPiece(tile);
    tile->shineEffect(nullptr);
    auto s = gameScene();
    if (s && cleanLevelId() == 0 && casualMode() && _handUses < HAND_USES && !_helpingHand) {
        auto assets = s->assets();
        _helpingHand = GameObject::create<UIImage>(assets, "ui_game", "hand_tap");
        _helpingHand->setPivotX(HAND_PIVOT_X);
        _helpingHand->setPivotY(HAND_PIVOT_Y);
        _helpingHand->setTouchable(false);
        const bool horizontal = piece->isHorizontal();
        const Point centre = aboveLayers->globalToLocal(tile->localToGlobal(
            horizontal ? Point{DominoPieceObject::pieceW, DominoPieceObject::pieceH / 2}
                       : Point{DominoPieceObject::pieceW / 2, DominoPieceObject::pieceH}));
        _helpingHand->setPosition(centre.x, centre.y);
        aboveLayers->addChild(_helpingHand);
        auto layer = getActiveLayerObject();
        auto hole =
            game_->activeLayer() ? game_->activeLayer()->findHoleForPiece(piece, false) : nullptr;
        std::shared_ptr<DominoHoleObject> view;
        if (layer && hole) {
            for (const auto& h : layer->holes())
                if (h->hole() == hole) view = h;
        }
        if (view) {
            // The slot's centre, so the hand points at it on a scaled board too.
            const Point slotCentre = view->localToGlobal(
                horizontal ? Point{DominoPieceObject::borderW, DominoPieceObject::borderH / 2}
                           : Point{DominoPieceObject::borderW / 2, DominoPieceObject::borderH});
            const Point target = aboveLayers->globalToLocal(slotCentre);
            logHelpingHand(*tile, aboveLayers->localToGlobal(centre), *hole, slotCentre);
            auto hand = _helpingHand;
            UIImage* raw = hand.get();
            _helpingHandTween = Tweener::to(std::static_pointer_cast<const void>(hand),
                                            HAND_SECONDS, Transitions::EASE_IN_OUT);
            _helpingHandTween->animate([raw] { return raw->x(); },
                                       [raw](double v) { raw->setX(v); }, target.x);
            _helpingHandTween->animate([raw] { return raw->y(); },
                                       [raw](double v) { raw->setY(v); }, target.y);
            _helpingHandTween->setDelay(HAND_DELAY).setRepeatCount(0).setRepeatDelay(HAND_DELAY);
            // Only a hand that found its slot counts as a use; without a slot view the hand is
            // taken away again below.
            ++_handUses;
        } else {
            removeHand();
        }
    }
    if (UI_BottomContainer && UI_BottomContainer->paneWidth() > 0)
        UI_BottomContainer->setX(pl->hintScrollPercent(*tile, UI_BottomContainer->paneWidth()));
}

void DominoGameObject::logHelpingHand(const DominoPieceObject& tile, Point from,
                                      const DominoHole& hole, Point to) const {
    // Stage points. The dragged tile rides above the finger, so the finger
    // lifts below the slot for the tile to land in it.
    auto at = [](Point p) {
        return std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y));
    };
    // Coordinates are rounded to whole numbers, so 250.6 is logged as 251. dragTo subtracts the
    // same finger offset, so a finger lifting at the logged point tests exactly the slot's centre.
    Debug::log("Helping hand: tile " + std::to_string(tile.piece()->pieceId) + " at " + at(from) +
               " onto slot " + std::to_string(hole.boardX) + "," + std::to_string(hole.boardY) +
               " at " + at(to) + ", the finger lifts at " + at({to.x, to.y + fingerOffset(tile)}));
}

// The tween goes first, because its getter and setter use a raw pointer to the hand that is
// disposed below. Calling it without a hand does nothing.
void DominoGameObject::removeHand() {
    if (_helpingHandTween) {
        _helpingHandTween->kill();
        _helpingHandTween.reset();
    }
    if (_helpingHand) {
        _helpingHand->removeFromParent();
        _helpingHand->dispose();
        _helpingHand.reset();
    }
}

// With hints left it queues the pooled popup, or nothing if the pool lacks it. With none left it
// offers a popup to add some, made anew for the current map group.
void DominoGameObject::_onHintTap() {
    auto s = gameScene();
    if (!s) return;
    if (MyPlayer::getInstance()->hints() > 0) {
        if (auto popup = s->popupManager->getPooledPopup(UIPopup_UseHint::NAME))
            s->popupManager->queuePopup(popup);
        return;
    }
    s->popupManager->queuePopup(
        GameObject::create<UIPopup_AddHints>(s, Levels::getInstance()->mapGroupIndex()));
}

void DominoGameObject::onUseHint() {
    auto auth = ZuFirebaseAuth::instance();
    const auto& user = auth->user();
    // Logged on every level, since no test guards this call. The user id is empty when there is no
    // user.
    logFirstLevel("use_hint", rec({{"level", cleanLevelId()},
                                   {"lives", MyPlayer::getInstance()->lives()},
                                   {"user_id", user ? user->identifier : std::string()}}));
    play("choir");
    play("computer");
    if (game_) game_->hint();
    setSelectedPiece(nullptr);
}

// Starts a bonus at the point where the tile's two halves meet: one cell down and half a cell
// across for a standing tile, the reverse for a lying one. The bonus is centred on that point once
// it has been added.
void DominoGameObject::flyBonus(const UIObjectPtr& image, const std::string& text,
                                const DominoPieceObjectPtr& tile) {
    auto s = scene();
    if (!s || !tile) return;
    auto bonus = GameObject::create<FlyingBonusObject>(s, image, text);
    const bool vertical = !tile->piece()->isHorizontal();
    const Point join = vertical ? Point{DominoPieceObject::borderW / 2, DominoPieceObject::borderH}
                                : Point{DominoPieceObject::borderW, DominoPieceObject::borderH / 2};
    const Point at = aboveLayers->globalToLocal(tile->localToGlobal(join));
    aboveLayers->addChild(bonus);
    bonus->setPosition(at.x - bonus->width() / 2, at.y - bonus->height() / 2);
    bonus->fly();
}

DominoPieceObjectPtr DominoGameObject::eraseActiveLayerPiece(int id) {
    auto layer = getActiveLayerObject();
    return layer ? layer->piecesLayer->removePieceByID(id) : nullptr;
}

// ---- disposal --------------------------------------------------------------

void DominoGameObject::destruct() {
    cancelIdleHint();
    for (Timers::TimerId t : _tutorialTimers) Timers::clearTimeout(t);
    _tutorialTimers.clear();
    _draggedPiece.reset();
    _snappedHole.reset();
    _oldSnappedHole.reset();
    _selectedPiece.reset();
    _touchedHole.reset();
    _snapHoles.clear();
    if (_touchListener) removeEventListener(Event::TOUCH, _touchListener);
    _touchListener = 0;
    if (auto sc = scene(); sc && _sceneTouchListener)
        sc->removeEventListener(Event::TOUCH, _sceneTouchListener);
    _sceneTouchListener = 0;
    if (_pivotTween) _pivotTween->kill();
    removeHand();
    _activeLayer.reset();
    // Retired layers are no longer in the display tree, so they are disposed here together with
    // those still on the board.
    for (auto* list : {&_layers, &_removedLayers}) {
        for (const auto& l : *list) l->dispose();
        list->clear();
    }
    if (pl) pl->dispose();
    GameObject::destruct();
}

}  // namespace zu

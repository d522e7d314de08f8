/*
 * Builds the shaft, magnets, car and bar once the screen is on the stage, then advances
 * ElevatorRun on each stage frame and copies its results to the display. The car moves inside
 * _tubesObject. The camera is only a number, _cameraY, which a tween may change while each frame
 * shifts _gameContainer by what the run makes of it and the car's place on screen. Both listeners
 * sit on the stage, so destruct() has to take them off again.
 */
#include "game/elevator/ElevatorSceneObject.h"

#include "base/time/Tweener.h"
#include "game/elevator/ElevatorElevatorObject.h"
#include "game/elevator/ElevatorMagnetObject.h"
#include "game/elevator/ElevatorMagnetsObject.h"
#include "game/elevator/ElevatorTubeObject.h"
#include "game/elevator/UITopBar.h"
#include "model/core/MyPlayer.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/DisplayTweens.h"
#include "platform/runtime/SoundManager.h"
#include "view/layout/AlignUtils.h"

namespace zu {

ElevatorSceneObject::ElevatorSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                                         std::vector<std::string> assetFolders,
                                         ModelClass modelClass,
                                         Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs)
    : SceneObject(std::move(gameSprite), std::move(assetFolders), std::move(modelClass),
                  std::move(onAssetsLoaded), std::move(sceneDefs)) {}

void ElevatorSceneObject::construct() {
    SceneObject::construct();
    setName(NAME);
}

void ElevatorSceneObject::onObjectAddedToStage(Event& event) {
    SceneObject::onObjectAddedToStage(event);
    const double stageW = AlignUtils::stageWidth(), stageH = AlignUtils::stageHeight();
    // The camera's resting line is the middle of the stage.
    _cameraY = stageH / 2;
    _gameContainer = GameObject::create<UIObject>("gameContainer");
    addChild(_gameContainer);
    SoundManager::instance().setGlobalVolume(MyPlayer::getInstance()->volume());
    if (particles) particles->setClock(particlesAnimate->clock());

    _tubesObject = GameObject::create<UIObject>("tubesObject");
    for (int a = 0; a < TUBES; ++a) {
        auto tube = GameObject::create<ElevatorTubeObject>(assets());
        // y grows downwards, so the segments stack upwards from the first, at 0, to the fifth,
        // four heights above it.
        tube->setY(-a * tube->height());
        _tubesObject->addChild(tube);
        _tubes.push_back(tube);
    }
    for (int a = 0; a < MAGNET_PAIRS; ++a) {
        auto pair = GameObject::create<ElevatorMagnetsObject>("magnets_" + std::to_string(a));
        auto left = GameObject::create<ElevatorMagnetObject>(assets());
        auto right = GameObject::create<ElevatorMagnetObject>(assets());
        right->setX(MAGNET_GAP);
        pair->addChild(left);
        pair->addChild(right);
        // Set after both magnets are added, since the pair's height comes from them. From here on
        // the pair's y is its vertical middle.
        pair->setPivotY(pair->height() / 2);
        pair->setY(-MAGNET_SPACING * a);
        _tubesObject->addChild(pair);
        _elevatorMagnets.push_back(pair);
    }
    _gameContainer->addChild(_tubesObject);
    _elevator = GameObject::create<ElevatorElevatorObject>(assets());
    // With the pivot in the middle of the image, the car's position is its centre, which the
    // camera then measures.
    _elevator->setPivotX(_elevator->img()->width() / 2);
    _elevator->setPivotY(_elevator->img()->height() / 2);
    // Centred on the shaft: measured with the car at the shaft's middle, so
    // that the car's own half-width left of the origin does not count.
    const double shaftWidth = _tubesObject->width();
    _tubesObject->addChild(_elevator);
    _elevator->setPosition(shaftWidth / 2, 0);

    const double tubeH = _tubes.front()->height();
    // Puts the lower edge of the first segment on the bottom of the stage: with a stage of 1920
    // and a segment of 600, the container sits at 1320.
    _tubesObject->setPosition((stageW - _tubesObject->width()) / 2, stageH - tubeH);

    // The bar takes a callback but drops it, so null will do.
    UI_TopBar = GameObject::create<elevator::UITopBar>(sharedAs<SceneObject>(), nullptr);
    addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);

    // Added after the game and the bar, so that overlays and popups are drawn above both.
    addChild(overlayManager);
    addChild(popupManager);
    fadeIn();

    auto stage = this->stage();
    if (!stage) return;
    // Remembered so that the listeners can be removed from this same stage even when the screen
    // has already left it.
    _stage = stage->sharedAs<DisplayObject>();
    std::weak_ptr<ElevatorSceneObject> weak = sharedAs<ElevatorSceneObject>();
    _touchListener = stage->addEventListener(Event::TOUCH, [weak](Event& e) {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->onTouch(e);
    });
    _frameListener = stage->addEventListener(Event::ENTER_FRAME, [weak](Event& e) {
        if (auto self = weak.lock(); self && !self->isDisposed())
            self->onFrame(static_cast<EnterFrameEvent&>(e).passedTime());
    });
}

// Converts through the parent, because x and y are in the parent's coordinates; without a parent,
// y is taken as it stands.
double ElevatorSceneObject::screenY(const DisplayObject& o) {
    const DisplayObject* parent = o.parent();
    return parent ? parent->localToGlobal({o.x(), o.y()}).y : o.y();
}

// Moves only the line the camera aims at; onFrame() moves the picture. A running move is killed
// first, or two tweens would write _cameraY at once. With arrive set, the run is told when the
// move ends.
void ElevatorSceneObject::moveCamera(double to, double seconds, bool arrive) {
    if (_cameraTween) _cameraTween->kill();
    std::weak_ptr<ElevatorSceneObject> weak = sharedAs<ElevatorSceneObject>();
    Setter line{[weak] {
                    auto self = weak.lock();
                    return self ? self->_cameraY : 0.0;
                },
                [weak](double v) {
                    if (auto self = weak.lock()) self->_cameraY = v;
                },
                to};
    _cameraTween = tween(sharedAs<ElevatorSceneObject>(), seconds, line);
    _cameraTween->setTransition(Tweener::DEFAULT_TRANSITION);
    if (arrive) {
        _cameraTween->onComplete([weak] {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->_run.cameraArrived();
        });
    }
    Tweener::add(_cameraTween);
}

// Moves at most one piece a call from below the stage back to the top. The run picks it by its
// place on screen, and a negative index means that none is due.
template <class T>
void ElevatorSceneObject::recycle(std::vector<std::shared_ptr<T>>& pieces, double rise) {
    std::vector<double> ys;
    ys.reserve(pieces.size());
    for (const auto& p : pieces) ys.push_back(screenY(*p));
    const int i = ElevatorRun::recycled(ys, AlignUtils::stageHeight());
    if (i < 0) return;
    auto piece = pieces[i];
    // The step is the stage height plus rise: on a stage of 1920, a magnet pair goes up 1920 + 384
    // = 2304.
    piece->setY(piece->y() - (AlignUtils::stageHeight() + rise));
    // The local copy keeps the piece alive between erase and push_back. The vector keeps its size,
    // so front() stays valid for the callers.
    pieces.erase(pieces.begin() + i);
    pieces.push_back(piece);
}

// The order matters: the run steps first, the car takes its new place, pieces are recycled, and
// the camera follows last, from the car's fresh position on screen.
void ElevatorSceneObject::onFrame(double dt) {
    if (!_elevator) return;
    const double stageH = AlignUtils::stageHeight();
    const ElevatorRun::Frame step = _run.frame(dt);
    // The car is only hidden; the steps below still move and measure it.
    if (step.destroyed) _elevator->setVisible(false);
    if (step.camera == ElevatorRun::Camera::Rest) {
        moveCamera(stageH / 2, ElevatorRun::REST_SECONDS, false);
    } else if (step.camera == ElevatorRun::Camera::Lead) {
        // Brings the car to the middle in one jump before the camera glides on to its lead.
        // _carScreenY is still the last frame's measure here: 1000 on a stage of 1920 shifts the
        // container by 960 - 1000 = -40.
        _gameContainer->setY(_gameContainer->y() + (stageH / 2 - _carScreenY));
        moveCamera(stageH / 2 + ElevatorRun::CAMERA_LEAD, ElevatorRun::LEAD_SECONDS, true);
    }
    _elevator->setY(_run.carY);
    _elevator->showCharge(_run.car());
    recycle(_elevatorMagnets, ORIGINAL_MAGNET_HEIGHT);
    recycle(_tubes, _tubes.front()->height());
    _carScreenY = screenY(*_elevator);
    _gameContainer->setY(_gameContainer->y() + ElevatorRun::follow(_carScreenY, _cameraY));
}

void ElevatorSceneObject::onTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    if (!touches) return;
    auto stage = _stage.lock();
    // Only the start of a touch counts, so holding or dragging a finger launches nothing.
    if (!stage || !touches->getTouch(stage.get(), TouchPhase::Began)) return;
    // Each new touch is passed on; the run alone decides what it does and whether the screen
    // shakes.
    const ElevatorRun::Launch launch = _run.launch();
    if (launch.shake && animate)
        animate->props(_gameContainer, {{"x", SHAKE_X}}, SHAKE_SECONDS, Animate::SHAKE_6X);
}

// The colour asked for is ignored: this screen fades from and to white.
void ElevatorSceneObject::fadeIn(uint32_t, Callback callback) {
    SceneObject::fadeIn(WHITE, std::move(callback));
}

void ElevatorSceneObject::fadeOut(uint32_t, Callback callback) {
    SceneObject::fadeOut(WHITE, std::move(callback));
}

// Can be called twice: after the reset the stage no longer locks and nothing is removed.
void ElevatorSceneObject::removeStageListeners() {
    if (auto stage = _stage.lock()) {
        stage->removeEventListener(Event::TOUCH, _touchListener);
        stage->removeEventListener(Event::ENTER_FRAME, _frameListener);
    }
    _stage.reset();
}

void ElevatorSceneObject::destruct() {
    removeStageListeners();
    // Stops the camera move, which would otherwise go on changing _cameraY during the teardown.
    if (_cameraTween) _cameraTween->kill();
    SceneObject::destruct();
}

}  // namespace zu

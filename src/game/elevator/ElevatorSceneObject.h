#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/time/Tween.h"
#include "model/elevator/ElevatorRun.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIObject.h"

namespace zu {

class ElevatorTubeObject;
class ElevatorMagnetsObject;
class ElevatorElevatorObject;
namespace elevator {
class UITopBar;
}

// The elevator experiment: a car in an endless shaft charging its gauge,
// launched by any touch. The play is ElevatorRun's; the screen runs it on
// every frame of the stage (also under popups), recycles the shaft and the
// magnets as they leave the bottom of the stage and keeps the car in view.
class ElevatorSceneObject : public SceneObject {
  public:
    static constexpr const char* NAME = "ElevatorScene";
    static constexpr int MAGNET_HEIGHT = 384;
    static constexpr int ORIGINAL_MAGNET_HEIGHT = 384;
    static constexpr int TUBES = 5;
    static constexpr int MAGNET_PAIRS = 5;
    static constexpr double MAGNET_GAP = 400;
    static constexpr double MAGNET_SPACING = 1000;
    static constexpr double SHAKE_X = 30;
    static constexpr double SHAKE_SECONDS = 0.5;
    static constexpr double RESULT_DELAY = 1.5;

    ElevatorSceneObject(std::shared_ptr<DisplayObjectContainer> gameSprite,
                        std::vector<std::string> assetFolders, ModelClass modelClass,
                        Scene::LoadedCallback onAssetsLoaded, SceneData sceneDefs);

    void fadeIn(uint32_t color = WHITE, Callback callback = {}) override;
    void fadeOut(uint32_t color = WHITE, Callback callback = {}) override;

    const ElevatorRun& run() const { return _run; }
    const UIObjectPtr& gameContainer() const { return _gameContainer; }
    const UIObjectPtr& tubesObject() const { return _tubesObject; }
    const std::shared_ptr<ElevatorElevatorObject>& elevator() const { return _elevator; }
    const std::vector<std::shared_ptr<ElevatorTubeObject>>& tubes() const { return _tubes; }
    const std::vector<std::shared_ptr<ElevatorMagnetsObject>>& elevatorMagnets() const {
        return _elevatorMagnets;
    }
    double cameraY() const { return _cameraY; }
    const std::shared_ptr<elevator::UITopBar>& topBar() const { return UI_TopBar; }

  protected:
    void construct() override;
    void onObjectAddedToStage(Event& event) override;
    void destruct() override;

  private:
    void onFrame(double dt);
    void onTouch(Event& event);
    void moveCamera(double to, double seconds, bool arrive);
    // The on-screen y of an object's origin.
    static double screenY(const DisplayObject& o);
    template <class T>
    void recycle(std::vector<std::shared_ptr<T>>& pieces, double rise);
    void removeStageListeners();

    ElevatorRun _run;
    UIObjectPtr _gameContainer;
    UIObjectPtr _tubesObject;
    std::shared_ptr<ElevatorElevatorObject> _elevator;
    std::vector<std::shared_ptr<ElevatorTubeObject>> _tubes;
    std::vector<std::shared_ptr<ElevatorMagnetsObject>> _elevatorMagnets;
    std::shared_ptr<elevator::UITopBar> UI_TopBar;
    double _cameraY = 0;
    double _carScreenY = 0;
    TweenPtr _cameraTween;
    std::weak_ptr<DisplayObject> _stage;
    ListenerId _touchListener = 0, _frameListener = 0;
};

}  // namespace zu

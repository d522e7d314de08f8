#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/time/Tween.h"
#include "model/domino/map/MapContainer.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;
class MapElementObject;
class MapLevelObject;
class MapWorldObject;
class MyPlayer;

// The map's vertical scroller: the world of the selected mode, scaled to
// the design width, dragged up and down within its bounds, and an arrow
// standing on the player's furthest element that flies on when the player
// moves on.
class MapContainerObject : public UIObject {
  public:
    static constexpr double ARROW_SCALE = 0.55;
    static constexpr double BOB_HEIGHT = 30;
    static constexpr double BOB_SECONDS = 1;
    // Finger travel that scrolls, and the larger travel that makes the
    // touch a drag rather than a tap.
    static constexpr double SCROLL_AFTER = 5;
    static constexpr double DRAG_AFTER = 10;
    static constexpr double SCROLL_SECONDS = 0.6;
    static constexpr double MOVE_SECONDS = 3;
    // The arrow's flight: a wait, a squash, the flight, a landing squash.
    static constexpr double FLIGHT_DELAY = 2;
    static constexpr double SQUASH_SECONDS = 0.35;
    static constexpr double SQUASH = 0.8;
    static constexpr double FLIGHT_SECONDS = 1.1;
    static constexpr double LANDING_SECONDS = 0.5;
    static constexpr double LANDING_SQUASH = 0.5;

    explicit MapContainerObject(const std::shared_ptr<SceneObject>& scene);

    void display() override;
    void pointArrowTo(const std::shared_ptr<MapElementObject>& element, bool animate = false);
    std::shared_ptr<MapElementObject> getMapElementObject(int groupId, int elementId) const;
    std::shared_ptr<MapLevelObject> getLevelObject(int worldId, int groupId, int levelIndex) const;
    void moveToY(double toY, const std::string& method = "", bool smooth = false);
    void moveToBottom(bool smooth);
    void moveToArrow(bool smooth);

    void onModelMessage(GameEvent& event) override;

    std::shared_ptr<SceneObject> scene() const { return _scene.lock(); }
    const UIImagePtr& arrow() const { return _arrow; }
    const std::vector<std::shared_ptr<MapWorldObject>>& worldObjects() const {
        return _worldObjects;
    }
    double mapHeight() const { return _mapHeight; }
    // The room above the world for the arrow over the first row.
    double topMargin() const;
    // The two ends of a drag: the top resting place and the lowest y.
    double upperBound() const { return initialY; }
    double lowerBound() const { return _stageHeight - _mapHeight; }

    double initialY = 0;
    // From a drag of more than DRAG_AFTER until the finger has lifted and
    // the scroll has come to rest; the markers take no tap meanwhile.
    bool wasScrollingMap = false;

  protected:
    void init() override;
    void destruct() override;

  private:
    void onTouch(Event& event);
    void scrollTo(double y);
    void bob();
    void stopArrow();

    std::weak_ptr<SceneObject> _scene;
    AssetStorePtr _assets;
    std::shared_ptr<MyPlayer> player;
    std::vector<std::shared_ptr<MapWorldObject>> _worldObjects;
    UIImagePtr _arrow;
    double _mapHeight = 0;
    double _stageWidth = 0, _stageHeight = 0;
    double _touchStartY = 0, _containerStartY = 0;
    bool _fingerDown = false;
    TweenPtr _scrollTween;
    TweenPtr _moveTween;
    ListenerId _touchListener = 0;
};

using MapContainerObjectPtr = std::shared_ptr<MapContainerObject>;

}  // namespace zu

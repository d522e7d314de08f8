#pragma once

#include <memory>
#include <vector>

#include "model/domino/map/MapWorld.h"
#include "view/widgets/UIObject.h"

namespace zu {

class MapContainerObject;
class MapGroupObject;
class MapLevelObject;
class SceneObject;

// One world of the map: its groups, the last drawn first, over a
// stage-wide dark quad in screen blend (which changes nothing beneath it)
// that gives the world its width and a place to drag it by. It handles the
// taps of every marker of its groups.
class MapWorldObject : public UIObject {
  public:
    static constexpr double CONTRAST_HEIGHT = 500;

    MapWorldObject(const std::shared_ptr<MapContainerObject>& map, MapWorldPtr world);

    std::shared_ptr<MapGroupObject> getMapGroupObject(int id) const;
    std::shared_ptr<MapContainerObject> map() const { return _map.lock(); }
    std::shared_ptr<SceneObject> scene() const;
    const MapWorldPtr& world() const { return _world; }
    const GameObjectPtr& contrastQuad() const { return _contrastQuad; }
    const std::vector<std::shared_ptr<MapGroupObject>>& groupObjects() const {
        return _groupObjects;
    }

    void display() override;

  protected:
    void init() override;
    void onObjectRemovedFromStage(Event& event) override;

  private:
    void onGroupTouch(Event& event);
    void removeTapHandlers();

    std::weak_ptr<MapContainerObject> _map;
    MapWorldPtr _world;
    GameObjectPtr _contrastQuad;
    std::vector<std::shared_ptr<MapGroupObject>> _groupObjects;
    std::vector<ListenerId> _tapListeners;
};

using MapWorldObjectPtr = std::shared_ptr<MapWorldObject>;

}  // namespace zu

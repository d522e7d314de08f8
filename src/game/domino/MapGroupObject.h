/*
 * Declares a map group's view, which holds its record strongly, its world weakly and its markers
 * in two parallel lists.
 */
#pragma once

#include <memory>
#include <vector>

#include "model/domino/map/MapGroup.h"
#include "view/core/GameObject.h"

namespace zu {

class MapWorldObject;
class MapElementObject;
class MapLevelObject;
class SceneObject;

// One group of the map: a marker per level, the first drawn on top, and the
// shine on the player's furthest element.
class MapGroupObject : public GameObject {
  public:
    static constexpr double SHINE_DELAY = 2.5;
    static constexpr const char* MSG_UNLOCKED = "unlocked";
    static constexpr const char* MSG_UPDATE = "update";

    MapGroupObject(const std::shared_ptr<MapWorldObject>& world, MapGroupPtr group);

    // Looks up by the level's index, not its element id; null when no marker matches or display()
    // hasn't run.
    std::shared_ptr<MapLevelObject> getLevelObject(int levelIndex) const;
    std::shared_ptr<MapElementObject> getElementObject(int id) const;
    std::shared_ptr<MapWorldObject> world() const { return _world.lock(); }
    std::shared_ptr<SceneObject> scene() const;
    const MapGroupPtr& group() const { return _group; }
    const std::vector<std::shared_ptr<MapElementObject>>& elementObjects() const {
        return _elementObjects;
    }

    void display() override;
    void update() override;
    void onModelMessage(GameEvent& event) override;

  protected:
    void init() override;
    void destruct() override;

  private:
    // Weak because the world owns its groups; a strong pointer here would keep both alive for
    // good.
    std::weak_ptr<MapWorldObject> _world;
    MapGroupPtr _group;
    // The same views as in _elementObjects, in the same order, kept under their level type so that
    // lookups need no cast.
    std::vector<std::shared_ptr<MapLevelObject>> _levelObjects;
    std::vector<std::shared_ptr<MapElementObject>> _elementObjects;
};

using MapGroupObjectPtr = std::shared_ptr<MapGroupObject>;

}  // namespace zu

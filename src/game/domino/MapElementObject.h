#pragma once

#include <memory>
#include <string>

#include "model/domino/map/MapElement.h"
#include "platform/runtime/AssetStore.h"
#include "view/widgets/UIObject.h"

namespace zu {

class MapGroupObject;
class SceneObject;

// The view of one element of a map group. Its model is a record of the
// level catalogue, shared by every map built in a run: the view never
// disposes it.
class MapElementObject : public UIObject {
  public:
    MapElementObject(const std::shared_ptr<MapGroupObject>& group, MapElementPtr element);

    std::shared_ptr<MapGroupObject> group() const { return _group.lock(); }
    const MapElementPtr& element() const { return _element; }
    std::shared_ptr<SceneObject> scene() const;

  protected:
    void init() override;

    std::weak_ptr<MapGroupObject> _group;
    MapElementPtr _element;
    AssetStorePtr _assets;
};

using MapElementObjectPtr = std::shared_ptr<MapElementObject>;

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "game/domino/MapElementObject.h"
#include "model/domino/level/MapLevel.h"
#include "platform/display/Quad.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"

namespace zu {

// A level's marker on the map: its number, its row of stars and the locked
// or unlocked look. It draws from a snapshot of its art; a transparent quad
// over it takes the touches, and only while the level is unlocked.
class MapLevelObject : public MapElementObject {
  public:
    static constexpr const char* ATLAS = "ui_map";
    static constexpr const char* MARKER_UNLOCKED = "levelmarker_unlocked";
    static constexpr const char* MARKER_LOCKED = "levelmarker_bw";
    static constexpr const char* LOCKED_SUFFIX = "_bw";
    static constexpr const char* MODE = "casual";
    static constexpr double PRESS_STEP = 0.05;
    static constexpr double NUMBER_SIZE = 55;
    static constexpr const char* MSG_UNLOCKED = "unlocked";
    static constexpr const char* MSG_ACTIVATE = "activate";

    MapLevelObject(const std::shared_ptr<MapGroupObject>& group, MapLevelPtr level);

    void display() override;
    void update() override;
    void updateStars();
    void updateBatch() override;
    void setPressed();
    void setDepressed();
    // Records the scale as the marker's resting one.
    void setScale(double v) override;
    double lastScale() const { return _lastScale; }

    void onModelMessage(GameEvent& event) override;

    const MapLevelPtr& myModel() const { return _level; }
    const UIButtonPtr& img() const { return _img; }
    const UIObjectPtr& stars() const { return _stars; }
    const UIImagePtr& checkmark() const { return _checkmark; }
    const QuadPtr& hitQuad() const { return _hit; }
    const UILabelPtr& numberLabel() const { return _number; }

  protected:
    void init() override;

  private:
    std::string markerTexture() const;

    MapLevelPtr _level;
    UIButtonPtr _img;
    UIObjectPtr _stars;
    UIImagePtr _checkmark;
    QuadPtr _hit;
    UILabelPtr _number;
    double _lastScale = 1;
};

using MapLevelObjectPtr = std::shared_ptr<MapLevelObject>;

}  // namespace zu

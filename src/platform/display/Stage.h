#pragma once

#include "platform/display/DisplayObject.h"

namespace zu {

// The root of the display tree, in design units.
class Stage : public DisplayObjectContainer {
  public:
    Stage(double width = 1200, double height = 1600) : stageWidth_(width), stageHeight_(height) {}
    std::string className() const override { return "Stage"; }

    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    void setStageSize(double w, double h) {
        stageWidth_ = w;
        stageHeight_ = h;
    }

    // The colour behind everything, 0xRRGGBB.
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb; }

    // Sends the enter-frame event to every object on the stage that listens.
    void advanceTime(double seconds);

    // A touch on the stage that hits nothing else hits the stage itself.
    DisplayObject* hitTest(Point local) override {
        if (!visible_ || !touchable_) return nullptr;
        if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
        return Rectangle{0, 0, stageWidth_, stageHeight_}.contains(local.x, local.y) ? this
                                                                                     : nullptr;
    }

  private:
    double stageWidth_, stageHeight_;
    uint32_t color_ = 0x000000;
};

}  // namespace zu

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

  private:
    double stageWidth_, stageHeight_;
};

}  // namespace zu

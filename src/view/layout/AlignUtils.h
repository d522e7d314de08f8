#pragma once

#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace zu {

// Lays views out on the design stage, once, after they have built their
// children: centring and edge alignment against a width or height, fitting
// into the stage, a view or a rectangle, stretching over the stage and
// snapping beside another object.
//
// Objects are measured by their visible bounds in their parent's space (the
// mask's size, when they have one). Positions assume the reference spans 0
// to its size in the object's parent space. Unanimated results are rounded
// to whole units, halves upwards; animated ones tween to the exact value
// over ANIMATION_SECONDS on the tween library.
class AlignUtils {
  public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* TOP = "top";
    static constexpr const char* BOTTOM = "bottom";
    static constexpr const char* SHOW_ALL = "showAll";
    static constexpr const char* NO_BORDER = "noBorder";
    static constexpr const char* NONE = "none";
    static constexpr double ANIMATION_SECONDS = 0.5;

    // The stage size for objects not (yet) on a stage; objects on one use
    // its size. Start-up sets it; it is the design size until then.
    static void setStageSize(double width, double height);
    static double stageWidth(const DisplayObject* onStage = nullptr);
    static double stageHeight(const DisplayObject* onStage = nullptr);

    // Every aligning call throws std::logic_error "Can't align object which
    // is not on stage" for an object without a parent.
    static void alignToObjectHoriz(DisplayObject& obj, DisplayObject& ref,
                                   const std::string& alignment);
    static void alignToObjectVert(DisplayObject& obj, DisplayObject& ref,
                                  const std::string& alignment);
    static void alignToStageHoriz(DisplayObject& obj, const std::string& alignment,
                                  bool animate = false);
    static void alignToStageVert(DisplayObject& obj, const std::string& alignment,
                                 bool animate = false);
    static void alignToParentHoriz(DisplayObject& obj, const std::string& alignment);
    static void alignToParentVert(DisplayObject& obj, const std::string& alignment);
    static void alignToSizeHoriz(DisplayObject& obj, double size, const std::string& alignment,
                                 bool animate = false);
    static void alignToSizeVert(DisplayObject& obj, double size, const std::string& alignment,
                                bool animate = false);

    // Scales obj to fit the stage whole (enlarging allowed), then aligns it.
    static void fitStage(DisplayObject& obj, const std::string& alignH, const std::string& alignV);
    // Fits obj into another view's visible bounds, or into a rectangle,
    // keeping its aspect; sets its size and places it at the result.
    static void fitIn(DisplayObject& obj, DisplayObject& into, bool enlarging = true,
                      bool centre = true);
    static void fitInRect(DisplayObject& obj, const Rectangle& rect, bool enlarging = true,
                          bool centre = true);
    // The rectangle src takes when fitted into `into` by the scale mode.
    // Throws std::invalid_argument "Invalid scaleMode: <mode>" for another mode.
    static Rectangle fit(const Rectangle& src, const Rectangle& into,
                         const std::string& mode = SHOW_ALL, bool pixelSnapping = false,
                         bool centre = false, bool enlarging = true, Rectangle* out = nullptr);
    // Sets obj's size to the stage's, whatever its aspect.
    static void stretchToStage(DisplayObject& obj);
    // Scales obj evenly until it covers the rectangle whole and centres it
    // there: a backdrop on a screen of another shape is cut at the edges,
    // never stretched.
    static void coverRect(DisplayObject& obj, const Rectangle& rect);
    // Places obj beside ref ("left", "right", "top", "bottom"); nothing for
    // an object without a parent.
    static void snapToObject(DisplayObject& obj, DisplayObject& ref, const std::string& side,
                             bool animate = false);

    // The object's visible bounds in its parent's space, the mask's size in
    // place of the measured one.
    static Rectangle measure(DisplayObject& obj, const DisplayObject* space);
    // Halves upwards: 10.5 is 11, -10.5 is -10.
    static double round(double v);

  private:
    static void alignHoriz(DisplayObject& obj, double size, const std::string& alignment,
                           bool animate);
    static void alignVert(DisplayObject& obj, double size, const std::string& alignment,
                          bool animate);
    static void align(DisplayObject& obj, double size, const std::string& alignment, bool animate,
                      bool horizontal);
};

}  // namespace zu

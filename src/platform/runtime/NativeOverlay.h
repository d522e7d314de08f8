#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/Mesh.h"

namespace zu {

class Stage;

// The layer drawn over the whole stage, above every scene, in stage units:
// the splash picture and the loading bars live here while the game starts.
// Runtime::install keeps it the stage's top child.
class NativeOverlay : public Sprite {
  public:
    static std::shared_ptr<NativeOverlay> instance();
    std::string className() const override { return "NativeOverlay"; }

    void keepOnTop(Stage& stage);

    // Reads the picture (PNG or JPEG) at once and adds it, scaled uniformly
    // to the stage width and centred; null (logged) when it cannot be read.
    ImagePtr showSplash(const std::string& path, double stageWidth, double stageHeight);
    // Centres an added splash again for a new stage size.
    static void layoutSplash(Image& splash, double stageWidth, double stageHeight);
};

// A loading bar as the overlay draws it: a black, half-transparent rounded
// background of the full size and, inset by a tenth of the height, a flat
// light bar whose horizontal scale is the progress.
class LoadingBar : public Sprite {
  public:
    static constexpr uint32_t BAR_COLOR = 0xEEEEEE;

    LoadingBar(double width, double height);
    static std::shared_ptr<LoadingBar> create(double width, double height) {
        return std::make_shared<LoadingBar>(width, height);
    }
    std::string className() const override { return "LoadingBar"; }

    double ratio() const;
    // Clamped to 0..1.
    void setRatio(double r);
    DisplayObject& bar() { return *bar_; }

  private:
    MeshPtr background_;
    MeshPtr bar_;
};

// A rectangle with rounded corners as one triangle fan; the corners are
// quarter ellipses of radius rx, ry.
MeshPtr roundedRect(double width, double height, double rx, double ry, uint32_t rgb, double alpha);

}  // namespace zu

#pragma once

#include <memory>

#include "platform/runtime/NativeOverlay.h"

namespace zu {

// The loading bar of the start-up screens, drawn on the native overlay: a
// dark rounded frame and a light inner bar whose width shows the progress.
// ratio() reads the inner bar's horizontal scale; setRatio clamps to 0..1.
class ProgressBar : public LoadingBar {
  public:
    ProgressBar(double width, double height) : LoadingBar(width, height) {}
    static std::shared_ptr<ProgressBar> create(double width, double height) {
        return std::make_shared<ProgressBar>(width, height);
    }
    std::string className() const override { return "ProgressBar"; }
};

}  // namespace zu

#pragma once

#include <memory>
#include <string>

#include "view/overlays/RewardOverlay.h"

namespace zu {

// The reward overlay of a new level: the banner, a gold title above the
// content, a large gold subtitle under it and a shining OK button that
// hides it before its time.
class LevelUpOverlay : public RewardOverlay {
  public:
    static constexpr const char* FONT = "goldenfont";
    static constexpr double TITLE_SIZE = 100;
    static constexpr double SUBTITLE_SIZE = 160;

    LevelUpOverlay(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content,
                   std::string title, std::string subtitle, Callback onHide = {},
                   double timeMs = DEFAULT_TIME_MS, std::string particles = DEFAULT_PARTICLES,
                   bool unused = false);

  protected:
    void _layoutLabels() override;
    void destruct() override;
};

}  // namespace zu

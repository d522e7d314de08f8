/*
 * Lays out the reward overlay with gold titles, a visible banner and an OK button, and asks the
 * base to grow the content in.
 */
#include "view/overlays/LevelUpOverlay.h"

namespace zu {

LevelUpOverlay::LevelUpOverlay(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content,
                               std::string title, std::string subtitle, Callback onHide,
                               double timeMs, std::string particles, bool unused)
    : RewardOverlay(scene, std::move(content), std::move(title), std::move(subtitle),
                    std::move(onHide), timeMs, std::move(particles), unused, true) {}

void LevelUpOverlay::_layoutLabels() {
    layoutTitles(FONT, TITLE_SIZE, SUBTITLE_SIZE, true, true);
    // The base layout is not called, so the fade's starting alpha is set here.
    setAlpha(0);
    addOkButton();
}

void LevelUpOverlay::destruct() {
    RewardOverlay::destruct();
    releaseOkButton();
}

}  // namespace zu

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"

namespace zu {

// The base of the hub and of the game menus: the menu background stretched
// over the stage with a logo that grows in about its centre, and the white
// fades that slide the menu's buttons in from the left and its top bar down
// from above.
class MenuSceneObject : public SceneObject {
  public:
    // Where the logo's centre sits on the background art, in its pixels.
    static constexpr double LOGO_CENTRE_Y = 426;
    static constexpr double LOGO_START_SCALE = 0.1;
    static constexpr double LOGO_GROW_SECONDS = 1;
    static constexpr double SLIDE_SECONDS = 0.6;
    static constexpr double BAR_SLIDE_DELAY = 0.3;
    static constexpr double BUTTON_ROW_GAP = 20;

    using SceneObject::SceneObject;

    // Menus fade through white whatever the colour.
    void fadeIn(uint32_t color = WHITE, Callback callback = {}) override;
    void fadeOut(uint32_t color = WHITE, Callback callback = {}) override;

    UIImagePtr bg;
    const UIImagePtr& logo() const { return _logo; }

  protected:
    void onObjectAddedToStage(Event& event) override;
    // Draws the background and the logo; the game menus draw their own.
    virtual void addBg();
    void drawBackground(const std::string& bgTexture, const std::string& logoTexture);
    // The content, once the background is down.
    virtual void addContent() {}
    // The buttons that slide with the fades, each with its delay in and out,
    // and the top bar that drops in; set by addContent.
    struct Slide {
        DisplayObjectPtr object;
        double delayIn, delayOut;
    };
    std::vector<Slide> _slides;
    DisplayObjectPtr _slidingBar;

  private:
    UIImagePtr _logo;
};

}  // namespace zu

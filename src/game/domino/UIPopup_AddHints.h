#pragma once

#include <memory>
#include <string>

#include "view/popups/UIPopup_Offers.h"

namespace zu {

// "Add hints?": three hints for a rewarded video or five for coins.
class UIPopup_AddHints : public UIPopup_Offers {
  public:
    static constexpr const char* NAME = "lives";
    static constexpr const char* TITLE = "Add hints?";
    static constexpr const char* ICON = "icon_hint";
    static constexpr const char* NO_HINTS_TEXT = "Prevent losing lives";

    UIPopup_AddHints(const std::shared_ptr<SceneObject>& scene, int colourIndex);

    // The body text for the hints the player has.
    static std::string bodyText(int hints);

  protected:
    void construct() override;
    void init() override;
};

}  // namespace zu

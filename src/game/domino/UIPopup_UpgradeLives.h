#pragma once

#include <memory>

#include "view/popups/UIPopup_Offers.h"

namespace zu {

// "Increase maximum lives?": one or two more lives in every recharge, for
// coins.
class UIPopup_UpgradeLives : public UIPopup_Offers {
  public:
    static constexpr const char* NAME = "lives";
    static constexpr const char* TITLE = "Increase maximum lives?";
    static constexpr const char* ICON = "icon_lives_capacity";
    static constexpr const char* BODY_TEXT = "You receive extra lives each recharge!";

    explicit UIPopup_UpgradeLives(const std::shared_ptr<SceneObject>& scene);

  protected:
    void construct() override;
    void init() override;
};

}  // namespace zu

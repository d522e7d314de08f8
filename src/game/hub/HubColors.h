#pragma once

#include <cstdint>

#include "view/popups/UIPopup.h"

namespace zu {

class UIButton;
class UICustomButton;

// The hub's buttons and popups are white art tinted with an entry of the
// game colour table; this is the one place that turns an entry into a tint.
class HubColors {
  public:
    // The menus' and popups' own colour.
    static constexpr int MENU = 0;

    // An entry of the table as fractions for UIPopup's tint; an index out of
    // the table gives the menu colour.
    static UIPopup::Color color(int index);
    static uint32_t rgb(int index);
    static void tint(UIButton& button, int index);
    static void tint(UICustomButton& button, int index);
};

}  // namespace zu

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "view/tutorial/UIPopup_Tutorial.h"

namespace zu {

// The games' tutorial popup: the framework's, with its play button always in
// the games' first colour rather than the map group's, so every game's
// tutorials look alike.
class UIMyPopup_Tutorial : public UIPopup_Tutorial {
  public:
    using UIPopup_Tutorial::UIPopup_Tutorial;

  protected:
    void init() override;
};

}  // namespace zu

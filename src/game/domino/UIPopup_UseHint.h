#pragma once

#include <functional>
#include <memory>

#include "view/popups/UIPopup_Dialog.h"
#include "view/widgets/UILabel.h"

namespace zu {

// "Use hint?": spends one of the player's hints on the board. Built once a
// puzzle and kept in the scene's popup pool, it shows the hints the player
// has each time it opens. Whichever button hides it, play resumes as the
// panel starts to leave.
class UIPopup_UseHint : public UIPopup_Dialog {
  public:
    static constexpr const char* NAME = "useHint";
    static constexpr const char* TITLE = "Use hint?";
    static constexpr const char* PREFIX = "Hints left: ";
    static constexpr double LABEL_SIZE = 50;
    static constexpr uint32_t LABEL_COLOR = 0x564949;
    static constexpr double LABEL_LIFT = 40;

    UIPopup_UseHint(const std::shared_ptr<SceneObject>& scene, Action onYes);

    // A button colour of the game's colour table, as fractions.
    static Color buttonColor(int index);

    void show() override;
    using UIPopup_Dialog::hide;
    void hide(bool animate) override;

    const UILabelPtr& hintLabel() const { return _hintLabel; }

  protected:
    void construct() override;
    void init() override;

  private:
    UIPopup_UseHint(const std::shared_ptr<SceneObject>& scene, UILabelPtr label, Action onYes);

    UILabelPtr _hintLabel;
};

}  // namespace zu

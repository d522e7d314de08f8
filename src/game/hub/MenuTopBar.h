#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "view/widgets/UIButton.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UIObject.h"

namespace zu {

class SceneObject;

// What the hub's two top bars share: a dark band across the top with a
// round tinted button at each end and a title in the middle. The bars
// listen to the player table through their model and take no message of it
// but its value changes.
class MenuTopBar : public UIObject {
  public:
    static constexpr double BAND_WIDTH = 1080;
    static constexpr double BAND_HEIGHT = 208;
    static constexpr uint32_t BAND_COLOR = 0x53515A;
    static constexpr double BAND_ALPHA = 0.8;
    static constexpr double BUTTON_INSET = 15;
    static constexpr double ICON_RAISE = 6;
    static constexpr double TITLE_SIZE = 60;
    static constexpr const char* BUTTON_ATLAS = "game";
    static constexpr const char* BUTTON_TEXTURE = "button_blank";
    static constexpr const char* ICONS_ATLAS = "ui_core_icons";
    static constexpr const char* UNRECOGNIZED = "Unrecognized data message: ";

    MenuTopBar(const std::shared_ptr<SceneObject>& scene, std::string title);

    void onModelMessage(GameEvent& event) override;

    const QuadPtr& band() const { return _band; }
    const UILabelPtr& title() const { return _title; }

  protected:
    void construct() override;
    void init() override;

    // A blank round button tinted in the menu colour, an icon centred on it
    // (raised when asked), at the left or right end of the band.
    UIButtonPtr addEndButton(bool left, double inset, const std::string& iconAtlas,
                             const std::string& icon, double raise);
    // Taps of the button run the action while the bar and its scene live.
    ListenerId onTap(const UIButtonPtr& button,
                     std::function<void(MenuTopBar&, SceneObject&)> action);

    std::weak_ptr<SceneObject> _scene;
    AssetStorePtr _assets;

  private:
    std::string _titleText;
    QuadPtr _band;
    UILabelPtr _title;
};

}  // namespace zu

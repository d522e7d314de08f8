#pragma once

#include <memory>
#include <string>

#include "view/popups/UIPopup.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UIProgressBar.h"

namespace zu {

// The popup behind the pause button of every game and the hub's settings
// button: the sound volume on a slider between a mute and a full-volume
// icon, "Resume" and, inside a game, "Menu", which leaves the round for the
// game's menu. It is queued on the scene's popup queue, so the scene stands
// still while it shows.
class UIPopup_Settings : public UIPopup {
  public:
    static constexpr const char* NAME = "settings";
    static constexpr const char* TITLE = "Settings";
    static constexpr double TITLE_SIZE = 65;
    static constexpr double BUTTON_WIDTH = 285;
    static constexpr double BUTTON_HEIGHT = 100;
    static constexpr double BUTTON_TEXT_SIZE = 60;
    static constexpr double BUTTON_LIFT = 50;
    static constexpr double SLIDER_SCALE = 0.8;
    static constexpr double ICON_GAP = 100;
    static constexpr double ICON_EDGE_MARGIN = 50;
    // The slider's lowest value: a muted slider still shows a sliver.
    static constexpr double MUTED_PERCENT = 0.1;
    static constexpr const char* INTERRUPT_EVENT = "interrupt_level";

    UIPopup_Settings(const std::shared_ptr<SceneObject>& scene, int colorIndex);

    // The game menu a scene's "Menu" leads to, by the scene's display name;
    // "" for a scene that is no game (the hub), where "Menu" is hidden.
    static std::string menuSceneOf(const std::string& sceneName);

    bool hidesAnimated() const override { return true; }

    const UICustomButtonPtr& menuButton() const { return _buttonMenu; }
    const UICustomButtonPtr& resumeButton() const { return _buttonResume; }
    const UIProgressBarPtr& slider() const { return _volumeSlider; }
    const UIImagePtr& muteIcon() const { return _iconMute; }
    const UIImagePtr& fullVolumeIcon() const { return _iconFull; }

  protected:
    void construct() override;
    void init() override;
    void onHide() override;
    void destruct() override;

  private:
    UICustomButtonPtr makeButton(const std::string& icon, double iconShare,
                                 const std::string& caption);
    UIImagePtr makeIcon(const std::string& texture);
    // The caption of a button made by makeButton.
    static const TextFieldPtr& captionOf(const UICustomButton& button);
    ListenerId onIconTouched(const UIImagePtr& icon, void (UIPopup_Settings::*action)());
    void mute();
    void fullVolume();
    void leaveForMenu();
    static void applyVolume(double volume);

    int _colorIndex;
    std::string _menuScene;
    UICustomButtonPtr _buttonMenu, _buttonResume;
    UIProgressBarPtr _volumeSlider;
    UIImagePtr _iconMute, _iconFull;
    ListenerId _menuListener = 0, _resumeListener = 0, _sliderListener = 0;
    ListenerId _muteListener = 0, _fullListener = 0;
};

using UIPopup_SettingsPtr = std::shared_ptr<UIPopup_Settings>;

}  // namespace zu

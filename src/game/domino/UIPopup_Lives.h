#pragma once

#include <memory>
#include <string>

#include "view/popups/UIPopup.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UITextArea.h"

namespace zu {

// The out-of-lives popup of the puzzle: refill the lives by watching a
// video, or start over. It serves the world map and the puzzle scene, told
// apart by the host's display name. It has no close button: one of its two
// buttons decides, once, and then it goes.
class UIPopup_Lives : public UIPopup {
  public:
    static constexpr const char* NAME = "lives";
    static constexpr const char* TITLE = "Recharge lives";
    static constexpr const char* TEXT =
        "You ran out of lives! Watch ad to continue playing or replay the level from beginning.";
    static constexpr const char* AD_FAILED = "The ad couldn't be loaded, please try again later";
    static constexpr const char* AD_FAILED_TITLE = "Ooops";
    static constexpr const char* REWARD_TYPE = "lives";
    static constexpr const char* EVENT_SHOWN = "out_of_lives";
    static constexpr const char* EVENT_REPLAY = "dead_before_timer";
    static constexpr const char* MAP_SCENE = "MapScene";
    static constexpr const char* PUZZLE_SCENE = "DominoScene";
    static constexpr const char* MENU_SCENE = "dominoMenu";
    static constexpr double BUTTON_W = 500;
    static constexpr double BUTTON_H = 200;
    static constexpr double BUY_LIFT = 90;
    static constexpr double REPLAY_LIFT = 100;
    static constexpr double SHINE_DELAY = 1.5;

    explicit UIPopup_Lives(const std::shared_ptr<SceneObject>& scene);

    // The lives a granted video gives: the whole maximum, or what is
    // missing to it when some lives are left.
    static int livesOffered(int lives, int maxLives);

    void show() override;
    bool hidesAnimated() const override { return true; }
    using UIPopup::hide;
    void hide(bool animate) override;

    int maxExtra = 0;
    int colorIndex = 0;

    const UICustomButtonPtr& buyButton() const { return _buyButton; }
    const UICustomButtonPtr& replayButton() const { return _replayButton; }
    const std::shared_ptr<UITextArea>& bodyText() const { return _body; }
    bool videoPending() const { return _videoPending; }

  protected:
    void construct() override;
    void init() override;
    void destruct() override;

  private:
    UICustomButtonPtr makeButton(const std::string& icon, double iconShare,
                                 const std::string& caption);
    void _onBuyTouch();
    void _onReplayTouch();
    void onVideoGranted();
    void onVideoDeclined();
    void setButtonsEnabled(bool enabled);
    std::string gameSceneId() const;

    Color _buttonsColor;
    UICustomButtonPtr _buyButton;
    UICustomButtonPtr _replayButton;
    std::shared_ptr<UITextArea> _body;
    ListenerId _buyListener = 0, _replayListener = 0;
    bool _videoPending = false;
    bool _decided = false;
};

}  // namespace zu

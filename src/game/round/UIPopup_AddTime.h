#pragma once

#include <functional>
#include <memory>
#include <string>

#include "view/popups/UIPopup.h"
#include "view/widgets/UICustomButton.h"
#include "view/widgets/UITextArea.h"

namespace zu {

// The offer at the end of a tournament round: watch a rewarded video to
// play on. Watching brings the time left back up to 30 s (the "time" reward,
// shown on the overlay queue before play resumes) and then runs accept;
// "No, thanks" runs deny once the popup has gone. When no video can be
// shown, a dialog offers to try again (the same offer once more) or to give
// up (deny). Each popup decides once and is disposed when it has gone.
class UIPopup_AddTime : public UIPopup {
  public:
    using Callback = std::function<void()>;
    static constexpr const char* NAME = "time";
    static constexpr const char* TITLE = "Extend round?";
    static constexpr const char* VIDEO_TYPE = "time";

    UIPopup_AddTime(const std::shared_ptr<SceneObject>& scene, Callback accept, Callback deny,
                    std::string gameID, int extensions, bool died, int currentTime);

    // Also preloads a video when none is ready.
    void show() override;
    bool hidesAnimated() const override { return true; }

    const UICustomButtonPtr& watchButton() const { return _watchButton; }
    const UICustomButtonPtr& denyButton() const { return _denyButton; }
    const std::shared_ptr<UITextArea>& offerText() const { return _offerText; }

  protected:
    void construct() override;
    void init() override;
    void onHide() override;
    void destruct() override;

    Callback _acceptCallback;
    Callback _denyCallback;
    std::string _gameID;
    int _extensions;
    bool _died;
    int _currentTime;
    Color _buttonsColor;

  private:
    UICustomButtonPtr button(const std::string& icon, double iconShare, const std::string& caption,
                             double lift, bool liftByHeight);
    void onWatchTouch();
    void onDenyTouch();
    void onGranted();
    void onDeclined();
    // The ad-failure dialog, whose answers outlive this popup.
    static void queueAdFailure(const std::shared_ptr<SceneObject>& scene, Callback accept,
                               Callback deny, const std::string& gameID, int extensions, bool died,
                               int currentTime, Color color);

    std::shared_ptr<UITextArea> _offerText;
    UICustomButtonPtr _watchButton, _denyButton;
    ListenerId _watchListener = 0, _denyListener = 0;
    bool _decided = false;
};

}  // namespace zu

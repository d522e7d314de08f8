#pragma once

#include <memory>

#include "game/hub/MenuTopBar.h"

namespace zu {

// A game menu's top bar: back to the hub at the left, the game's
// leaderboard at the right.
class UITopBar_Game_Menu : public MenuTopBar {
  public:
    static constexpr const char* TITLE = "Larkspur Challenge";
    static constexpr const char* SIGN_IN_TEXT = "Please sign in to Google Play Games";
    static constexpr const char* SIGN_IN_TITLE = "Leaderboards";
    static constexpr double SIGN_IN_TEXT_SIZE = 40;
    static constexpr uint32_t SIGN_IN_TEXT_COLOR = 0x564949;

    explicit UITopBar_Game_Menu(const std::shared_ptr<SceneObject>& scene);

    // Greys the back button and makes it untouchable.
    void disablePauseButton();
    // The message a leaderboard that cannot be shown leaves, queued on the
    // scene's popup queue; the result overlay shows the same.
    static void queueSignInMessage(SceneObject& scene);

    const UIButtonPtr& backButton() const { return _backButton; }
    const UIButtonPtr& leaderboardButton() const { return _leaderboardButton; }

  protected:
    void init() override;
    void destruct() override;

  private:
    UIButtonPtr _backButton, _leaderboardButton;
    ListenerId _backListener = 0, _leaderboardListener = 0;
};

}  // namespace zu

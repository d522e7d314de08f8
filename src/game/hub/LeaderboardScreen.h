#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "services/sdk/GameServicesSdk.h"
#include "view/widgets/UILabel.h"

namespace zu {

// The desktop's stand-in for the game services' own leaderboard screen: the
// top scores of a board, from whichever backend is configured, on the native
// overlay above every scene, with the player's row marked and a close
// button. Like a native screen it is no part of any scene, so a scene change
// beneath it leaves it be; a second board replaces the first.
class LeaderboardScreen : public Sprite {
  public:
    static constexpr double PANEL_WIDTH = 960;
    static constexpr double ROW_HEIGHT = 90;
    static constexpr double TEXT_SIZE = 48;
    static constexpr uint32_t TEXT_COLOR = 0x564949;
    static constexpr uint32_t OWN_COLOR = 0xAA0044;
    static constexpr const char* TITLE = "Leaderboard";
    static constexpr const char* EMPTY_TEXT = "No scores yet";
    static constexpr const char* CLOSE_TEXT = "Close";

    // Makes the services draw their boards here.
    static void install();
    static void show(const std::string& leaderboardId, const std::vector<LeaderboardRow>& rows,
                     const std::string& playerId);
    // The one shown, or null.
    static std::shared_ptr<LeaderboardScreen> current();
    void close();

    std::string className() const override { return "LeaderboardScreen"; }

    struct Line {
        std::string name, score;
        bool own;
    };
    const std::vector<Line>& lines() const { return _lines; }
    const QuadPtr& closeButton() const { return _close; }
    // A score as the board shows it: a bare number with thousands commas.
    static std::string shownScore(const std::string& score);

  private:
    void build(const std::vector<LeaderboardRow>& rows, const std::string& playerId);
    // A texture of the dialogs' atlas in the common assets, or null (logged).
    static TexturePtr art(const std::string& texture);
    UILabelPtr addLabel(const std::string& text, double x, double y, double w, double h,
                        uint32_t color, const std::string& font, const std::string& align);

    std::vector<Line> _lines;
    QuadPtr _close;
};

}  // namespace zu

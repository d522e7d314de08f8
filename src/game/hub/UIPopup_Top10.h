#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "services/net/HttpClient.h"
#include "view/popups/UIPopup.h"
#include "view/widgets/UILabel.h"
#include "view/widgets/UISelectBox.h"
#include "view/widgets/UITable.h"

namespace zu {

// The global top 10 of all games, fetched from the cloud function behind
// the setting "top10Url", for all time, the last 24 hours or the last hour,
// with the player's own rank below the list. Each choice of the filter
// sends a request; replies are shown in the order they arrive, and one that
// arrives after the popup has gone is dropped.
class UIPopup_Top10 : public UIPopup {
  public:
    static constexpr const char* NAME = "settings";
    static constexpr const char* TITLE = "Global TOP 10";
    static constexpr double TITLE_SIZE = 65;
    static constexpr double FILTER_WIDTH = 500;
    static constexpr double FILTER_HEIGHT = 100;
    static constexpr double FILTER_TOP = 200;
    static constexpr double TABLE_TOP = 340;
    static constexpr double PANEL_MARGIN = 70;
    static constexpr double NAME_WIDTH = 600;
    static constexpr double SCORE_WIDTH = 450;
    static constexpr double ROW_HEIGHT = 80;
    static constexpr double OWN_ROW_HEIGHT = 100;
    static constexpr double ROW_TEXT_SIZE = 50;
    static constexpr uint32_t ROW_COLOR = 0x564949;
    static constexpr uint32_t OWN_COLOR = 0xAA0044;
    static constexpr double TABLE_FADE_SECONDS = 0.5;
    static constexpr const char* ENDPOINT_SETTING = "top10Url";
    static constexpr const char* FALLBACK_ID_SETTING = "top10FallbackUser";
    static constexpr const char* PATH = "/viewLeaderboard";
    static constexpr const char* EMPTY_TEXT = "No scores to show yet";

    // One line of the board as the reply gives it.
    struct Entry {
        std::string key;
        double rank = 0;
        std::string name;
        double score = 0;
    };
    // A reply read and checked: the board in rank order and the player's
    // own entry when "me" has one under the player's id.
    struct Board {
        std::vector<Entry> entries;
        std::optional<Entry> me;
    };

    // The colour index is the callers' (every one passes the menu colour);
    // nothing of the popup is tinted.
    UIPopup_Top10(const std::shared_ptr<SceneObject>& scene, int colorIndex);

    // The "hours" the request asks for with a filter item ("" for all time).
    static std::string filterHours(const std::string& item);
    // Reads a reply; nullopt (and why, in `error`) for one that is not JSON
    // or not of the reply's shape. playerId "" matches no entry.
    static std::optional<Board> readReply(const std::string& text, const std::string& playerId,
                                          std::string* error = nullptr);

    // Sends the request for the filter item; a reply to an earlier request
    // still under way is shown when it comes, the later one replacing it.
    void request(const std::string& item);

    bool hidesAnimated() const override { return true; }

    const std::shared_ptr<UISelectBox>& filter() const { return _filter; }
    const UITablePtr& table() const { return _table; }
    const UILabelPtr& emptyLabel() const { return _emptyLabel; }
    // The rows' texts, name cell and score cell, top to bottom.
    std::vector<std::pair<std::string, std::string>> rowTexts() const;
    // Whether row i is drawn as the player's own.
    bool rowIsOwn(size_t i) const;
    int repliesShown() const { return _repliesShown; }

  protected:
    void construct() override;
    void init() override;
    void onShow() override;
    void onHide() override;
    void destruct() override;

  private:
    void onReply(const HttpResponse& response);
    void showBoard(const Board& board);
    void clearRows();
    void addRow(double height, const std::string& name, const std::string& score, bool own);
    void placeTable();

    std::shared_ptr<UISelectBox> _filter;
    UITablePtr _table;
    UILabelPtr _emptyLabel;
    std::vector<bool> _ownRows;
    std::vector<std::pair<UILabelPtr, UILabelPtr>> _rowLabels;
    std::vector<std::shared_ptr<HttpCall>> _calls;
    int _repliesShown = 0;
};

}  // namespace zu

/*
 * Shows a ranked score board, fetched over HTTP, in a popup with a time filter above the table.
 * Building the popup sends the first request, and a pick in the filter sends another. A reply is
 * first read and checked as a whole, and only then replaces the rows, after which the table is
 * fitted to the panel again. The table's rows, the own-row flags and the label pairs are parallel
 * lists, cleared and filled together. Callbacks hold the popup weakly, and teardown cancels the
 * calls.
 */
#include "game/hub/UIPopup_Top10.h"

#include <algorithm>
#include <cmath>

#include "base/core/Debug.h"
#include "base/core/ValueJson.h"
#include "base/time/Tweener.h"
#include "base/utils/NumberUtils.h"
#include "platform/runtime/DisplayTweens.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseAuth.h"
#include "services/wrappers/ZuGameServices.h"
#include "view/core/DeferredDispose.h"
#include "view/layout/AlignUtils.h"

namespace zu {

namespace {
constexpr const char* ALL_TIME = "All-time";
constexpr const char* TODAY = "Today";
constexpr const char* THIS_HOUR = "This hour";
constexpr const char* OWN_KEY = "me";
constexpr const char* NAME_FONT = "Segoe";
constexpr const char* SCORE_FONT = "Hallo";

// An entry of the reply, or nullopt when it lacks a field or has one of
// the wrong kind.
std::optional<UIPopup_Top10::Entry> readEntry(const std::string& key, const Value& v) {
    if (!v.isRecord()) return std::nullopt;
    const Value& rank = v["rank"];
    const Value& name = v["GP_name"];
    const Value& score = v["score"];
    // Finite as well as numeric, because a NaN rank would break the strict ordering that the sort
    // in readReply depends on.
    if (!rank.isNumber() || !std::isfinite(rank.asNumber())) return std::nullopt;
    if (!name.isString()) return std::nullopt;
    if (!score.isNumber() || !std::isfinite(score.asNumber())) return std::nullopt;
    return UIPopup_Top10::Entry{key, rank.asNumber(), name.asString(), score.asNumber()};
}
}  // namespace

UIPopup_Top10::UIPopup_Top10(const std::shared_ptr<SceneObject>& scene, int /*colorIndex*/)
    : UIPopup(scene, "", "center", "center", "center", "center", 700, 300, ATLAS, "dialog",
              GameObject::create<UILabel>(0, 0, TITLE, TITLE_SIZE, UILabel::WHITE, TEXT_FONT)) {}

void UIPopup_Top10::construct() {
    UIPopup::construct();
    setName(NAME);
}

// Compares with the same texts the select box is filled with, so changing a caption there means
// changing it here. Any other item, "All-time" included, gives "", and request then leaves the
// hours parameter out instead of sending it empty.
std::string UIPopup_Top10::filterHours(const std::string& item) {
    if (item == TODAY) return "24";
    if (item == THIS_HOUR) return "1";
    return "";
}

void UIPopup_Top10::init() {
    UIPopup::init();
    GameObject& panelArt = *_popup->baseContainer();

    // The popup owns the filter that holds this callback, so a strong pointer in it would keep
    // both alive for good.
    std::weak_ptr<UIPopup_Top10> weak = sharedAs<UIPopup_Top10>();
    _filter = GameObject::create<UISelectBox>(
        std::vector<RecordPtr>{rec({{"text", ALL_TIME}}), rec({{"text", TODAY}}),
                               rec({{"text", THIS_HOUR}})},
        FILTER_WIDTH, FILTER_HEIGHT, 45, UILabel::WHITE, NAME_FONT,
        [weak](const std::string& item) {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->request(item);
        });

    _table = GameObject::create<UITable>(std::vector<double>{NAME_WIDTH, SCORE_WIDTH});
    // Transparent until onShow fades it in.
    _table->setAlpha(0);
    _popup->addChild(_table);
    _emptyLabel = GameObject::create<UILabel>(NAME_WIDTH + SCORE_WIDTH, ROW_HEIGHT, EMPTY_TEXT,
                                              ROW_TEXT_SIZE, ROW_COLOR, NAME_FONT);
    // Hidden until a request has ended without rows, so that an empty board is not announced while
    // the first answer is still awaited.
    _emptyLabel->setVisible(false);
    _popup->addChild(_emptyLabel);
    AlignUtils::alignToObjectHoriz(*_emptyLabel, panelArt, AlignUtils::CENTER);
    _emptyLabel->setY(TABLE_TOP);

    // Over the table, so that its open list covers the rows.
    _popup->addChild(_filter);
    AlignUtils::alignToObjectHoriz(*_filter, panelArt, AlignUtils::CENTER);
    _filter->setY(FILTER_TOP);

    placeTable();
    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);
    // Comes last because without an endpoint request returns at once and already touches the table
    // and the empty label.
    request(ALL_TIME);
}

void UIPopup_Top10::placeTable() {
    // The rows are wider than the panel's art and thirteen of them taller
    // than its body: the table shrinks, never grows, to stay on the panel.
    GameObject& panelArt = *_popup->baseContainer();
    // Back to full size before measuring; otherwise the width and height would carry the scale of
    // the previous call and the result would drift.
    _table->setScale(1);
    const double w = _table->width(), h = _table->height();
    double scale = 1;
    // The tighter of the two limits wins, and a table without size is skipped to avoid dividing by
    // zero. A table 1050 wide on art 1000 wide gets (1000 - 140) / 1050, about 0.82.
    if (w > 0) scale = std::min(scale, (panelArt.width() - 2 * PANEL_MARGIN) / w);
    if (h > 0) scale = std::min(scale, (panelArt.height() - TABLE_TOP - PANEL_MARGIN) / h);
    // Keeps the scale positive when the art leaves no room: at a height of 400 the space is 400 -
    // 340 - 70 = -10, which would turn the table upside down.
    _table->setScale(std::max(scale, 0.1));
    AlignUtils::alignToObjectHoriz(*_table, panelArt, AlignUtils::CENTER);
    _table->setY(TABLE_TOP);
}

void UIPopup_Top10::request(const std::string& item) {
    const Settings& settings = Settings::current();
    const std::string endpoint = settings.get(ENDPOINT_SETTING);
    if (endpoint.empty()) {
        // No cloud function is configured (the offline game): nothing to show.
        _emptyLabel->setVisible(_table->rows.empty());
        return;
    }
    auto auth = ZuFirebaseAuth::instance();
    // This identifier only goes out with the request. Which rows are drawn as the player's is
    // decided in onReply and showBoard by the game services' id.
    const std::string user =
        auth->user() ? auth->user()->identifier : settings.get(FALLBACK_ID_SETTING);
    HttpRequest req;
    req.url = endpoint + PATH;
    // Every value is percent-encoded on its way into the address, so an
    // identifier cannot add parameters of its own.
    req.query = {{"game", "global"}, {"user", user}};
    const std::string hours = filterHours(item);
    if (!hours.empty()) req.query.push_back({"hours", hours});
    std::weak_ptr<UIPopup_Top10> weak = sharedAs<UIPopup_Top10>();
    // The handle is kept so that destruct can cancel the call; earlier calls are left running when
    // a new one is sent.
    _calls.push_back(HttpClient::shared().send(std::move(req), [weak](const HttpResponse& r) {
        auto self = weak.lock();
        if (self && !self->isDisposed()) self->onReply(r);
    }));
}

// Works on its arguments alone. For a reply with "a" at rank 2, "b" at rank 1 and a "me" object
// holding "p", the player "p" gets the entries b, a and their own entry in me; with playerId "" me
// stays empty.
std::optional<UIPopup_Top10::Board> UIPopup_Top10::readReply(const std::string& text,
                                                             const std::string& playerId,
                                                             std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Board> {
        if (error) *error = why;
        return std::nullopt;
    };
    Value reply;
    // Malformed text makes parseJson throw; the exception ends here, so callers only test the
    // result.
    try {
        reply = parseJson(text);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!reply.isRecord()) return fail("the reply is not an object");
    Board board;
    for (const auto& [key, value] : *reply.asRecord()) {
        // "me" is no entry itself but an object of entries keyed by player id, read after the
        // loop.
        if (key == OWN_KEY) continue;
        auto entry = readEntry(key, value);
        // One bad entry refuses the whole reply. Rows are numbered by counting, so leaving it out
        // would move everyone below it up a place.
        if (!entry) return fail("entry '" + key + "' is not a ranked score");
        board.entries.push_back(*entry);
    }
    const Value& own = reply[OWN_KEY];
    if (!own.isNull()) {
        if (!own.isRecord()) return fail("'me' is not an object");
        if (!playerId.empty() && own.asRecord()->has(playerId)) {
            board.me = readEntry(playerId, own[playerId]);
            if (!board.me) return fail("the player's own entry is not a ranked score");
        }
    }
    // Stable, so entries of equal rank keep the order of the record: a, b, c with ranks 2, 1, 1
    // come out as b, c, a.
    std::stable_sort(board.entries.begin(), board.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    return board;
}

void UIPopup_Top10::onReply(const HttpResponse& response) {
    if (!response.ok()) {
        // The rows stay as they were.
        Debug::log("Top 10 request failed: " + (response.error.empty()
                                                    ? "status " + std::to_string(response.status)
                                                    : response.error));
        _emptyLabel->setVisible(_table->rows.empty());
        return;
    }
    // Only a player the game services have signed in has rows of their own:
    // no stand-in identity is ever drawn as the player's.
    const auto& player = ZuGameServices::instance()->player();
    const std::string playerId = player ? player->id : "";
    std::string error;
    auto board = readReply(response.body, playerId, &error);
    if (!board) {
        Debug::log("ERROR: Top 10 reply could not be read: " + error);
        // Unlike a failed request, which leaves the old rows standing, a reply that cannot be read
        // takes them down.
        clearRows();
        _emptyLabel->setVisible(true);
        return;
    }
    Debug::log("Parsed top 10: " + response.body);
    showBoard(*board);
}

// Index i must mean the same row in the table and in both side lists, so all three are emptied
// together. Resetting nextRowY makes the next row start at the top again instead of below the
// removed ones.
void UIPopup_Top10::clearRows() {
    for (auto& row : _table->rows) {
        row->removeFromParent();
        row->dispose();
    }
    _table->rows.clear();
    _table->nextRowY = 0;
    _ownRows.clear();
    _rowLabels.clear();
}

void UIPopup_Top10::addRow(double height, const std::string& name, const std::string& score,
                           bool own) {
    auto row = _table->addRow(height);
    auto nameLabel = GameObject::create<UILabel>(NAME_WIDTH, height, name, ROW_TEXT_SIZE,
                                                 own ? OWN_COLOR : ROW_COLOR,
                                                 own ? SCORE_FONT : NAME_FONT, AlignUtils::LEFT);
    auto scoreLabel =
        GameObject::create<UILabel>(SCORE_WIDTH, height, score, ROW_TEXT_SIZE,
                                    own ? OWN_COLOR : ROW_COLOR, SCORE_FONT, AlignUtils::RIGHT);
    row->addCell(nameLabel, AlignUtils::LEFT);
    row->addCell(scoreLabel, AlignUtils::RIGHT);
    _rowLabels.emplace_back(nameLabel, scoreLabel);
    _ownRows.push_back(own);
}

void UIPopup_Top10::showBoard(const Board& board) {
    clearRows();
    const auto& player = ZuGameServices::instance()->player();
    const std::string playerId = player ? player->id : "";
    int n = 0;
    // The number shown is the row's position, not the rank sent: ranks 1, 1, 3 read 1., 2., 3.
    for (const Entry& e : board.entries) {
        ++n;
        addRow(ROW_HEIGHT, std::to_string(n) + ". " + e.name, NumberUtils::addComma(e.score),
               !playerId.empty() && e.key == playerId);
    }
    // Here the rank is shown as sent, since this row does not follow on from the list. A player
    // who is also in the list gets two rows, both marked as own.
    if (board.me) {
        addRow(OWN_ROW_HEIGHT, NumberUtils::addComma(board.me->rank) + ". " + board.me->name,
               NumberUtils::addComma(board.me->score), true);
    }
    ++_repliesShown;
    _emptyLabel->setVisible(_table->rows.empty());
    // The new rows have changed the table's size, so its scale and centring are worked out afresh.
    placeTable();
}

std::vector<std::pair<std::string, std::string>> UIPopup_Top10::rowTexts() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, score] : _rowLabels) out.emplace_back(name->text(), score->text());
    return out;
}

// An index past the last row gives false.
bool UIPopup_Top10::rowIsOwn(size_t i) const {
    return i < _ownRows.size() && _ownRows[i];
}

void UIPopup_Top10::onShow() {
    UIPopup::onShow();
    placeTable();
    auto fade =
        tween(std::static_pointer_cast<DisplayObject>(_table), TABLE_FADE_SECONDS, Alpha{1});
    Tweener::add(fade);
}

void UIPopup_Top10::onHide() {
    UIPopup::onHide();
    // Put off, so that the popup is not taken apart while its own onHide is still running.
    DeferredDispose::later(sharedAs<UIPopup_Top10>());
}

void UIPopup_Top10::destruct() {
    // Replies still under way find nobody to show them to.
    for (auto& call : _calls)
        if (call) call->cancel();
    _calls.clear();
    UIPopup::destruct();
}

}  // namespace zu

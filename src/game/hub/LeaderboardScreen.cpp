/*
 * Draws a leaderboard as a one-off tree of display objects on the native overlay. The services
 * call show, which closes a board still up, builds the next and records it in a weak reference, so
 * the overlay is what keeps it alive. Building sorts the rows, sizes the panel to them and adds
 * the parts from back to front. A touch ending on the button runs close, which clears the record
 * and detaches the board.
 */
#include "game/hub/LeaderboardScreen.h"

#include <algorithm>
#include <cctype>

#include "base/core/Debug.h"
#include "base/utils/NumberUtils.h"
#include "game/hub/HubColors.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeOverlay.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup.h"
#include "view/scene/GameSprite.h"
#include "view/widgets/UIImage.h"

namespace zu {

namespace {
constexpr double MARGIN = 60;
constexpr double TITLE_HEIGHT = 150;
constexpr double CLOSE_WIDTH = 360, CLOSE_HEIGHT = 110;
// Fraction of the inner row width for rank and name; the score gets the other 0.35.
constexpr double NAME_SHARE = 0.65;
constexpr const char* PANEL_TEXTURE = "dialog_small";
constexpr const char* CLOSE_TEXTURE = "button_basic";
// Longer runs of digits are no score a board shows; they stay as given.
constexpr size_t MAX_PLAIN_DIGITS = 15;

// Weak, so the record never keeps a closed board alive; current then gives null.
std::weak_ptr<LeaderboardScreen>& shown() {
    static std::weak_ptr<LeaderboardScreen> screen;
    return screen;
}
}  // namespace

void LeaderboardScreen::install() {
    GameServicesSdk::setLeaderboardScreen(&LeaderboardScreen::show);
}

std::shared_ptr<LeaderboardScreen> LeaderboardScreen::current() {
    return shown().lock();
}

void LeaderboardScreen::show(const std::string&, const std::vector<LeaderboardRow>& rows,
                             const std::string& playerId) {
    if (auto old = current()) old->close();
    auto screen = std::make_shared<LeaderboardScreen>();
    screen->build(rows, playerId);
    NativeOverlay::instance()->addChild(screen);
    // Recorded last: if building throws, no half-built board is reported as current.
    shown() = screen;
}

UILabelPtr LeaderboardScreen::addLabel(const std::string& text, double x, double y, double w,
                                       double h, uint32_t color, const std::string& font,
                                       const std::string& align) {
    auto label = GameObject::create<UILabel>(w, h, text, TEXT_SIZE, color, font, align);
    label->setPosition(x, y);
    addChild(label);
    return label;
}

// A missing asset store or atlas ends in the same null as a missing texture, and build then draws
// a plain shape instead.
TexturePtr LeaderboardScreen::art(const std::string& texture) {
    auto atlas = GameSprite::assets ? GameSprite::assets->getTextureAtlas(UIPopup::ATLAS) : nullptr;
    TexturePtr found = atlas ? atlas->getTexture(texture) : nullptr;
    if (!found)
        Debug::log("ERROR: LeaderboardScreen: no texture \"" + texture + "\" in \"" +
                   UIPopup::ATLAS + "\"; drawn plain");
    return found;
}

std::string LeaderboardScreen::shownScore(const std::string& score) {
    // A bare number as a backend hands it over gets the separators that the
    // services' own boards and the game's result show.
    const bool digits =
        !score.empty() && score.size() <= MAX_PLAIN_DIGITS &&
        std::all_of(score.begin(), score.end(), [](unsigned char c) { return std::isdigit(c); });
    // A double holds 15 digits exactly, so the conversion loses nothing. "1234567" becomes
    // "1,234,567", while "-40", "12.5" and an empty score pass through unchanged.
    return digits ? NumberUtils::addComma(std::stod(score)) : score;
}

void LeaderboardScreen::build(const std::vector<LeaderboardRow>& rows,
                              const std::string& playerId) {
    const double w = AlignUtils::stageWidth(), h = AlignUtils::stageHeight();
    // The backdrop takes every touch meant for the game below.
    auto backdrop = Quad::create(w, h, 0x000000);
    backdrop->setAlpha(UIPopup::BACKDROP_ALPHA);
    addChild(backdrop);

    // Sorts a copy, as the caller's rows are const; rows of equal rank keep the order they came
    // in.
    std::vector<LeaderboardRow> sorted = rows;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const LeaderboardRow& a, const LeaderboardRow& b) { return a.rank < b.rank; });
    // An empty board still reserves one row, which holds the notice.
    const size_t shownRows = std::max<size_t>(sorted.size(), 1);
    // Five rows give 150 + 450 + 120 + 110 + 60 = 890.
    const double panelHeight =
        TITLE_HEIGHT + shownRows * ROW_HEIGHT + 2 * MARGIN + CLOSE_HEIGHT + MARGIN;
    // A panel taller than the stage starts at the top edge instead of at a negative offset, which
    // keeps the title in view.
    const double left = (w - PANEL_WIDTH) / 2, top = std::max(0.0, (h - panelHeight) / 2);
    // The dialogs' card, with its title band, drawn to the board's size.
    DisplayObjectPtr panel;
    if (auto card = art(PANEL_TEXTURE)) {
        auto image = Image::create(card);
        image->setWidth(PANEL_WIDTH);
        image->setHeight(panelHeight);
        panel = image;
    } else {
        panel = roundedRect(PANEL_WIDTH, panelHeight, 40, 40, 0xFBF6EE, 1);
    }
    panel->setPosition(left, top);
    addChild(panel);
    addLabel(TITLE, left, top + MARGIN / 2, PANEL_WIDTH, TITLE_HEIGHT - MARGIN / 2, UILabel::WHITE,
             UIPopup::TEXT_FONT, AlignUtils::CENTER);

    const double inner = PANEL_WIDTH - 2 * UIPopup::TEXT_INSET;
    const double rowsLeft = left + UIPopup::TEXT_INSET;
    double y = top + TITLE_HEIGHT + MARGIN / 2;
    if (sorted.empty())
        addLabel(EMPTY_TEXT, rowsLeft, y, inner, ROW_HEIGHT, TEXT_COLOR, "Segoe",
                 AlignUtils::CENTER);
    for (const LeaderboardRow& row : sorted) {
        // Without a player id no row is marked, not even one whose own id is empty.
        const bool own = !playerId.empty() && row.playerId == playerId;
        const uint32_t color = own ? OWN_COLOR : TEXT_COLOR;
        const std::string name = std::to_string(row.rank) + ". " + row.name;
        const std::string score = shownScore(row.score);
        addLabel(name, rowsLeft, y, inner * NAME_SHARE, ROW_HEIGHT, color, own ? "Hallo" : "Segoe",
                 AlignUtils::LEFT);
        addLabel(score, rowsLeft + inner * NAME_SHARE, y, inner * (1 - NAME_SHARE), ROW_HEIGHT,
                 color, "Hallo", AlignUtils::RIGHT);
        _lines.push_back({name, score, own});
        y += ROW_HEIGHT;
    }

    // The dialogs' button, in the menus' colour.
    if (auto button = art(CLOSE_TEXTURE)) {
        auto image = Image::create(button);
        const UIPopup::Color c = HubColors::color(HubColors::MENU);
        // The colour comes as fractions of 1, and the tint is given channels up to 255.
        image->setColorTransform(UIImage::tintFromWhite(c.r * 255, c.g * 255, c.b * 255));
        _close = image;
    } else {
        _close = Quad::create(CLOSE_WIDTH, CLOSE_HEIGHT, HubColors::rgb(HubColors::MENU));
    }
    // Art and plain quad are brought to the same size here, so the placing and the caption below
    // suit either.
    _close->setWidth(CLOSE_WIDTH);
    _close->setHeight(CLOSE_HEIGHT);
    _close->setPosition((w - CLOSE_WIDTH) / 2, top + panelHeight - MARGIN - CLOSE_HEIGHT);
    addChild(_close);
    addLabel(CLOSE_TEXT, _close->x(), _close->y(), CLOSE_WIDTH, CLOSE_HEIGHT, UILabel::WHITE,
             "Hallo", AlignUtils::CENTER);
    // The button belongs to the screen and holds this listener; a strong reference in it would
    // form a cycle that keeps both alive.
    std::weak_ptr<LeaderboardScreen> weak = sharedAs<LeaderboardScreen>();
    _close->addEventListener(Event::TOUCH, [weak](Event& e) {
        auto self = weak.lock();
        auto* touches = dynamic_cast<TouchEvent*>(&e);
        if (self && touches && touches->getTouch(self->_close.get(), TouchPhase::Ended))
            self->close();
    });
}

void LeaderboardScreen::close() {
    // Closing a board that is no longer the recorded one must not wipe the record of its
    // successor.
    if (shown().lock().get() == this) shown().reset();
    // Taken off first: the touch that closes it is still being delivered.
    auto keep = sharedAs<LeaderboardScreen>();
    // The local reference keeps this object alive to the end of the method, even if the overlay
    // held the last other one.
    removeFromParent();
}

}  // namespace zu

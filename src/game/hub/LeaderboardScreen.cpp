#include "game/hub/LeaderboardScreen.h"

#include <algorithm>

#include "game/hub/HubColors.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeOverlay.h"
#include "view/layout/AlignUtils.h"

namespace zu {

namespace {
constexpr double MARGIN = 60;
constexpr double TITLE_HEIGHT = 150;
constexpr double CLOSE_WIDTH = 360, CLOSE_HEIGHT = 110;
constexpr double NAME_SHARE = 0.65;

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

void LeaderboardScreen::build(const std::vector<LeaderboardRow>& rows,
                              const std::string& playerId) {
    const double w = AlignUtils::stageWidth(), h = AlignUtils::stageHeight();
    // The backdrop takes every touch meant for the game below.
    auto backdrop = Quad::create(w, h, 0x000000);
    backdrop->setAlpha(0.75);
    addChild(backdrop);

    std::vector<LeaderboardRow> sorted = rows;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const LeaderboardRow& a, const LeaderboardRow& b) { return a.rank < b.rank; });
    const size_t shownRows = std::max<size_t>(sorted.size(), 1);
    const double panelHeight =
        TITLE_HEIGHT + shownRows * ROW_HEIGHT + 2 * MARGIN + CLOSE_HEIGHT + MARGIN;
    const double left = (w - PANEL_WIDTH) / 2, top = std::max(0.0, (h - panelHeight) / 2);
    auto panel = roundedRect(PANEL_WIDTH, panelHeight, 40, 40, 0xFBF6EE, 1);
    panel->setPosition(left, top);
    addChild(panel);
    addLabel(TITLE, left, top + MARGIN / 2, PANEL_WIDTH, TITLE_HEIGHT - MARGIN / 2, TEXT_COLOR,
             "Hallo", AlignUtils::CENTER);

    const double inner = PANEL_WIDTH - 2 * MARGIN;
    double y = top + TITLE_HEIGHT;
    if (sorted.empty())
        addLabel(EMPTY_TEXT, left + MARGIN, y, inner, ROW_HEIGHT, TEXT_COLOR, "Segoe",
                 AlignUtils::CENTER);
    for (const LeaderboardRow& row : sorted) {
        const bool own = !playerId.empty() && row.playerId == playerId;
        const uint32_t color = own ? OWN_COLOR : TEXT_COLOR;
        const std::string name = std::to_string(row.rank) + ". " + row.name;
        addLabel(name, left + MARGIN, y, inner * NAME_SHARE, ROW_HEIGHT, color,
                 own ? "Hallo" : "Segoe", AlignUtils::LEFT);
        addLabel(row.score, left + MARGIN + inner * NAME_SHARE, y, inner * (1 - NAME_SHARE),
                 ROW_HEIGHT, color, "Hallo", AlignUtils::RIGHT);
        _lines.push_back({name, row.score, own});
        y += ROW_HEIGHT;
    }

    _close = Quad::create(CLOSE_WIDTH, CLOSE_HEIGHT, HubColors::rgb(HubColors::MENU));
    _close->setPosition((w - CLOSE_WIDTH) / 2, top + panelHeight - MARGIN - CLOSE_HEIGHT);
    addChild(_close);
    addLabel(CLOSE_TEXT, _close->x(), _close->y(), CLOSE_WIDTH, CLOSE_HEIGHT, UILabel::WHITE,
             "Hallo", AlignUtils::CENTER);
    std::weak_ptr<LeaderboardScreen> weak = sharedAs<LeaderboardScreen>();
    _close->addEventListener(Event::TOUCH, [weak](Event& e) {
        auto self = weak.lock();
        auto* touches = dynamic_cast<TouchEvent*>(&e);
        if (self && touches && touches->getTouch(self->_close.get(), TouchPhase::Ended))
            self->close();
    });
}

void LeaderboardScreen::close() {
    if (shown().lock().get() == this) shown().reset();
    // Taken off first: the touch that closes it is still being delivered.
    auto keep = sharedAs<LeaderboardScreen>();
    removeFromParent();
}

}  // namespace zu

/*
 * Turns a list of offers into table rows and carries a tap on a row's button through to the
 * reward. renderOffers builds the rows hidden and onShow slides them in. A tap reaches takeOffer,
 * which either spends coins at once or starts a video whose outcome comes back later to
 * videoGranted or videoDeclined. Both ways of earning the reward meet in give and then hide the
 * dialog. The _videoPending flag and the hiding state together keep a second offer from being
 * taken in the meantime.
 */
#include "view/popups/UIPopup_Offers.h"

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "base/utils/NumberUtils.h"
#include "model/core/MyPlayer.h"
#include "model/core/MyQuestReward.h"
#include "platform/runtime/DisplayTweens.h"
#include "services/wrappers/AdsWrapper.h"
#include "services/wrappers/ZuFirebaseAnalytics.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup_Message.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIIconLabel.h"
#include "view/widgets/UIImage.h"
#include "view/widgets/UILabel.h"

namespace zu {

namespace {
constexpr double TITLE_SIZE = 72;
constexpr const char* TITLE_FONT = "Hallo";
constexpr double COUNT_SIZE = 60;
constexpr const char* BUTTON_TEXTURE = "button_basic";
constexpr const char* VIDEO_ICON = "play_video";
constexpr const char* COIN_ICON = "icon_coin";
constexpr double ICON_RATIO = 0.4;
constexpr double FACE_WIDTH = 350, FACE_HEIGHT = 200, FACE_SIZE = 50;
constexpr const char* VIDEO_CAPTION = "Play ad";
constexpr double FAILURE_SIZE = 45;
constexpr double FAILURE_WIDTH = 800, FAILURE_HEIGHT = 200;
constexpr const char* FAILURE_BUTTON = "OK";
// One entry for each cell that renderOffers adds to a row: amount, icon, button.
const std::vector<double> COLUMNS = {200, 350, 550};
constexpr double BODY_SIZE = 50;
constexpr const char* BODY_FONT = "Segoe";
constexpr double BODY_INSET = 100;
constexpr double BODY_DROP = 120;
constexpr double BODY_LINES = 2;
}  // namespace

QuestRewardPtr UIPopup_Offers::myQuestReward(const std::string& kind, double count) {
    return std::make_shared<MyQuestReward>(kind, count);
}

UIPopup_Offers::UIPopup_Offers(const std::shared_ptr<SceneObject>& scene, std::string title,
                               Color colour, std::vector<Offer> offers,
                               std::string itemTextureAtlas, std::string itemTexture,
                               RewardClass rewardClass)
    : UIPopup(
          scene, "", "center", "center", "center", "center", 700, 300, ATLAS, "dialog",
          GameObject::create<UILabel>(0, 0, std::move(title), TITLE_SIZE, TEXT_COLOR, TITLE_FONT)),
      offers(std::move(offers)),
      itemTextureAtlas(std::move(itemTextureAtlas)),
      itemTexture(std::move(itemTexture)),
      rewardClass(std::move(rewardClass)),
      _buttonsColor(colour) {}

// The list shares ownership of the buttons, so they can still be detached after their rows have
// left the table. It is emptied at the end, so a second call, as from hide and later destruct, has
// nothing left to do.
void UIPopup_Offers::removeTapListeners() {
    for (const auto& [button, id] : _tapListeners)
        button->removeEventListener(GameEvent::BUTTON_TOUCH, id);
    _tapListeners.clear();
}

void UIPopup_Offers::layOutWithBody(const std::string& text) {
    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);
    // Dividing by the scale that fitStage has just set gives the width in the panel's own units. A
    // panel that measures 600 at scale 0.75 is 800 wide inside, so the body gets 800 - 100 = 700.
    auto body = GameObject::create<UILabel>(_popup->width() / _popup->scaleX() - BODY_INSET, 0,
                                            text, BODY_SIZE, TEXT_COLOR, BODY_FONT);
    _popup->addChild(body);
    // A body too long for one line inside the art's inner border wraps onto
    // a second, above the rows.
    const double room = _popup->baseContainer()->width() - 2 * TEXT_INSET;
    if (body->width() > room) body->setBox(room, BODY_LINES * body->height());
    AlignUtils::alignToObjectHoriz(*body, *_popup->baseContainer(), AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*body, *_popup->baseContainer(), AlignUtils::TOP);
    body->setY(body->y() + BODY_DROP);
    renderOffers();
}

// The coin balance is read once per call, so the greyed prices match the balance at the time of
// rendering and a change of coins needs another call.
void UIPopup_Offers::renderOffers() {
    if (!table) {
        table = GameObject::create<UITable>(COLUMNS);
        table->cellMargin = 0;
        _popup->addChild(table);
    } else {
        // The table itself is kept and emptied. nextRowY goes back to 0 so that the new rows start
        // at the top and not below the removed ones.
        for (const auto& row : table->rows) row->removeFromParent(true);
        table->rows.clear();
        table->nextRowY = 0;
    }
    removeTapListeners();

    double coins = MyPlayer::getInstance()->coins();
    std::weak_ptr<UIPopup_Offers> weak = sharedAs<UIPopup_Offers>();
    for (size_t i = 0; i < offers.size(); ++i) {
        const Offer& offer = offers[i];
        auto row = table->addRow(ROW_HEIGHT);
        row->setAlpha(0);
        row->addCell(GameObject::create<UILabel>(0, 0, std::to_string(offer.count) + "x",
                                                 COUNT_SIZE, TEXT_COLOR, TITLE_FONT));
        row->addCell(GameObject::create<UIImage>(_assets, itemTextureAtlas, itemTexture),
                     AlignUtils::LEFT, AlignUtils::CENTER);

        bool video = offer.type == AD;
        auto face = GameObject::create<UIIconLabel>(
            _assets, ICON_ATLAS, video ? VIDEO_ICON : COIN_ICON, ICON_RATIO, FACE_WIDTH,
            FACE_HEIGHT, video ? VIDEO_CAPTION : NumberUtils::addComma(offer.cost), FACE_SIZE);
        auto button = GameObject::create<UICustomButton>(_assets, ATLAS, BUTTON_TEXTURE,
                                                         BUTTON_TEXTURE, face);
        // A price equal to the balance can still be paid: with 300 coins an offer at 300 stays
        // active and one at 301 is greyed and locked. A video skips the test, since its cost is
        // not read.
        if (!video && coins < offer.cost) {
            button->desaturate();
            button->setTouchable(false);
        }
        button->setRGBFromWhite(_buttonsColor.r * 255, _buttonsColor.g * 255,
                                _buttonsColor.b * 255);
        button->setName("button_" + std::to_string(i));
        // The handler keeps a weak pointer and the offer's index. The popup owns the button, so a
        // shared pointer here would make a cycle that keeps both alive.
        ListenerId id = button->addEventListener(
            GameEvent::BUTTON_TOUCH,
            [weak, i](Event&) {
                auto self = weak.lock();
                if (self && !self->isDisposed()) self->takeOffer(i);
            },
            weak);
        _tapListeners.emplace_back(button, id);
        buttons.push_back(button);
        // The button's pivot is its centre already, and the cell places it
        // by its bounds: it presses about its centre where it stands.
        row->addCell(button);
    }
    // Centred on the panel, and inside the art's inner border where that is
    // narrower than the rows.
    table->setScale(1);
    // The bounds are asked for in the popup's own coordinates, where the table lives as its child,
    // so the stage scale of the popup does not enter. The left edge moves in by one inset and the
    // width loses two, which keeps the room centred. The table's scale was put back to 1 first so
    // that a fit from an earlier render does not carry over.
    Rectangle room = _popup->baseContainer()->getBounds(_popup.get());
    room.x += TEXT_INSET;
    room.width -= 2 * TEXT_INSET;
    AlignUtils::fitInRect(*table, room, false, true);
}

void UIPopup_Offers::showButtons() {
    if (!table) return;
    for (size_t i = 0; i < table->rows.size(); ++i) {
        const auto& row = table->rows[i];
        // The resting x is read before the row is moved away, because it is the goal of the slide;
        // the rows must therefore be at rest when this is called. Delays grow by 0.15 seconds per
        // row: the third starts at 0.3 and arrives at 0.7.
        double place = row->x();
        row->setX(SLIDE_FROM_X);
        auto slide = tween(row, SLIDE_SECONDS, X{place}, Alpha{1});
        slide->setTransition(Tweener::DEFAULT_TRANSITION).setDelay(SLIDE_STAGGER * i);
        Tweener::add(slide);
    }
}

void UIPopup_Offers::onShow() {
    UIPopup::onShow();
    showButtons();
}

// Taps are ignored while a video is pending, while the dialog hides, and for an index past the
// end. A type that is neither AD nor COINS does nothing.
void UIPopup_Offers::takeOffer(size_t index) {
    if (_videoPending || isHiding() || index >= offers.size()) return;
    Offer offer = offers[index];
    if (offer.type == AD)
        watchVideo(offer);
    else if (offer.type == COINS)
        buyWithCoins(offer);
}

void UIPopup_Offers::disableButtons() {
    for (const auto& button : buttons) {
        button->desaturate();
        button->setTouchable(false);
    }
    _closeButton->setTouchable(false);
}

void UIPopup_Offers::watchVideo(const Offer& offer) {
    ZuFirebaseAnalytics::instance()->log(CATEGORY, EVENT_WATCH, rec({{"type", offer.reward}}));
    // The flag and the locked buttons are in place before the ad service is called, so an outcome
    // reported straight away would find the state it has to clear.
    _videoPending = true;
    disableButtons();
    std::weak_ptr<UIPopup_Offers> weak = sharedAs<UIPopup_Offers>();
    // The outcome comes later, from the ad service; by then the dialog (or
    // its scene) may be gone, and then there is nobody to give it to.
    auto alive = [weak]() -> std::shared_ptr<UIPopup_Offers> {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return nullptr;
        auto scene = self->scene();
        return scene && !scene->isDisposed() ? self : nullptr;
    };
    AdsWrapper::showRewardVideo(
        GAME_ID, AD_TYPE,
        [alive, offer] {
            if (auto self = alive()) self->videoGranted(offer);
        },
        [alive] {
            if (auto self = alive()) self->videoDeclined();
        });
}

void UIPopup_Offers::videoGranted(const Offer& offer) {
    _videoPending = false;
    // The reward is handed over while the dialog still stands, because hiding ends in onHide,
    // which disposes of it.
    give(offer);
    hide(true);
}

void UIPopup_Offers::videoDeclined() {
    _videoPending = false;
    // The scene needs no null test here: alive lets an outcome through only while the scene
    // exists.
    auto scene = this->scene();
    auto content = GameObject::create<UILabel>(FAILURE_WIDTH, FAILURE_HEIGHT, FAILURE_TEXT,
                                               FAILURE_SIZE, TEXT_COLOR);
    scene->popupManager->queuePopup(GameObject::create<UIPopup_Message>(
        scene, content, FAILURE_TITLE, FAILURE_BUTTON, _buttonsColor));
    // Asks for another ad for a later attempt, unless one is ready. The empty callbacks mean that
    // nobody waits for the result.
    if (!AdsWrapper::isRewardedReady()) AdsWrapper::preloadRewarded([] {}, [] {});
    hide(true);
}

void UIPopup_Offers::buyWithCoins(const Offer& offer) {
    auto player = MyPlayer::getInstance();
    // The balance is tested again because the buttons were locked by the balance at render time,
    // which may have changed since.
    if (player->coins() < offer.cost) return;
    ZuFirebaseAnalytics::instance()->log(CATEGORY, EVENT_PURCHASE,
                                         rec({{"type", offer.reward}, {"cost", offer.cost}}));
    player->setCoins(player->coins() - offer.cost);
    give(offer);
    // Has to come before hide: rendering adds new tap listeners, and hide then removes them. The
    // other order would leave live buttons on a closing dialog.
    renderOffers();
    hide(true);
}

void UIPopup_Offers::give(const Offer& offer) {
    // The true after the list makes the scene credit the reward as well as show it; UIQuest passes
    // false there for rewards already credited.
    if (auto scene = this->scene())
        scene->giveRewards({rewardClass(offer.reward, offer.count)}, true, {}, false, true);
}

void UIPopup_Offers::hide(bool animate) {
    if (isHiding()) return;
    UIPopup::hide(animate);
    // If the base call has already led to onHide, the dialog is disposed of and destruct has
    // dropped the listeners.
    if (!isDisposed()) removeTapListeners();
}

// The dialog serves one showing: once hidden it leaves its parent and is disposed of, so a new one
// must be made to offer again.
void UIPopup_Offers::onHide() {
    UIPopup::onHide();
    removeFromParent();
    dispose();
}

void UIPopup_Offers::destruct() {
    // Detached before the base class tears the popup down; the references to the buttons go last.
    removeTapListeners();
    UIPopup::destruct();
    buttons.clear();
}

}  // namespace zu

/*
 * Draws the hidden-object round, passes touches on to the model and redraws from the model's
 * messages. Once on the stage it builds the bars and asks the model for a room; MSG_CHANGE_ROOM
 * then leads through onModelMessage to updateScene, which replaces the picture, the item views and
 * the slots. A touch on an item goes to the model too, and MSG_ITEM_FOUND brings a find back to
 * onItemFound, which starts changeRoomLater once the room is complete. Callbacks that may run
 * after the screen is gone hold a weak pointer and check isDisposed first.
 */
#include "game/hiddenObject/HOSceneObject.h"

#include <algorithm>
#include <random>

#include "base/core/Debug.h"
#include "game/hiddenObject/UITopBar.h"
#include "game/hub/HubColors.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/SoundManager.h"
#include "view/layout/AlignUtils.h"
#include "view/popups/UIPopup_Message.h"
#include "view/widgets/UISounds.h"
#include "view/widgets/UITextArea.h"

namespace zu {

namespace {

constexpr double MESSAGE_WIDTH = 700;
constexpr double MESSAGE_HEIGHT = 300;

// Where items moved off the round timer land differs from round to round,
// so the player cannot learn it.
double unseededRatio() {
    // Seeded once, on the first call, and kept for the whole run, so items placed one after
    // another draw successive numbers. The ratio lies in [0, 1).
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine);
}

// A control of the top bar: its rectangle on the screen (none while it is
// not on the stage) and its place within the bar.
HOItem::Control controlOf(DisplayObject* control) {
    HOItem::Control c;
    // Null is allowed: placeItem passes it when the bar or the control itself does not exist.
    if (!control || !control->stage()) return c;
    const Rectangle b = control->getBounds(control->stage());
    c.onScreen = {b.x, b.y, b.width, b.height};
    // These two are in the coordinates of the control's parent, while the rectangle above is in
    // the stage's; once the bar is scaled the two no longer agree and cannot be mixed.
    c.barY = control->y();
    c.barHeight = control->height();
    return c;
}

}  // namespace

void HOSceneObject::construct() {
    GameSceneObject::construct();
    setName(NAME);
}

void HOSceneObject::init() {
    GameSceneObject::init();
    // onObjectAddedToStage reads player without a check, so this has to happen before the view
    // reaches the stage.
    player = MyPlayer::getInstance();
}

void HOSceneObject::fadeOut(uint32_t, Callback callback) {
    GameSceneObject::fadeOut(WHITE, std::move(callback));
}

void HOSceneObject::fadeIn(uint32_t, Callback callback) {
    GameSceneObject::fadeIn(WHITE, std::move(callback));
}

void HOSceneObject::onObjectAddedToStage(Event& event) {
    logEvent("level_start", rec({{"type", player->gameMode()}}));
    GameSceneObject::onObjectAddedToStage(event);
    SoundManager::instance().setGlobalVolume(player->volume());
    if (particles && particlesAnimate) particles->setClock(particlesAnimate->clock());

    auto self = sharedAs<HOSceneObject>();
    std::weak_ptr<HOSceneObject> weak = self;
    UI_TopBar = GameObject::create<hiddenObject::UITopBar>(self, [weak] {
        auto scene = weak.lock();
        if (scene && !scene->isDisposed()) scene->onTimeUp();
    });

    const Rectangle area = stageArea();
    // The order of the addChild calls is the drawing order: the picture's container goes in first,
    // so both bars lie over the room.
    bgContainer = GameObject::create<UIObject>("bgContainer");
    addChild(bgContainer);
    UI_Bottom = GameObject::create<UIObject>("UI_Bottom");
    UI_Bottom->baseContainer()->addChild(Quad::create(area.width, BOTTOM_HEIGHT, BOTTOM_COLOR));
    addChild(UI_TopBar);
    AlignUtils::fitStage(*UI_TopBar, AlignUtils::CENTER, AlignUtils::TOP);
    addChild(UI_Bottom);
    UI_Bottom->setPosition(0, area.height - BOTTOM_HEIGHT);

    // Comes after the containers and the top bar are in place: updateScene builds nothing without
    // bgContainer and UI_Bottom, and placeItem gets the rectangles of the timer and the pause
    // button only while they are on the stage.
    if (auto model = myModel()) model->changeRoom();

    fadeIn(WHITE, [weak] {
        auto scene = weak.lock();
        // _noRoom may have been set by the changeRoom call above; the countdown must not start
        // behind the message that there is no room.
        if (!scene || scene->isDisposed() || scene->_noRoom) return;
        scene->startCountdownOnTournament([weak] {
            auto s = weak.lock();
            // Checked afresh, because the screen may have gone during the countdown, and a bar may
            // have no timer.
            if (s && !s->isDisposed() && s->UI_TopBar && s->UI_TopBar->timer)
                s->UI_TopBar->timer->start();
        });
    });
    // Added last, so that overlays and popups draw over the room and both bars.
    addChild(overlayManager);
    addChild(popupManager);
}

void HOSceneObject::onModelMessage(GameEvent& event) {
    GameSceneObject::onModelMessage(event);
    const RecordPtr& message = event.result();
    const std::string id = message->get("id").toString();
    const Value& params = message->get("params");
    // Stands in when the message carries no params record, so the reads below find missing values
    // instead of a null record. It is a named local because p refers to it until the method ends.
    const Record empty;
    const Record& p = params.isRecord() ? *params.asRecord() : empty;
    if (id == HOScene::MSG_CHANGE_ROOM) {
        updateScene(static_cast<int>(p.get("id").toNumber()));
    } else if (id == HOScene::MSG_ITEM_FOUND) {
        onItemFound(p);
    } else if (id == HOScene::MSG_NO_ROOM_LEFT) {
        leaveWithMessage(p.get("message").toString());
    }
}

// Listeners go first, while their views still exist, then the views, then the lists that hold
// them. It runs before each new room and again from destruct; with no room built the lists are
// empty and bg is null, so it does nothing.
void HOSceneObject::takeRoomDown() {
    for (auto& [weakView, listener] : _itemListeners)
        if (auto view = weakView.lock()) view->removeEventListener(Event::TOUCH, listener);
    _itemListeners.clear();
    if (bg) {
        bg->removeEventListener(Event::TOUCH, _bgListener);
        _bgListener = 0;
        bg->removeFromParent();
        // An item still in mid-jump is collected here, by way of HOItemObject::destruct and
        // stopParticles.
        bg->dispose();  // with the room's item views
        bg.reset();
    }
    for (const UIObjectPtr& slot : slots) {
        slot->removeFromParent();
        slot->dispose();
    }
    slots.clear();
    itemObjects.clear();
    findItems.clear();
    findItemObjects.clear();
}

void HOSceneObject::updateScene(int room) {
    takeRoomDown();
    auto model = myModel();
    if (!model || !bgContainer || !UI_Bottom) return;
    auto self = sharedAs<HOSceneObject>();
    std::weak_ptr<HOSceneObject> weak = self;

    // The picture is chosen by number: room 3 shows "bg3".
    bg = GameObject::create<UIImage>(assets(), "", "bg" + std::to_string(room));
    _bgListener = bg->addEventListener(
        Event::TOUCH,
        [weak](Event& e) {
            if (auto scene = weak.lock(); scene && !scene->isDisposed()) scene->onSceneTouch(e);
        },
        weak);
    bgContainer->addChild(bg);

    for (const HOItemPtr& item : model->items) {
        auto view = GameObject::create<HOItemObject>(self, item);
        placeItem(*view);
        std::weak_ptr<HOItemObject> weakView = view;
        ListenerId listener = view->addEventListener(
            Event::TOUCH,
            [weak, weakView](Event& e) {
                auto scene = weak.lock();
                auto v = weakView.lock();
                if (scene && v && !scene->isDisposed()) scene->onItemTouch(e, *v);
            },
            weakView);
        // Kept so that the listener can be removed later, by onItemFound for this one item or by
        // takeRoomDown for those left. The view is held weakly, so this list does not keep it
        // alive.
        _itemListeners.emplace_back(weakView, listener);
        itemObjects.push_back(view);
        bg->addChild(view);
    }

    // The picture alone fills the area above the bottom bar, squeezed as
    // need be: the items sit in it and follow.
    const Rectangle area = stageArea();
    // The size is read from img() and not from bg, which by now also holds the items and could
    // measure larger than the picture. Each axis has its own factor: on a 1080 by 1920 stage a
    // picture of 1080 by 2150 gets 1 across and (1920 - 200) / 2150 = 0.8 down.
    bg->setScaleX(area.width / bg->img()->width());
    bg->setScaleY((area.height - BOTTOM_HEIGHT) / bg->img()->height());

    findItems = model->findItems();
    const auto& listed = model->listedItems();
    for (size_t k = 0; k < listed.size(); ++k) {
        auto slot = GameObject::create<UIObject>("slot");
        // Slot 0 starts at x = 10, slot 1 at 210 and slot 5 at 1010; being 180 wide, neighbours
        // stand 20 apart.
        slot->setPosition(static_cast<double>(k) * SLOT_STEP + SLOT_INSET, SLOT_INSET);
        slot->baseContainer()->addChild(Quad::create(SLOT_SIZE, SLOT_SIZE, SLOT_COLOR));
        // A second view of an item that also has a view in the room, so a find has to deal with
        // both.
        auto view = GameObject::create<HOItemObject>(self, listed[k]);
        slot->addChild(view);
        AlignUtils::fitInRect(*view, {0, 0, SLOT_SIZE, SLOT_SIZE}, true, true);
        findItemObjects.push_back(view);
        slots.push_back(slot);
        UI_Bottom->addChild(slot);
    }

    // A touch on an item not asked for goes through to the picture.
    for (const HOItemObjectPtr& view : itemObjects)
        if (!model->isListed(view->item()->itemId)) view->setTouchable(false);
}

// The item works out its own centre from the view's size, the mode, the two bar controls and a
// random ratio. The pivot is then moved to the middle of the view, so that setting the position
// places its centre and not its corner.
void HOSceneObject::placeItem(HOItemObject& view) const {
    const double w = view.width(), h = view.height();
    DisplayObject* timer = UI_TopBar ? UI_TopBar->timer.get() : nullptr;
    DisplayObject* pause = UI_TopBar ? UI_TopBar->_closeButton.get() : nullptr;
    const HOItem::Point centre = view.item()->roomCentre(w, h, isTournament(), controlOf(timer),
                                                         controlOf(pause), unseededRatio());
    view.setPivotX(w / 2);
    view.setPivotY(h / 2);
    view.setPosition(centre.x, centre.y);
}

void HOSceneObject::onSceneTouch(Event& event) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    auto model = myModel();
    if (!touches || !model || !bg) return;
    // Each finger that lands on the picture counts by itself: two landing in one event call
    // tapRoom twice.
    for (size_t i = touches->getTouches(bg.get(), TouchPhase::Began).size(); i > 0; --i)
        model->tapRoom();
}

void HOSceneObject::onItemTouch(Event& event, HOItemObject& view) {
    auto* touches = dynamic_cast<TouchEvent*>(&event);
    auto model = myModel();
    if (!touches || !model || !view.item()) return;
    // The picture beneath hears nothing of a touch on a listed item.
    event.stopPropagation();
    const std::string itemId = view.item()->itemId;
    if (touches->getTouch(&view, TouchPhase::Began)) {
        model->touchItem(itemId);
        UISounds::play(UISounds::CLICK_POP);
    }
    // Tested apart from the press and not as its else, so an event that carries both a press and a
    // lift on this item serves both.
    if (touches->getTouch(&view, TouchPhase::Ended)) model->releaseItem(itemId);
}

// Gives null when no view in the shown room has the id; callers must check.
HOItemObjectPtr HOSceneObject::roomViewOf(const std::string& itemId) const {
    for (const HOItemObjectPtr& view : itemObjects)
        if (view->item()->itemId == itemId) return view;
    return nullptr;
}

// Handles the item's two views separately, so a missing one does not hold up the other. The room
// view jumps off; the slot's picture is hidden and leaves findItemObjects, while its frame stays
// in slots until the room is taken down.
void HOSceneObject::onItemFound(const Record& params) {
    const std::string itemId = params.get("itemId").toString();
    if (auto view = roomViewOf(itemId)) {
        // Found, the item hears no more touches: a tap on it is a tap on
        // the room.
        auto it = std::find_if(_itemListeners.begin(), _itemListeners.end(),
                               [&](const auto& entry) { return entry.first.lock() == view; });
        // The entry is erased along with the listener, so takeRoomDown does not try to remove it
        // again.
        if (it != _itemListeners.end()) {
            view->removeEventListener(Event::TOUCH, it->second);
            _itemListeners.erase(it);
        }
        // No callback is needed: the view itself hands the item to the inventory when its jump
        // ends.
        view->collectEffect({}, true);
    }
    auto slot = std::find_if(findItemObjects.begin(), findItemObjects.end(),
                             [&](const HOItemObjectPtr& v) { return v->item()->itemId == itemId; });
    if (slot != findItemObjects.end()) {
        (*slot)->setVisible(false);
        findItemObjects.erase(slot);
    }
    if (params.get("roomComplete").toBool()) changeRoomLater();
}

// Waits, fades to white, swaps the room and fades back in. The 2 s wait is longer than the 1.8 s
// drift of a jump on the same clock, so the last find lands before the fade begins; a wait much
// shorter would let takeRoomDown cut the jump off.
void HOSceneObject::changeRoomLater() {
    if (!animate) return;
    std::weak_ptr<HOSceneObject> weak = sharedAs<HOSceneObject>();
    // On the gameplay clock: a popup meanwhile holds the room back.
    animate->clock()->delayCall(
        [weak] {
            auto scene = weak.lock();
            if (!scene || scene->isDisposed()) return;
            scene->fadeOut(WHITE, [weak] {
                auto s = weak.lock();
                if (!s || s->isDisposed()) return;
                // Done in the callback of the fade-out, so the old room is not seen being
                // replaced.
                if (auto model = s->myModel()) model->changeRoom();
                // Runs whatever changeRoom brought, so the white also lifts when the model had no
                // room left.
                s->fadeIn(WHITE);
            });
        },
        ROOM_CHANGE_DELAY);
}

void HOSceneObject::onTimeUp() {
    if (auto model = myModel()) model->timeUp();
    showResultOverlay([] {}, false);
}

void HOSceneObject::leaveWithMessage(const std::string& message) {
    // Set before the checks below, so the opening fade skips the countdown even if no popup can be
    // shown.
    _noRoom = true;
    auto model = myModel();
    if (!model || !popupManager) return;
    auto text =
        GameObject::create<UITextArea>(MESSAGE_WIDTH, MESSAGE_HEIGHT, message, UIPopup::TEXT_SIZE,
                                       UIPopup::TEXT_COLOR, UIPopup::TEXT_FONT);
    auto popup =
        GameObject::create<UIPopup_Message>(sharedAs<SceneObject>(), text, model->GAME_NAME(),
                                            MESSAGE_BUTTON, HubColors::color(HubColors::MENU));
    std::weak_ptr<HOSceneObject> weak = sharedAs<HOSceneObject>();
    popupManager->queuePopup(popup, [weak] {
        auto scene = weak.lock();
        if (!scene || scene->isDisposed()) return;
        // Leaving for the menu hangs on the popup's callback, so the player gets to read the
        // message first.
        if (auto m = scene->myModel()) m->goToScene(m->MENU_SCENE_ID());
    });
}

void HOSceneObject::destruct() {
    Debug::log("Destroy HO scene");
    // The room comes down before the base class, so a find in mid-jump is collected while the rest
    // of the scene still stands.
    takeRoomDown();
    GameSceneObject::destruct();
}

}  // namespace zu

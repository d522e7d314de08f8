/*
 * Moves popups from a waiting line to the single active slot and on to their end. queuePopup()
 * wires an item's hide callback to itemGone(), which frees the slot and calls processQueue()
 * again, so each departure drives the next arrival. Showing sets the scene's paused flag, and
 * clearing it is left to whoever listens to onQueueEmptyCallback. Pooled dialogs run beside this
 * line and do not use the active slot.
 */
#include "view/popups/PopupManagerObject.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "base/core/Debug.h"
#include "view/popups/UIPopup.h"
#include "view/scene/SceneObject.h"

namespace zu {

PopupManagerObject::PopupManagerObject(const std::shared_ptr<SceneObject>& scene)
    : GameObject("popupManager"), _scene(scene) {}

void PopupManagerObject::init() {
    GameObject::init();
    if (auto scene = _scene.lock()) scene->addChild(sharedAs<DisplayObject>());
}

void PopupManagerObject::queuePopup(const PopupPtr& p, Callback onComplete, Callback onShow) {
    if (!p) throw std::invalid_argument("PopupManagerObject::queuePopup: no popup to queue");
    if (holds(p)) {
        Debug::log("Popup '" + p->name() + "' is already queued; not queued again");
        return;
    }
    std::weak_ptr<PopupManagerObject> weak = sharedAs<PopupManagerObject>();
    p->onShowCallback = [onShow = std::move(onShow)] {
        if (onShow) onShow();
    };
    // Once per queueing: a popup that called back twice must not let the
    // queue forget whatever it shows by then.
    const Popup* item = p.get();
    auto done = std::make_shared<bool>(false);
    p->onHideCallback = [weak, item, done, onComplete = std::move(onComplete)] {
        if (*done) return;
        *done = true;
        auto self = weak.lock();
        // The item still holds the active slot here, so a different popup queued by onComplete
        // only joins the line. itemGone() then shows it, and the empty callback does not run in
        // between.
        if (onComplete) onComplete();
        if (self && !self->isDisposed()) self->itemGone(item);
    };
    _queue.push_back(p);
    processQueue(false);
}

bool PopupManagerObject::holds(const PopupPtr& p) const {
    return p && (_activePopup == p || std::find(_queue.begin(), _queue.end(), p) != _queue.end());
}

void PopupManagerObject::itemGone(const Popup* item) {
    // The raw pointer is only compared, not followed, so it does no harm if the item has been
    // destroyed by now.
    if (_activePopup.get() == item) _activePopup.reset();
    processQueue(true);
}

void PopupManagerObject::processQueue(bool afterHide) {
    if (!_locked && !_queue.empty() && !_activePopup) {
        // This item's own hide will run the empty callback if it is owed.
        _emptyOwed = false;
        PopupPtr next = _queue.front();
        _queue.pop_front();
        // The slot is filled before show(), so an item that hides within its own show() is found
        // by itemGone(), and the queue moves on from inside this call.
        _activePopup = next;
        addChild(next);
        // Paused before the item shows: an item that is gone again within its
        // own show() must leave the scene resumed, not paused for good.
        if (auto scene = _scene.lock()) scene->paused = true;
        next->show();
        return;
    }
    if (!afterHide || _activePopup) return;
    if (_locked) {
        _emptyOwed = true;
        return;
    }
    if (_queue.empty() && onQueueEmptyCallback) onQueueEmptyCallback();
}

void PopupManagerObject::setLocked(bool locked) {
    // Reading the debt also clears it. If the last item went while locked, the first unlock passes
    // true and runs the empty callback; a second unlock passes false and does nothing.
    _locked = locked;
    // Unlocking after a hide while locked is the step that hide could not take.
    if (!locked) processQueue(std::exchange(_emptyOwed, false));
}

void PopupManagerObject::poolPopup(const std::shared_ptr<UIPopup>& popup) {
    if (!popup) return;
    popup->hide();
    addChild(popup);
    _popups.push_back(popup);
}

std::shared_ptr<UIPopup> PopupManagerObject::getPooledPopup(const std::string& name) const {
    for (const auto& p : _popups)
        if (p->name() == name) return p;
    return nullptr;
}

bool PopupManagerObject::showPopup(const std::string& name) {
    hidePopups();
    auto p = getPooledPopup(name);
    if (!p) return false;
    addChild(p);
    p->show();
    return true;
}

void PopupManagerObject::hidePopups() {
    // Iterates over a copy, since a hide callback may pool another dialog and change _popups.
    auto pool = _popups;
    for (const auto& p : pool) p->hide();
}

void PopupManagerObject::queueAction(Callback onComplete) {
    // The action is a bare Popup that occupies the slot like any other item. Its callbacks hold it
    // weakly, because a strong reference stored in its own onShowCallback would keep it alive for
    // ever.
    auto action = GameObject::create<Popup>(_scene.lock());
    std::weak_ptr<Popup> weakAction = action;
    std::weak_ptr<PopupManagerObject> weak = sharedAs<PopupManagerObject>();
    // The id is shared through a pointer because the timer's callback is built before setTimeout()
    // has returned the id.
    auto timer = std::make_shared<Timers::TimerId>(0);
    queuePopup(action, std::move(onComplete), [weak, weakAction, timer] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        *timer = Timers::setTimeout(ACTION_MS, [weak, weakAction, timer] {
            auto self = weak.lock();
            if (self) std::erase(self->_actionTimers, *timer);
            auto a = weakAction.lock();
            if (self && !self->isDisposed() && a && !a->isDisposed()) a->hide(false);
        });
        self->_actionTimers.push_back(*timer);
    });
}

void PopupManagerObject::destruct() {
    // Timers still pending are cancelled, so the actions they would have ended do not run
    // onComplete after the queue is torn down.
    for (Timers::TimerId id : _actionTimers) Timers::clearTimeout(id);
    _actionTimers.clear();
    auto pool = std::move(_popups);
    _popups.clear();
    for (const auto& p : pool) {
        p->removeChildren(true);
        p->removeFromParent();
        p->dispose();
    }
    _queue.clear();
    _activePopup.reset();
    GameObject::destruct();
}

}  // namespace zu

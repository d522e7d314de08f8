#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/time/Timers.h"
#include "view/core/GameObject.h"
#include "view/popups/Popup.h"

namespace zu {

class SceneObject;
class UIPopup;

// A scene's queue of dialogs or of timed overlays: it shows one item at a
// time, in the order queued, pauses the scene while it shows something and
// runs onQueueEmptyCallback when its last item has gone, so the scene can
// resume once both of its queues are empty. A dialog queue can be locked
// (nothing new shows) and keeps a pool of reusable dialogs.
//
// An item shown is a child of the queue, on top of its other children. The
// queue never hides an item itself, except through the pool operations.
class PopupManagerObject : public GameObject {
  public:
    using Callback = Popup::Callback;
    // How long a queued action holds its place in the queue.
    static constexpr double ACTION_MS = 100;

    explicit PopupManagerObject(const std::shared_ptr<SceneObject>& scene);

    // Installs the queue's callbacks on p, appends it and shows it when
    // nothing else is shown and the queue is not locked. onShow runs when p
    // is fully shown, onComplete when it has gone. Throws
    // std::invalid_argument for no popup. A popup that already waits or
    // shows here is left as it is, its callbacks and place included: queued
    // twice, its one hide would be heard as the end of two showings.
    void queuePopup(const PopupPtr& p, Callback onComplete = {}, Callback onShow = {});
    // p waits in this queue or is the item shown (until it has gone).
    bool holds(const PopupPtr& p) const;

    bool locked() const { return _locked; }
    // Unlocking shows the next waiting item at once; with none waiting,
    // it tells the scene of a last item that went while the queue was
    // locked, so that the scene does not stay paused for it.
    void setLocked(bool locked);

    // No item waits and none is shown.
    bool queueEmpty() const { return _queue.empty() && !_activePopup; }
    const std::deque<PopupPtr>& queue() const { return _queue; }
    const PopupPtr& activePopup() const { return _activePopup; }

    // Hides the dialog, makes it a child of the queue and keeps it for
    // getPooledPopup; pooled dialogs live as long as the queue.
    void poolPopup(const std::shared_ptr<UIPopup>& popup);
    // The first pooled dialog of that display name, or null.
    std::shared_ptr<UIPopup> getPooledPopup(const std::string& name) const;
    // Hides every pooled dialog and shows the first of that name directly,
    // outside the queue (the scene is not paused); false when none is.
    bool showPopup(const std::string& name);
    void hidePopups();
    const std::vector<std::shared_ptr<UIPopup>>& pooledPopups() const { return _popups; }

    // Runs onComplete in the queue's order: after every item queued before
    // has shown and gone, holding the queue (and the pause) for ACTION_MS.
    void queueAction(Callback onComplete = {});

    Callback onQueueEmptyCallback;

  protected:
    void init() override;
    void destruct() override;

  private:
    // One processing step; afterHide only from an item's hide callback.
    void processQueue(bool afterHide);
    void itemGone(const Popup* item);

    std::weak_ptr<SceneObject> _scene;
    std::deque<PopupPtr> _queue;
    PopupPtr _activePopup;
    bool _locked = false;
    // An item went while the queue was locked and the empty callback is
    // still to run for it.
    bool _emptyOwed = false;
    std::vector<std::shared_ptr<UIPopup>> _popups;
    std::vector<Timers::TimerId> _actionTimers;
};

using PopupManagerObjectPtr = std::shared_ptr<PopupManagerObject>;

}  // namespace zu

#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/message/GameEvent.h"
#include "base/message/GameModel.h"
#include "base/message/GameObjectEventHub.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace zu {

class TouchEvent;

// The base of every view: a sprite with an id, its own message hub and an
// optional connected model. The view calls its model directly; the model
// answers with messages on the view's hub, which arrive in onModelMessage.
//
// Construction has two phases, and every view follows the same pattern:
//
//     auto view = GameObject::create<MyView>(args...);
//
// 1. The C++ constructors run (GameObject's first: sprite, name, view id,
//    hub and the hub and stage listeners). A subclass constructor only
//    stores its arguments and member defaults; it must not do set-up work,
//    because construct() has not run yet.
// 2. create() then runs construct() (the first phase of set-up, which may set
//    the final name or attach touch listeners and may use only what the
//    constructors stored), counts the view in refCount, and then runs init()
//    down the class chain: init() is where a view does what its constructor
//    body would do (build children, create and connect its model). Every
//    override of init() calls its base class's init() first.
//
// A view made any other way never runs construct() and is not counted.
//
// Each time the view is added to the stage, update() runs and then
// onObjectAddedToStage(); each removal calls onObjectRemovedFromStage().
// dispose() tears the view down once, in a fixed order; after it the view
// hears no messages and no stage events.
class GameObject : public Sprite {
  public:
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        static_assert(std::is_base_of_v<GameObject, T>, "create() makes views only");
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        GameObject& base = *view;
        base.runConstruct();
        base.init();
        return view;
    }

    explicit GameObject(std::string name = "");
    ~GameObject() override;

    std::string className() const override;

    int oid() const { return oid_; }
    const GameObjectEventHubPtr& eventHub() const { return eventHub_; }

    // Connects the view to a model (and the model to the view's hub). A view
    // refers to the model written last; an earlier model stays connected.
    // Throws std::invalid_argument for no model.
    void setModel(GameModelPtr model);
    const GameModelPtr& model() const { return model_; }
    template <class M>
    std::shared_ptr<M> modelAs() const {
        return std::dynamic_pointer_cast<M>(model_);
    }

    // Whether disposing the view disposes its model; views of a shared model
    // turn it off.
    bool autoDisposeModel() const { return autoDisposeModel_; }
    void setAutoDisposeModel(bool v) { autoDisposeModel_ = v; }

    bool isDisplayed() const { return displayed_; }

    virtual std::string getObjectDetails();
    // Stores getObjectDetails() in allObjects under "o_<view id>".
    void updateObjectDetails();

    // 1. nothing if disposed already; 2. the filter's cache is cleared and
    // the filter disposed and removed (a pooled filter is only removed); 3. the hub is disconnected
    // from the model; 4. the model is disposed when autoDisposeModel; 5. destruct();
    // 6. the construction listeners come off; 7. the display object and its
    // children are disposed (isDisposed() is true from here); 8. the view
    // leaves allObjects and refCount and drops its model.
    void dispose() override;

    // Like getBounds, but invisible children and all their content are left
    // out. A view without visible children gives a rectangle of zero size at
    // its origin.
    virtual Rectangle getVisibleBounds(const DisplayObject* targetSpace, Rectangle* out = nullptr);

    // Moves the view into target, keeping the global position of its pivot
    // (exact when target sits unscaled and unrotated at its parent's origin).
    void giveToObject(const std::shared_ptr<DisplayObjectContainer>& target);

    // The phase name of the event's touch on the stage, or "" without one.
    virtual std::string processTouch(const TouchEvent& touchEvent);

    // Hooks.
    virtual void display() { displayed_ = true; }
    virtual void update() {}
    virtual void onModelMessage(GameEvent& /*event*/) {}
    virtual void onObjectAddedToStage(Event& /*event*/) {}
    virtual void onObjectRemovedFromStage(Event& /*event*/) {}
    // Public and never called by the base; views override the two above.
    virtual void onAddedToStage(Event& /*event*/) {}
    virtual void onRemovedFromStage(Event& /*event*/) {}

    // Views constructed and not yet disposed.
    static int refCount() { return refCount_; }
    // "o_<view id>" -> description, filled by updateObjectDetails().
    static const std::map<std::string, std::string>& allObjects() { return allObjects_; }
    // Logs "Object <key>: <description>" for each entry of allObjects.
    static void listAllObjects();
    // A debug registry of views for lookups by name or id. Views are not
    // registered by default, so a lookup finds only what was registered; a
    // disposed or dropped view is never found.
    static void registerObject(const std::shared_ptr<GameObject>& view);
    static std::shared_ptr<GameObject> getObjectByName(const std::string& name);
    static std::shared_ptr<GameObject> getObjectByID(int id);

  protected:
    // First phase of set-up, before any init(); see the class comment.
    virtual void construct() {}
    // Second phase: the subclass's own set-up; overrides call the base first.
    virtual void init() {}
    // Runs inside dispose() while the model is still referenced.
    virtual void destruct() {}

  private:
    void runConstruct();
    std::string detailsKey() const { return "o_" + std::to_string(oid_); }

    static int nextViewId_;
    static int refCount_;
    static std::map<std::string, std::string> allObjects_;
    static std::vector<std::weak_ptr<GameObject>> registered_;

    int oid_;
    GameObjectEventHubPtr eventHub_;
    GameModelPtr model_;
    bool autoDisposeModel_ = true;
    bool displayed_ = false;
    bool counted_ = false;
    bool disposing_ = false;
    ListenerId addedListener_ = 0;
    ListenerId removedListener_ = 0;
    ListenerId messageListener_ = 0;
};

using GameObjectPtr = std::shared_ptr<GameObject>;

}  // namespace zu

/*
 * Gives a view its life cycle: the constructor makes the message hub and listens on it and on the
 * stage, runConstruct() counts the view, and dispose() takes all of this down. A message the
 * connected model sends to the hub is handed on to onModelMessage(). Once disposing_ is set the
 * three listeners stay quiet, so none of their hooks runs on a half torn-down view. The id
 * counter, view count and registries are shared by all views.
 */
#include "view/core/GameObject.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "base/utils/ClassName.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/render/FragmentFilter.h"

namespace zu {

int GameObject::nextViewId_ = 0;
int GameObject::refCount_ = 0;
std::map<std::string, std::string> GameObject::allObjects_;
std::vector<std::weak_ptr<GameObject>> GameObject::registered_;

GameObject::GameObject(std::string name)
    : oid_(nextViewId_++), eventHub_(std::make_shared<GameObjectEventHub>(oid_)) {
    setName(std::move(name));
    // The listeners capture this: the stage ones live on the view itself, and
    // the hub's one is taken off in the destructor, since the hub can outlive
    // the view while a model is delivering on it.
    addedListener_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (disposing_) return;
        // lock() gives null instead of throwing when no shared_ptr owns the view. Otherwise it
        // holds the view until both calls below return, even if update() drops the last outside
        // reference.
        auto keep = weak_from_this().lock();
        update();
        onObjectAddedToStage(e);
    });
    removedListener_ = addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& e) {
        if (disposing_) return;
        auto keep = weak_from_this().lock();
        onObjectRemovedFromStage(e);
    });
    messageListener_ = eventHub_->addEventListener(GameEvent::OBJECT_MESSAGE, [this](Event& e) {
        if (disposing_) return;
        // A handler may drop the last reference to this view.
        auto keep = weak_from_this().lock();
        GameEvent::deliver(e, [this](GameEvent& ge) { onModelMessage(ge); });
    });
}

GameObject::~GameObject() {
    eventHub_->removeEventListener(GameEvent::OBJECT_MESSAGE, messageListener_);
}

std::string GameObject::className() const {
    return qualifiedClassName(typeid(*this));
}

void GameObject::runConstruct() {
    construct();
    // Counting comes after construct(), so one that throws leaves refCount_ as it was, and
    // counted_ keeps a later dispose() from subtracting a view that was never added.
    ++refCount_;
    counted_ = true;
}

void GameObject::setModel(GameModelPtr model) {
    // The check comes first, so a refused call leaves the present model in place.
    if (!model) throw std::invalid_argument("GameObject::setModel: a view connects to a model");
    model_ = std::move(model);
    model_->addGameObjectConnection2(eventHub_);
}

std::string GameObject::getObjectDetails() {
    return "class: " + className() + " name: " + name();
}

void GameObject::updateObjectDetails() {
    allObjects_[detailsKey()] = getObjectDetails();
}

void GameObject::listAllObjects() {
    for (const auto& [key, description] : allObjects_)
        Debug::log("Object " + key + ": " + description);
}

void GameObject::registerObject(const std::shared_ptr<GameObject>& view) {
    if (!view || view->isDisposed()) return;
    // Expired entries and an earlier entry for this view go first, so a view is listed once and
    // registering it again moves it to the end.
    std::erase_if(registered_, [&](const std::weak_ptr<GameObject>& w) {
        auto v = w.lock();
        return !v || v == view;
    });
    registered_.push_back(view);
}

namespace {
template <class Pred>
std::shared_ptr<GameObject> findRegistered(const std::vector<std::weak_ptr<GameObject>>& list,
                                           Pred pred) {
    // Of two views with the same name, the one registered earlier is found.
    for (const auto& w : list)
        if (auto v = w.lock(); v && !v->isDisposed() && pred(*v)) return v;
    return nullptr;
}
}  // namespace

std::shared_ptr<GameObject> GameObject::getObjectByName(const std::string& name) {
    return findRegistered(registered_, [&](const GameObject& v) { return v.name() == name; });
}

std::shared_ptr<GameObject> GameObject::getObjectByID(int id) {
    return findRegistered(registered_, [&](const GameObject& v) { return v.oid() == id; });
}

void GameObject::dispose() {
    if (disposing_) return;
    // Set before anything else, so a dispose() reached again from the model or from destruct()
    // returns at once.
    disposing_ = true;
    // destruct() or the model's disposal may drop the last outside reference.
    auto keep = weak_from_this().lock();
    if (auto f = filter()) {
        // A pooled filter goes back to its pool some other time; only the
        // pool disposes it.
        if (!f->pooled()) {
            f->clearCache();
            f->dispose();
        }
        setFilter(nullptr);
    }
    // Held locally: destruct() may still call the model.
    GameModelPtr model = model_;
    if (model) {
        // The hub comes off before the model's disposal, so what the model sends while going away
        // no longer reaches it through this connection.
        model->removeGameObjectConnection(eventHub_);
        if (autoDisposeModel_) model->_dispose();
    }
    destruct();
    removeEventListener(Event::ADDED_TO_STAGE, addedListener_);
    removeEventListener(Event::REMOVED_FROM_STAGE, removedListener_);
    eventHub_->removeEventListener(GameEvent::OBJECT_MESSAGE, messageListener_);
    Sprite::dispose();
    allObjects_.erase(detailsKey());
    std::erase_if(registered_, [this](const std::weak_ptr<GameObject>& w) {
        auto v = w.lock();
        return !v || v.get() == this;
    });
    if (counted_) --refCount_;
    counted_ = false;
    model_.reset();
}

Rectangle GameObject::getVisibleBounds(const DisplayObject* targetSpace, Rectangle* out) {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    // The loop walks a copy, since an override called below may change the child list.
    auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (!child->visible()) continue;
        auto* view = dynamic_cast<GameObject*>(child.get());
        // Only a child that is itself a view is searched for hidden content; any other counts with
        // its getBounds(). A visible view with nothing visible in it still adds its origin as a
        // point. Children spanning 10 to 30 and 20 to 60 give left 10 and width 50.
        Rectangle r = view ? view->getVisibleBounds(targetSpace) : child->getBounds(targetSpace);
        if (!any) {
            left = r.left();
            top = r.top();
            right = r.right();
            bottom = r.bottom();
            any = true;
        } else {
            left = std::min(left, r.left());
            top = std::min(top, r.top());
            right = std::max(right, r.right());
            bottom = std::max(bottom, r.bottom());
        }
    }
    Rectangle result;
    if (any) {
        result = {left, top, right - left, bottom - top};
    } else {
        Point origin = getTransformationMatrix(targetSpace).transform(0, 0);
        result = {origin.x, origin.y, 0, 0};
    }
    if (out) *out = result;
    return result;
}

void GameObject::giveToObject(const std::shared_ptr<DisplayObjectContainer>& target) {
    if (!target) return;
    // Taken before addChild(), which changes the parent and with it what localToGlobal() gives.
    // The pivot is the point used because x and y place the pivot in the parent.
    Point global = localToGlobal({pivotX(), pivotY()});
    Point local = target->parent() ? target->parent()->globalToLocal(global) : global;
    target->addChild(sharedAs<DisplayObject>());
    setPosition(local.x, local.y);
}

std::string GameObject::processTouch(const TouchEvent& touchEvent) {
    const Stage* onStage = stage();
    const Touch* touch = onStage ? touchEvent.getTouch(onStage) : nullptr;
    return touch ? touchPhaseName(touch->phase()) : "";
}

}  // namespace zu

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/EventDispatcher.h"
#include "platform/display/Geometry.h"

namespace zu {

class DisplayObjectContainer;
class Stage;
class Painter;
class FragmentFilter;

enum class BlendMode { Auto, Normal, Add, Screen, Multiply, None };

// A node of the display tree. Held by shared_ptr; a container owns its
// children. dispose() is the logical teardown (listeners off, children
// disposed); memory goes with the last reference.
class DisplayObject : public EventDispatcher {
  public:
    DisplayObject();
    ~DisplayObject() override;

    std::string className() const override { return "DisplayObject"; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Widgets override the setters of position, scale and alpha to keep
    // state of their own; tweens and callers through a base reference reach
    // those overrides.
    double x() const { return x_; }
    double y() const { return y_; }
    virtual void setX(double v) {
        x_ = v;
        placed();
    }
    virtual void setY(double v) {
        y_ = v;
        placed();
    }
    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v) {
        scaleX_ = v;
        placed();
    }
    void setScaleY(double v) {
        scaleY_ = v;
        placed();
    }
    virtual void setScale(double v) {
        scaleX_ = scaleY_ = v;
        placed();
    }
    double rotation() const { return rotation_; }  // radians
    void setRotation(double radians);
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    void setPivotX(double v) {
        pivotX_ = v;
        placed();
    }
    void setPivotY(double v) {
        pivotY_ = v;
        placed();
    }
    void alignPivotCenter();
    double alpha() const { return alpha_; }
    virtual void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) {
        visible_ = v;
        placed();
    }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) {
        blendMode_ = m;
        changed();
    }

    // Size in the parent's space; setting it changes the scale.
    double width();
    double height();
    void setWidth(double w);
    void setHeight(double h);

    DisplayObjectContainer* parent() const { return parent_; }
    std::shared_ptr<DisplayObjectContainer> parentShared() const;
    // The stage this object is on, or null.
    Stage* stage() const;
    DisplayObject* base();  // the topmost ancestor
    void removeFromParent(bool dispose = false);

    // Local to parent.
    Matrix transformationMatrix() const;
    // Takes a transform apart into position, scale and rotation, with the
    // pivot moved to the origin. Skew has no place here: a skewed transform
    // keeps the direction of its x axis.
    void setTransformationMatrix(const Matrix& m);
    // Local to target space (null: the stage's/root's space).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    virtual Rectangle getBounds(const DisplayObject* targetSpace);
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // The object under a local point, honouring visible and touchable (not alpha).
    virtual DisplayObject* hitTest(Point local);

    // Drawing. The base draws nothing; containers draw their children.
    virtual void render(Painter& painter);

    // A filter renders the object through a cached texture.
    const std::shared_ptr<FragmentFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<FragmentFilter> f);

    // Mask: a rectangle in local space, or none.
    void setClipRect(const Rectangle* r);
    const Rectangle* clipRect() const { return hasClip_ ? &clip_ : nullptr; }

    virtual void dispose();
    bool isDisposed() const { return disposed_; }
    // This object as a container, or null: cheaper than a cast for the
    // walks over the whole tree each frame.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    // A pooled object (a particle system, say) is only lent to the tree:
    // disposing its container takes it out instead of disposing it.
    bool pooled() const { return pooled_; }
    void setPooled(bool p) { pooled_ = p; }

    // Bumped whenever the object (or, for containers, a child) changes;
    // caches (filters, mesh batches) compare it.
    uint64_t revision() const { return revision_; }
    // The same, leaving out changes of the object's own placement (position,
    // scale, rotation, pivot, alpha, visibility), which do not change what
    // it draws in its own space: a filter's cache survives a moving object.
    uint64_t contentRevision() const { return revision_ - placementRevision_; }

  protected:
    friend class DisplayObjectContainer;
    EventDispatcher* bubbleParent() const override;
    void changed();
    // A change of the object's own placement only.
    void placed() {
        ++placementRevision_;
        changed();
    }
    virtual void setParent(DisplayObjectContainer* p) { parent_ = p; }
    // Called with stage events on the whole subtree.
    virtual void broadcastStage(bool added);

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0;
    double alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    BlendMode blendMode_ = BlendMode::Auto;
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<FragmentFilter> filter_;
    Rectangle clip_;
    bool hasClip_ = false;
    bool disposed_ = false;
    bool pooled_ = false;
    uint64_t revision_ = 0;
    uint64_t placementRevision_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public DisplayObject {
  public:
    // Children that live on elsewhere (a view still held by a callback or a
    // pool) forget the container, so they never reach it once it is gone.
    ~DisplayObjectContainer() override;
    std::string className() const override { return "DisplayObjectContainer"; }

    // Adding a child that is already here moves it to the top. A subclass
    // may send its children elsewhere by overriding addChild and
    // removeChild; calling DisplayObjectContainer::addChild still adds to the
    // container itself, and the tree's own moves never go through them.
    virtual DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    virtual DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    bool contains(const DisplayObject* o) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    DisplayObjectContainer* asContainer() override { return this; }

    Rectangle getBounds(const DisplayObject* targetSpace) override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    void dispose() override;

  protected:
    void broadcastStage(bool added) override;
    friend class DisplayObject;
    std::vector<DisplayObjectPtr> children_;
};

class Sprite : public DisplayObjectContainer {
  public:
    std::string className() const override { return "Sprite"; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace zu

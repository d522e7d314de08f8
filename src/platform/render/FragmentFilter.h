#pragma once

#include <cstdint>
#include <memory>

#include "base/core/Object.h"
#include "platform/display/Geometry.h"
#include "platform/render/Painter.h"
#include "platform/render/Texture.h"

struct SDL_Surface;

namespace zu {

class DisplayObject;
class Painter;

// Draws an object through a texture: the object is rendered once into
// pixels, the filter's effect is applied on the CPU, and the result is kept
// until the object (or the filter's settings) change. The base applies no
// effect, which makes it a plain render cache. Filters are lent from pools
// to one object after another: a result is only ever shown for the object
// it was made from.
class FragmentFilter : public Object {
  public:
    FragmentFilter() { ++liveCount_; }
    FragmentFilter(const FragmentFilter&) = delete;
    FragmentFilter& operator=(const FragmentFilter&) = delete;
    ~FragmentFilter() override { --liveCount_; }
    std::string className() const override { return "FragmentFilter"; }

    // How many filters exist, for the log line a scene change writes.
    static int liveCount() { return liveCount_; }

    // Extra room around the object's bounds, in points, for effects that
    // spill over (glow).
    virtual double padding() const { return padding_; }
    void setPadding(double p) {
        padding_ = p;
        changed();
    }

    // Renders the object once more on its next draw and keeps that result
    // while the object changes, until clearCache(); a change of the filter's
    // own settings still renders it again. Without it the result follows the
    // object's content revision.
    void cache() {
        cachePinned_ = true;
        refresh_ = true;
    }
    void clearCache();
    bool isCached() const { return cachePinned_; }

    // The cached result and where it sits in the object's space (for tests
    // and render-to-texture).
    const TexturePtr& output() const { return output_; }
    const Rectangle& outputBounds() const { return outputBounds_; }
    // How often the effect was computed.
    int computeCount() const { return computes_; }

    virtual void dispose();
    bool isDisposed() const { return disposed_; }

    // A pooled filter (a chain lent by a filter pool) is only lent to the
    // object it filters: disposing that object detaches it, and only its
    // pool disposes it.
    bool pooled() const { return pooled_; }
    void setPooled(bool p) { pooled_ = p; }
    // The object whose filter this is now, or null; set by setFilter.
    std::shared_ptr<DisplayObject> attachedObject() const { return attached_.lock(); }
    // Takes the filter off the object it filters, if any.
    void detach();

    // Called by the painter in place of the object's own drawing.
    void render(DisplayObject& object, Painter& painter);

  protected:
    friend class FilterChain;
    friend class DisplayObject;
    // Applies the effect in place to straight RGBA pixels.
    virtual void process(SDL_Surface*) {}
    // Settings changed: the next render computes again.
    void changed() { ++revision_; }
    // Grows with every change of the settings the result depends on.
    virtual uint64_t settingsRevision() const { return revision_; }

  private:
    static inline int liveCount_ = 0;
    double padding_ = 0;
    bool cachePinned_ = false;
    bool refresh_ = false;
    bool disposed_ = false;
    bool pooled_ = false;
    std::weak_ptr<DisplayObject> attached_;
    TexturePtr output_;
    Rectangle outputBounds_;
    uint64_t revision_ = 1;
    uint64_t builtRevision_ = 0, builtObjectRevision_ = 0;
    const DisplayObject* builtFor_ = nullptr;  // compared, never followed
    double builtScale_ = 0;
    int computes_ = 0;
    Painter::Cache outputDrawn_;  // the output's quad as last drawn
};

using FragmentFilterPtr = std::shared_ptr<FragmentFilter>;

}  // namespace zu

#include "platform/display/DisplayObject.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Stage.h"
#include "platform/render/Painter.h"

namespace zu {

void DisplayObject::render(Painter&) {}

void DisplayObjectContainer::render(Painter& painter) {
    // Children may not change the tree while it is drawn, so no snapshot.
    for (const DisplayObjectPtr& c : children_) painter.drawObject(*c);
}

namespace {

void collectFrameListeners(DisplayObject& o, std::vector<std::shared_ptr<Object>>& out) {
    if (o.hasEventListener(Event::ENTER_FRAME))
        if (auto self = o.weak_from_this().lock()) out.push_back(std::move(self));
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) collectFrameListeners(*child, out);
}

}  // namespace

void Stage::advanceTime(double seconds) {
    // Listeners may add, remove or dispose objects: deliver to the set that
    // was listening when the frame began, skipping those that left the stage.
    std::vector<std::shared_ptr<Object>> listening;
    collectFrameListeners(*this, listening);
    EnterFrameEvent e(seconds);
    for (auto& o : listening) {
        auto* d = static_cast<DisplayObject*>(o.get());
        if (d->isDisposed() || d->stage() != this) continue;
        d->dispatchEvent(e);
    }
}

}  // namespace zu

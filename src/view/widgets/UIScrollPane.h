#pragma once

#include <functional>
#include <memory>

#include "platform/display/Quad.h"
#include "platform/runtime/KineticScroller.h"
#include "view/widgets/UIObject.h"

namespace zu {

// A w x h area whose content the player drags and flings, on the kinetic
// scroller. Everything added to the pane goes into its inner content; a
// hit area under it (made by scroll()) lets touches anywhere over the
// content, gaps included, reach the pane. With mask the pane shows only
// its area; without (the domino tray) its content shows unclipped, and the
// scroller's bounds are w x h either way.
class UIScrollPane : public UIObject {
  public:
    UIScrollPane(double w, double h, bool mask = true);

    DisplayObject* addChild(DisplayObjectPtr child) override;
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false) override;

    // Call once the content is in place: sizes the hit area to the content
    // and sets the directions it scrolls in (both when both are true).
    void scroll(bool horizontal, bool vertical);
    // The hit area's width becomes w (above 0) or the content's measured
    // width, and the x percentage is taken again with it.
    void updateWidth(double w = 0);
    void updateHeight();
    // Scrolls to the percentage of the overflow, animated.
    void setX(double percent);
    // The rest of the current touch no longer drags; its next move flings once.
    void stopScrolling();
    void fling();

    // Called on every drag, fling and scroll step (no one sets it yet).
    void setOnChange(std::function<void()> fn);

    KineticScroller& scroller() { return *_scroller; }
    const GameObjectPtr& content() const { return _content; }
    const GameObjectPtr& contentContent() const { return _contentContent; }
    const QuadPtr& hitArea() const { return _hitArea; }
    double paneWidth() const { return _w; }
    double paneHeight() const { return _h; }

  protected:
    void init() override;
    void destruct() override;

  private:
    void onTouch(Event& event);
    Rectangle measuredContent();
    void ensureHitArea();

    double _w, _h;
    bool _mask;
    GameObjectPtr _content, _contentBg, _contentContent;
    QuadPtr _hitArea;
    std::unique_ptr<KineticScroller> _scroller;
    std::function<void()> _onChange;
    bool _stopped = false, _flingDone = false;
};

using UIScrollPanePtr = std::shared_ptr<UIScrollPane>;

}  // namespace zu

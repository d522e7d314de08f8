#include "game/hub/MenuSceneObject.h"

#include <cmath>

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/layout/AlignUtils.h"

namespace zu {

namespace {
void slide(const DisplayObjectPtr& object, double delay, X x) {
    auto t = tween(object, MenuSceneObject::SLIDE_SECONDS, x);
    t->setTransition(Tweener::DEFAULT_TRANSITION).setDelay(delay);
    Tweener::add(t);
}
void drop(const DisplayObjectPtr& object, double delay, Y y) {
    auto t = tween(object, MenuSceneObject::SLIDE_SECONDS, y);
    t->setTransition(Tweener::DEFAULT_TRANSITION).setDelay(delay);
    Tweener::add(t);
}
}  // namespace

void MenuSceneObject::onObjectAddedToStage(Event& event) {
    const bool first = !animate;
    SceneObject::onObjectAddedToStage(event);
    if (!first) return;
    // Effects started here (a quest's star burst) run on this scene's clock.
    if (particles) particles->setClock(particlesAnimate->clock());
    try {
        addBg();
        addContent();
    } catch (const std::exception& e) {
        // Art missing from the package: the scene stays bare rather than
        // taking the start-up down with it.
        Debug::log(std::string("ERROR: menu not built: ") + e.what());
    }
    // Both queues above the content, dialogs on top: a reward that arrives
    // while a dialog is open shows under it.
    addChild(overlayManager);
    addChild(popupManager);
    fadeIn();
}

void MenuSceneObject::addBg() {
    drawBackground("menu_bg", "menu_logo");
}

void MenuSceneObject::drawBackground(const std::string& bgTexture, const std::string& logoTexture) {
    const Rectangle area = stageArea();
    bg = GameObject::create<UIImage>(assets(), "", bgTexture);
    const double artHeight = bg->height();
    AlignUtils::coverRect(*bg, area);
    baseLayer->addChild(bg);
    // The logo stands where the art has room for it.
    const double bgScaleY = artHeight > 0 ? bg->height() / artHeight : 1;

    _logo = GameObject::create<UIImage>(assets(), "", logoTexture);
    _logo->setPivotY(_logo->height() / 2);
    baseLayer->addChild(_logo);
    _logo->setX(std::round((area.width - _logo->width()) / 2));
    _logo->setY(bg->y() + LOGO_CENTRE_Y * bgScaleY);
    // Grows about its centre.
    const double half = _logo->width() / 2;
    _logo->setPivotX(half);
    _logo->setX(_logo->x() + half);
    _logo->setScale(LOGO_START_SCALE);
    auto grow = tween(std::static_pointer_cast<DisplayObject>(_logo), LOGO_GROW_SECONDS, Scale{1});
    grow->setTransition(Tweener::DEFAULT_TRANSITION);
    Tweener::add(grow);
}

void MenuSceneObject::fadeIn(uint32_t, Callback callback) {
    SceneObject::fadeIn(WHITE, std::move(callback));
    for (const Slide& s : _slides) {
        const double place = s.object->x();
        s.object->setX(-s.object->width());
        slide(s.object, s.delayIn, X{place});
    }
    if (_slidingBar) {
        const double place = _slidingBar->y();
        _slidingBar->setY(-_slidingBar->height());
        drop(_slidingBar, BAR_SLIDE_DELAY, Y{place});
    }
}

void MenuSceneObject::fadeOut(uint32_t, Callback callback) {
    SceneObject::fadeOut(WHITE, std::move(callback));
    // The switch disposes the scene once the white covers it, which cuts
    // the later of these short.
    for (const Slide& s : _slides) slide(s.object, s.delayOut, X{-s.object->width()});
    if (_slidingBar) drop(_slidingBar, BAR_SLIDE_DELAY, Y{-_slidingBar->height()});
}

}  // namespace zu

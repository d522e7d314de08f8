/*
 * Builds the dialog once in init() and then moves it between two resting states, hidden and
 * centred. The panel slides as one object while the fade acts on the whole popup, backdrop
 * included. Each animated show or hide starts a slide and a fade, and the end of the slide, not of
 * the fade, reports completion to Popup. stopSlides() comes before new tweens, so that an old pair
 * does not pull at the same properties.
 */
#include "view/popups/UIPopup.h"

#include "base/message/GameEvent.h"
#include "base/time/Tweener.h"
#include "platform/runtime/DisplayTweens.h"
#include "view/layout/AlignUtils.h"

namespace zu {

namespace {
constexpr const char* CLOSE_TEXTURE = "button_close";
constexpr double CLOSE_INSET_X = 50;
constexpr double CLOSE_INSET_Y = 25;
constexpr double CLOSE_SCALE = 1.2;
}  // namespace

UIPopup::UIPopup(const std::shared_ptr<SceneObject>& scene, std::string text,
                 std::string textAlignH, std::string textAlignV, std::string placeH,
                 std::string placeV, double textW, double textH, std::string atlas,
                 std::string panelTexture, UIObjectPtr header)
    : Popup(scene),
      _text(std::move(text)),
      _textAlignH(std::move(textAlignH)),
      _textAlignV(std::move(textAlignV)),
      _placeH(std::move(placeH)),
      _placeV(std::move(placeV)),
      _textW(textW),
      _textH(textH),
      _atlas(std::move(atlas)),
      _panelTexture(std::move(panelTexture)),
      _header(std::move(header)) {}

void UIPopup::init() {
    Popup::init();
    double w = AlignUtils::stageWidth(this), h = AlignUtils::stageHeight(this);
    _backdrop = Quad::create(w, h, 0x000000);
    _backdrop->setAlpha(BACKDROP_ALPHA);
    _baseContainer->addChild(_backdrop);

    _popup = GameObject::create<UIObject>("UIPopup _popup");
    _img = GameObject::create<UIImage>(_assets, _atlas, _panelTexture);
    _popup->baseContainer()->addChild(_img);

    label = GameObject::create<UITextArea>(_textW, _textH, _text, TEXT_SIZE, TEXT_COLOR, TEXT_FONT,
                                           _textAlignH, _textAlignV, 0);
    _popup->addChild(label);

    _closeButton = GameObject::create<UIButton>(_assets, ATLAS, CLOSE_TEXTURE, CLOSE_TEXTURE);
    _popup->addChild(_closeButton);
    _closeListener = onTap(_closeButton, [](UIPopup& p) { p.hide(); });

    GameObject& panelArt = *_popup->baseContainer();
    if (_header) {
        _popup->addChild(_header);
        // A header wider than the band the close button leaves it (the
        // button's width on either side, so that it stays centred) shrinks
        // to fit, keeping the middle of its line where it was.
        const double room =
            panelArt.width() - 2 * (_closeButton->width() * CLOSE_SCALE + CLOSE_INSET_X);
        const double height = _header->height();
        // With art 900 wide and a button 100 wide, room is 900 - 2 * (120 + 50) = 560, so a header
        // 700 wide at scale 1 goes to 0.8. The test on room keeps the scale from becoming zero or
        // negative on narrow art.
        if (room > 0 && _header->width() > room)
            _header->setScale(_header->scaleX() * room / _header->width());
        AlignUtils::alignToObjectHoriz(*_header, panelArt, AlignUtils::CENTER);
        AlignUtils::alignToObjectVert(*_header, panelArt, AlignUtils::TOP);
        // Half the height lost to shrinking is added to the drop: a header going from 100 to 80
        // high moves down 30 + 10, one left at its size just 30.
        _header->setY(_header->y() + HEADER_DROP + (height - _header->height()) / 2);
    }
    AlignUtils::alignToObjectHoriz(*label, panelArt, _placeH);
    AlignUtils::alignToObjectVert(*label, panelArt, _placeV);
    AlignUtils::alignToObjectHoriz(*_closeButton, panelArt, AlignUtils::RIGHT);
    AlignUtils::alignToObjectVert(*_closeButton, panelArt, AlignUtils::TOP);
    _closeButton->setPosition(_closeButton->x() - CLOSE_INSET_X, _closeButton->y() + CLOSE_INSET_Y);
    // Scaled last, so the alignment above works with the unscaled size.
    _closeButton->setScale(CLOSE_SCALE);

    addChild(_popup);
    // The panel must already be a child here, because centrePanel() measures its art in this
    // popup's coordinates.
    centrePanel();
    setVisible(false);
    setAlpha(0);
}

void UIPopup::centrePanel() {
    // Measured by its art alone: what a dialog puts beyond the art's edges
    // (a tutorial's clip pushed aside, a text box taller than its text, a
    // wide notice) goes along with the panel without pulling it off centre.
    Rectangle art = AlignUtils::measure(*_popup->baseContainer(), this);
    Rectangle stage = _backdrop->getBounds(this);
    // Applies a correction to the present position, so it works from wherever the panel stands.
    // With a stage 1000 wide from 0, art 600 wide at 150 and the panel at x 100, the new x is 100
    // + 200 - 150 = 150, which puts the art at 200. A repeated call changes nothing.
    _popup->setPosition(
        AlignUtils::round(_popup->x() + stage.x + (stage.width - art.width) / 2 - art.x),
        AlignUtils::round(_popup->y() + stage.y + (stage.height - art.height) / 2 - art.y));
}

ListenerId UIPopup::onTap(const UIButtonPtr& button, std::function<void(UIPopup&)> handler) {
    std::weak_ptr<UIPopup> weak = sharedAs<UIPopup>();
    return button->addEventListener(
        GameEvent::BUTTON_TOUCH,
        [weak, handler = std::move(handler)](Event&) {
            // The locked reference keeps the popup alive until the handler returns, even if the
            // handler hides it and its queue lets go of it.
            auto self = weak.lock();
            if (self && !self->isDisposed()) handler(*self);
        },
        weak);
}

void UIPopup::tint(UIButton& button, const Color& color) {
    button.setRGBFromWhite(color.r * 255, color.g * 255, color.b * 255);
}

void UIPopup::stopSlides() {
    // Walks over the addresses of the two members, so that reset() empties the members themselves
    // and not copies.
    for (TweenPtr* t : {&_slide, &_fade}) {
        if (*t) (*t)->kill();
        t->reset();
    }
}

void UIPopup::show() {
    stopSlides();
    // A hide cut short by a new show still counts as gone: its callbacks run
    // now, or the queue that showed it would wait for it for ever.
    if (isHiding()) {
        setVisible(false);
        completeHide();
        // The hide callback just run may have disposed the popup.
        if (isDisposed()) return;
    }
    // Must come before the rest position is read below: a hide cut short leaves the panel part of
    // the way up, and that height would otherwise become the place it drops to.
    centrePanel();
    beginShow();
    double rest = _popup->y();
    _popup->setY(-_backdrop->height());
    setVisible(true);
    std::weak_ptr<UIPopup> weak = sharedAs<UIPopup>();
    _slide = tween(_popup, SLIDE_SECONDS, Y{rest});
    // The delay holds back the panel alone; the fade starts at once. The show callback therefore
    // comes after 0.4 + 0.5 = 0.9 s, when the backdrop has long been dark.
    _slide->setTransition(Transitions::EASE_OUT_CUBIC).setDelay(SLIDE_IN_DELAY);
    // Captured weakly, since the popup owns the tween and a strong capture would tie the two
    // together.
    _slide->onComplete([weak] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        self->_slide.reset();
        self->completeShow();
    });
    Tweener::add(_slide);
    _fade = tween(sharedAs<UIPopup>(), FADE_SECONDS, Alpha{1});
    _fade->setTransition(Tweener::DEFAULT_TRANSITION);
    Tweener::add(_fade);
}

void UIPopup::hide(bool animate) {
    if (!beginHide()) return;
    stopSlides();
    if (!animate) {
        setAlpha(0);
        setVisible(false);
        completeHide();
        if (!isDisposed()) centrePanel();
        return;
    }
    std::weak_ptr<UIPopup> weak = sharedAs<UIPopup>();
    // Starts from wherever the panel is, so a hide during the drop-in turns it round without a
    // jump.
    _slide = tween(_popup, SLIDE_SECONDS, Y{-_backdrop->height()});
    _slide->setTransition(Transitions::EASE_OUT_CUBIC);
    _slide->onComplete([weak] {
        auto self = weak.lock();
        if (!self || self->isDisposed()) return;
        self->_slide.reset();
        // The panel is hidden and back at its resting place before completeHide(), whose callback
        // may dispose the popup or show it again.
        self->setVisible(false);
        self->centrePanel();
        self->completeHide();
    });
    Tweener::add(_slide);
    _fade = tween(sharedAs<UIPopup>(), FADE_SECONDS, Alpha{0});
    _fade->setTransition(Tweener::DEFAULT_TRANSITION);
    Tweener::add(_fade);
}

void UIPopup::destruct() {
    stopSlides();
    // The button is null if init() never ran.
    if (_closeButton) _closeButton->removeEventListener(GameEvent::BUTTON_TOUCH, _closeListener);
    Popup::destruct();
}

}  // namespace zu

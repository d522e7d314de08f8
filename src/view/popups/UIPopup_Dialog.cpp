/*
 * Adds a title, caller-supplied content and two answer buttons to the sliding dialog. The title
 * travels to the base as its header, and init() places the buttons before the content, because the
 * content's height limit is measured from the accept button. A tap on either answer goes through
 * hideThen(), which wraps the hide callback so that the chosen action runs once the panel has slid
 * out. The close button bypasses this and runs neither action.
 */
#include "view/popups/UIPopup_Dialog.h"

#include <algorithm>

#include "base/message/GameEvent.h"
#include "view/layout/AlignUtils.h"
#include "view/widgets/UILabel.h"

namespace zu {

UIPopup_Dialog::UIPopup_Dialog(const std::shared_ptr<SceneObject>& scene, UIObjectPtr content,
                               const std::string& title, std::string yesCaption,
                               std::string noCaption, Color color, Action onYes, Action onNo)
    : UIPopup(scene, "", "left", "center", "right", "center", 0, 500, ATLAS, PANEL,
              titleLabel(title)),
      _content(std::move(content)),
      _yesCaption(std::move(yesCaption)),
      _noCaption(std::move(noCaption)),
      _color(color),
      _callbackYes(std::move(onYes)),
      _callbackNo(std::move(onNo)) {}

// Called while the base constructor's arguments are being built, before any member exists, so it
// must not rely on the dialog's state.
UIObjectPtr UIPopup_Dialog::titleLabel(const std::string& title) {
    return GameObject::create<UILabel>(0, 0, title, TITLE_SIZE, UILabel::WHITE, TEXT_FONT);
}

void UIPopup_Dialog::construct() {
    UIPopup::construct();
    setName(NAME);
    // The content and its model belong to the caller.
    setAutoDisposeModel(false);
}

void UIPopup_Dialog::centreContent(UIPopup& popup, const UIObjectPtr& content,
                                   DisplayObject& buttonBelow) {
    if (!content) return;
    const UIObjectPtr& panel = popup.panel();
    GameObject& panelArt = *panel->baseContainer();
    panel->addChild(content);
    // Only a label can be given a box to fit its text in; other content is centred at the size it
    // came with.
    if (auto label = std::dynamic_pointer_cast<UILabel>(content)) {
        const Rectangle art = panelArt.getBounds(panel.get());
        const double top = popup.header() ? popup.header()->getBounds(panel.get()).bottom() : art.y;
        const double bottom = buttonBelow.getBounds(panel.get()).y;
        const double middle = art.y + art.height / 2;
        const double w = art.width - 2 * TEXT_INSET;
        // The content is centred on the art, so the nearer neighbour limits both halves. With the
        // middle at 300, the header ending at 100 and the button starting at 450, the smaller
        // distance is 150, and the height is twice 150 less the gap.
        const double h = 2 * (std::min(middle - top, bottom - middle) - CONTENT_GAP);
        // A label that already fits keeps its own size, and a panel with no room left sets no box.
        if (w > 0 && h > 0 && (label->width() > w || label->height() > h)) label->setBox(w, h);
    }
    AlignUtils::alignToObjectHoriz(*content, panelArt, AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*content, panelArt, AlignUtils::CENTER);
}

UIButtonPtr UIPopup_Dialog::bottomButton(UIPopup& popup, const std::string& caption, double dx,
                                         const Color& color) {
    auto button = GameObject::create<UIButton>(popup.assets(), ATLAS, BUTTON, BUTTON, caption);
    if (button->label) {
        // The format is read, changed and written back, so the caption's other text settings
        // survive.
        TextFormat format = button->label->textField()->format();
        format.size = CAPTION_SIZE;
        button->label->textField()->setFormat(format);
    }
    GameObject& panelArt = *popup.panel()->baseContainer();
    popup.panel()->addChild(button);
    AlignUtils::alignToObjectHoriz(*button, panelArt, AlignUtils::CENTER);
    AlignUtils::alignToObjectVert(*button, panelArt, AlignUtils::BOTTOM);
    // dx is the shift from the panel's centre line; init() passes the same spread with opposite
    // signs, which puts the two buttons at equal distances from the middle.
    button->setPosition(button->x() + dx, button->y() - BUTTON_LIFT);
    button->setScale(BUTTON_SCALE);
    tint(*button, color);
    return button;
}

void UIPopup_Dialog::init() {
    UIPopup::init();
    _acceptButton = bottomButton(*this, _yesCaption, -BUTTON_SPREAD, _color);
    _cancelButton = bottomButton(*this, _noCaption, BUTTON_SPREAD, _color);
    centreContent(*this, _content, *_acceptButton);
    _yesListener = onTap(_acceptButton, [](UIPopup& p) {
        // The cast holds because onTap() hands the handler the very popup it was registered on,
        // which is this dialog.
        auto& d = static_cast<UIPopup_Dialog&>(p);
        d.hideThen(d._callbackYes);
    });
    _noListener = onTap(_cancelButton, [](UIPopup& p) {
        auto& d = static_cast<UIPopup_Dialog&>(p);
        d.hideThen(d._callbackNo);
    });
    AlignUtils::fitStage(*_popup, AlignUtils::CENTER, AlignUtils::CENTER);
}

void UIPopup_Dialog::hideThen(Action action) {
    // Only the first tap of a showing counts.
    if (!isShown() || isHiding()) return;
    // Without an action the hide callback stays untouched and the dialog simply slides out.
    if (action) {
        // The action runs when the dialog has gone, ahead of the queue's own
        // callback. The queue's callback is back in place before either runs,
        // so an action that queues this dialog again keeps the new one.
        Callback saved = onHideCallback;
        std::weak_ptr<UIPopup_Dialog> weak = sharedAs<UIPopup_Dialog>();
        onHideCallback = [weak, saved, action] {
            // This overwrites the callback that is running. completeHide() calls it through a
            // copy, so the captured action and saved callback remain valid for the two calls
            // below.
            if (auto self = weak.lock()) self->onHideCallback = saved;
            action();
            if (saved) saved();
        };
    }
    // Animation is requested explicitly, so the action waits for the end of the slide.
    hide(true);
}

void UIPopup_Dialog::destruct() {
    UIPopup::destruct();
    if (_acceptButton) _acceptButton->removeEventListener(GameEvent::BUTTON_TOUCH, _yesListener);
    if (_cancelButton) _cancelButton->removeEventListener(GameEvent::BUTTON_TOUCH, _noListener);
}

}  // namespace zu

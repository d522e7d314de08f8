/*
 * Draws the map's bar from a background, a back button and a centred title, and turns a touch of
 * the button into a scene change through the scene's model. The bar holds the scene weakly, so the
 * handler checks on each touch that it still exists.
 */
#include "game/domino/UITopBar_Map.h"

#include "game/round/TopBarParts.h"
#include "model/core/GameColors.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoScenes.h"
#include "platform/display/Quad.h"
#include "view/layout/AlignUtils.h"
#include "view/scene/SceneObject.h"
#include "view/widgets/UIImage.h"

namespace zu {

// The name given here lasts only until construct() sets NAME.
UITopBar_Map::UITopBar_Map(const std::shared_ptr<SceneObject>& scene)
    : UIObject("UITopBar_Menu"), _scene(scene), _assets(scene ? scene->assets() : nullptr) {}

void UITopBar_Map::construct() {
    UIObject::construct();
    setName(NAME);
}

std::string UITopBar_Map::title(int selectedWorld) {
    static const char* const WORDS[] = {"Easy", "Medium", "Hard"};
    std::string word = selectedWorld >= 0 && selectedWorld < 3 ? WORDS[selectedWorld] : "";
    return word + " levels";
}

void UITopBar_Map::init() {
    UIObject::init();
    player = MyPlayer::getInstance();
    setModel(std::make_shared<UITopBar_MapModel>());

    _baseContainer->addChild(Quad::create(WIDTH, HEIGHT, BACKGROUND));

    _backButton = TopBarParts::leftButton(*this, _assets, "ui_core_icons", "icon_back", HEIGHT);

    // The selected world is read once, here; the bar does not follow a later change.
    _title = GameObject::create<UILabel>(0, 0, title(player->selectedWorld()), TITLE_SIZE,
                                         TITLE_COLOR, "Hallo");
    // Centred by the label's measured size: a title 400 wide starts at (1080 - 400) / 2 = 340.
    _title->setPosition((WIDTH - _title->width()) / 2, (HEIGHT - _title->height()) / 2);
    addChild(_title);

    std::weak_ptr<SceneObject> scene = _scene;
    _backListener = _backButton->addEventListener(GameEvent::BUTTON_TOUCH, [scene](Event&) {
        auto s = scene.lock();
        if (!s || s->isDisposed()) return;
        if (auto model = s->sceneModel()) model->loadScene(BACK_SCENE);
    });
}

// Acts on the back button, the only one here, and needs init() to have made it.
void UITopBar_Map::disablePauseButton() {
    _backButton->desaturate();
    _backButton->setTouchable(false);
}

void UITopBar_Map::onModelMessage(GameEvent& event) {
    TopBarParts::acceptOnlySetData(event);
}

void UITopBar_Map::destruct() {
    UIObject::destruct();
    // _backButton still holds the button after the base's teardown; it is null if init() never
    // ran.
    if (_backButton) _backButton->removeEventListener(GameEvent::BUTTON_TOUCH, _backListener);
}

}  // namespace zu

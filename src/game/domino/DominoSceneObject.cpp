/*
 * Sets up the puzzle round when the scene reaches the stage, and takes it down again. Setup makes
 * sure that a level catalogue and an item database exist, fills the filter pools, lays the
 * backdrop and then builds the puzzle view over it. If no current level can be found the view is
 * left out, while the tutorials, the fade and the popup layers are still set up.
 */
#include "game/domino/DominoSceneObject.h"

#include <stdexcept>

#include "base/core/Debug.h"
#include "base/time/Tweener.h"
#include "game/domino/DominoGameObject.h"
#include "game/domino/DominoTutorialObject.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoScenes.h"
#include "model/domino/level/Levels.h"
#include "platform/display/Stage.h"
#include "platform/render/GlowFilter.h"
#include "platform/render/ShineFilter.h"
#include "platform/runtime/SoundManager.h"

namespace zu {

void DominoSceneObject::construct() {
    GameSceneObject::construct();
    setName(NAME);
    player = MyPlayer::getInstance();
}

void DominoSceneObject::onObjectAddedToStage(Event& event) {
    GameSceneObject::onObjectAddedToStage(event);
    // Once the puzzle view exists, a further arrival on the stage runs only the base class's part.
    if (_domino) return;
    const bool playable = ensureCatalogue();
    SoundManager::instance().setGlobalVolume(player->volume());
    logEvent("level_start", rec({{"type", player->gameMode()}}));
    // Particles run on the clock of particlesAnimate, so whatever holds or slows that clock does
    // the same to them.
    particles->setClock(particlesAnimate->clock());
    std::vector<FragmentFilterPtr> glows = {
        std::make_shared<GlowFilter>(0xFFFFFF, 2, 0.4, 0.5),
        std::make_shared<GlowFilter>(0xFFFFFF, 2, 0.4, 0.5),
        std::make_shared<GlowFilter>(0xBA6600, 1, 6),
        std::make_shared<GlowFilter>(0xBA6600, 1, 6),
    };
    // Both pools are filled before the puzzle view is created below, because its tiles borrow
    // chains from them by name.
    filters->poolFilterChain("itemGlow", glows, FILTER_CHAINS);
    filters->poolFilterChain("shine", {std::make_shared<ShineFilter>(0.7, 1, 1)}, FILTER_CHAINS);

    const Rectangle area = stageArea();
    bg = Quad::create(area.width, area.height);
    // Vertices 0 and 1 share one colour and 2 and 3 the other, so the colour changes only from top
    // to bottom.
    bg->setVertexColor(0, BG_TOP);
    bg->setVertexColor(1, BG_TOP);
    bg->setVertexColor(2, BG_BOTTOM);
    bg->setVertexColor(3, BG_BOTTOM);
    baseLayer->addChild(bg);

    if (playable) {
        _domino = GameObject::create<DominoGameObject>(sharedAs<GameSceneObject>());
        baseLayer->addChild(_domino);
    }
    _tutorial = GameObject::create<DominoTutorialObject>(sharedAs<SceneObject>());
    fadeIn(WHITE, {});
    // The overlays and then the popups go in after the board, since later children are drawn over
    // earlier ones.
    addChild(overlayManager);
    addChild(popupManager);
}

bool DominoSceneObject::ensureCatalogue() {
    // The domino menu reads the catalogue and builds the items; a puzzle
    // entered another way (from the map) reads them itself.
    auto levels = Levels::getInstance();
    // Worlds that are already loaded are kept. A rejected catalogue is only logged here; the level
    // lookup at the end decides whether there is anything to play.
    if (levels->worlds.empty()) {
        const auto& store = Scene::classAssets();
        const Value balance = store ? store->getObject(Levels::dataObjectName("balance")) : Value();
        try {
            levels->load(balance);
        } catch (const std::invalid_argument& e) {
            Debug::log(std::string("ERROR: ") + e.what());
        }
    }
    if (!ItemsDatabase::getInstance()->itemsDB) DominoMenuScene::fillItemsDatabase();
    try {
        return levels->getCurrentLevel() != nullptr;
    } catch (const std::exception& e) {
        // Without a catalogue there is no board to build; the scene stays
        // empty and the player can still leave it.
        Debug::log(std::string("ERROR: no level to play: ") + e.what());
        return false;
    }
}

void DominoSceneObject::fadeIn(uint32_t, Callback callback) {
    GameSceneObject::fadeIn(WHITE, std::move(callback));
}

void DominoSceneObject::fadeOut(uint32_t, Callback callback) {
    // The slide and the scene's fade start together, and the callback belongs to the fade alone. A
    // bar 120 high ends at y -120, just clear of the top edge.
    if (UI_TopBar) {
        UITopBar_Game* bar = UI_TopBar.get();
        auto t = Tweener::to(std::static_pointer_cast<const void>(UI_TopBar), BAR_OUT_SECONDS);
        t->animate([bar] { return bar->y(); }, [bar](double v) { bar->setY(v); }, -bar->height());
    }
    GameSceneObject::fadeOut(WHITE, std::move(callback));
}

void DominoSceneObject::revive() {
    MyPlayer::getInstance()->setLives(1);
}

void DominoSceneObject::destruct() {
    Debug::log("Destroy Domino scene");
    GameSceneObject::destruct();
    _domino.reset();
    _tutorial.reset();
}

}  // namespace zu

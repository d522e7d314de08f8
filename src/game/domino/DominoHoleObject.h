#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/domino/DominoBoard.h"
#include "platform/display/Image.h"
#include "view/core/GameObject.h"
#include "view/widgets/UIImage.h"

namespace zu {

class DominoHole;
class DominoItemObject;
class DominoLayerObject;

// The view of one slot of a board layer, filled or empty: its hole picture
// (the part a finger lands on) and a hidden depth picture the layer copies
// into its rim; a bonus slot adds its item view, a cover and six lights,
// one on each edge that faces a neighbour cell (lit: a tile lies there,
// dark: a slot there is still empty, hidden: nothing is needed); a locked
// slot shows a lock cover.
//
// All art is drawn for a vertical slot; a horizontal one turns its hole
// picture, and everything inside it, a quarter clockwise.
class DominoHoleObject : public GameObject {
  public:
    using Callback = std::function<void()>;

    static constexpr double LOCK_FADE_SECONDS = 1;
    static constexpr double COVER_FADE_SECONDS = 0.5;
    static constexpr double COVER_SLIDE_SECONDS = 1;
    static constexpr double COVER_SLIDE_TO = 200;
    static constexpr double LIGHTS_FADE_SECONDS = 1;

    DominoHoleObject(const std::shared_ptr<DominoLayerObject>& layer,
                     std::shared_ptr<DominoHole> hole);

    const std::shared_ptr<DominoHole>& hole() const { return hole_; }
    std::shared_ptr<DominoLayerObject> layer() const { return layer_.lock(); }

    void display() override;
    // Onto its cell of the layer.
    void update() override;

    int boardX() const;
    int boardY() const;
    const std::string& orientation() const;
    // Where a tile's origin lies in the vertical art.
    static Point getPieceOffset();

    void updateLeftLight();
    void updateRightLight();
    void switchLeftLight(int index, bool filled);
    void switchRightLight(int index, bool filled);
    void updateLocked(bool animated = true);
    // Plays the item view's collect effect; at its end the item is gone
    // from the slot and the callback runs.
    void collectItem(Callback callback = nullptr, bool playerInitiated = true);
    void press();
    void unpress();

    void onModelMessage(GameEvent& event) override;

    // The hole picture; the drag snaps to its bounds.
    UIImagePtr bg;
    UIImagePtr& _bgLeft = bg;
    ImagePtr _bg3D;
    SpritePtr _squareL;
    std::shared_ptr<DominoItemObject> bonusItem;
    UIImagePtr _coverBottom;
    std::vector<UIImagePtr> lightsLeft, lightsRight;
    UIImagePtr _coverTop;
    UIImagePtr lock;
    UIImagePtr icon_lock;

  protected:
    void init() override;
    void destruct() override;

  private:
    DominoBoardPtr board() const;
    AnimatePtr gameplayClock() const;
    void buildBonus();
    void buildLockCover();
    void updateLight(std::vector<UIImagePtr>& lights,
                     const std::vector<std::weak_ptr<DominoHole>>& neighbours, int firstCell);
    void switchLight(std::vector<UIImagePtr>& lights, int index, bool filled);
    void slideCoverAway();
    // Turns a picture the way the hole picture turns.
    void placeLikeHole(DisplayObject& o) const;

    std::weak_ptr<DominoLayerObject> layer_;
    std::shared_ptr<DominoHole> hole_;
    AssetStorePtr assets_;
    bool coverSliding_ = false;
};

using DominoHoleObjectPtr = std::shared_ptr<DominoHoleObject>;

}  // namespace zu

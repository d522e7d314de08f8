#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/domino/DominoBoard.h"
#include "model/core/GameColors.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"
#include "view/anim/FilterPool.h"
#include "view/core/GameObject.h"
#include "view/widgets/UIImage.h"

namespace zu {

class DominoPiece;

// The view of one tile, on a board layer or loose in the tray: its tinted
// frame and shadow, the pictures of its two halves, a selected and a
// confirmed look, and the effects of a good move (a shine sweep, a glow on
// each face, a star burst). It also holds the board geometry every board
// view lays itself out by.
//
// All art is drawn for a vertical tile; a horizontal tile turns its looks a
// quarter clockwise and never its faces.
class DominoPieceObject : public GameObject {
  public:
    // One board cell, and the square of one tile half (142 high, not 141).
    static constexpr double borderW = 170;
    static constexpr double borderH = 170;
    static constexpr double pieceW = 141;
    static constexpr double pieceH = 142;

    static constexpr const char* ATLAS = "game";
    static constexpr double CONFIRM_FADE_SECONDS = 0.5;
    static constexpr double DIMMED_ALPHA = 0.75;

    DominoPieceObject(DominoBoardRef board, std::shared_ptr<DominoPiece> tile);

    // The colour of the current map group, which board art is tinted with.
    static GameColor groupColor();

    const std::shared_ptr<DominoPiece>& piece() const { return tile_; }

    void display() override;

    // Replace the face picture of one half, fitted into its face box.
    void setLeftTexture(const std::string& atlas, const std::string& texture);
    void setRightTexture(const std::string& atlas, const std::string& texture);

    // Where the tile's origin lies in its cell: centred, and nudged into
    // the slot's art once the tile lies in a slot.
    Point getOffset() const;
    void alignToBoard();
    int boardX() const;
    int boardY() const;

    // Shows the selected look; a confirmed tile ignores it.
    bool highlight() const;
    void setHighlight(bool value);
    // The confirmed look fades in over the normal look and the tile stops
    // taking touches; false brings the normal look back.
    bool confirmed() const;
    void setConfirmed(bool value);
    bool treasure() const;

    void hideShadow();
    // Dims the frame to 0.75 for good: a tile sent back keeps that look.
    void makeTransparent();
    // One sweep of light over the tile; a second one ends the first, whose
    // callback is dropped.
    void shineEffect(std::function<void()> callback);
    void flashLeftItem();
    void flashRightItem();
    void sparklesEffect();
    void collectLeftItem(std::function<void()> callback = nullptr);

    void onModelMessage(GameEvent& event) override;

    bool hideFromList = false;
    // The selected look's shadow, which the drag hides over a slot.
    UIImagePtr shadowSelected;

    // Read by the tile group's batching.
    UIImagePtr itemL, itemR;
    UIImagePtr _textureLI;
    UIImagePtr _textureLConfirmedI;
    SpritePtr _textureL, _textureLSelected, _textureLConfirmed;
    SpritePtr _squareL, _squareR;

  protected:
    void init() override;
    void destruct() override;

  private:
    // A face glow in progress: its borrowed chain, the face copy and its fade.
    struct Glow {
        FilterPool::Borrowed chain;
        ImagePtr copy;
        TweenPtr fade;
        bool active = false;
    };

    void makeFace(const SpritePtr& square, UIImagePtr& face, const std::string& texture);
    void finishFace(const UIImagePtr& face, double halfScale);
    SpritePtr makeLook(const std::string& name, UIImagePtr* shadow, UIImagePtr* frame,
                       int frameLighten);
    void flashItem(const UIImagePtr& face, const SpritePtr& square, Glow& glow);
    void endGlow(Glow& glow);
    void endShine();

    DominoBoardRef board_;
    std::shared_ptr<DominoPiece> tile_;
    GameColor color_;
    AssetStorePtr assets_;

    FilterPool::Borrowed shine_;
    bool shining_ = false;
    TweenPtr shinePosition_, shineIntensity_;
    Glow glowL_, glowR_;
};

using DominoPieceObjectPtr = std::shared_ptr<DominoPieceObject>;

}  // namespace zu

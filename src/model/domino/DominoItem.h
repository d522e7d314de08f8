#pragma once

#include <memory>
#include <string>

#include "model/core/GameItem.h"
#include "model/domino/DominoCell.h"

namespace zu {

class DominoGame;
class DominoHole;

// The picture on one tile half, and the base of the bonus kinds that lie on
// empty holes. Its `val` is the face (0 to 5) on a half, or the bonus kind.
class DominoItem : public GameItem {
  public:
    static constexpr int SIDE_LEFT = 0;
    static constexpr int SIDE_RIGHT = 1;
    static constexpr const char* ATLAS = "game";

    DominoItem(int worldIndex, int val, std::string atlas, std::string texture,
               std::string friendlyName);

    // Same kind, texture, game, count, scale, rotation, target inventory and
    // side; neither the hole nor the lock travels with a clone.
    std::shared_ptr<GameItem> clone(const std::string& name = "") const override;
    std::shared_ptr<DominoItem> cloneItem(const std::string& name = "") const;

    void setHole(const std::shared_ptr<DominoHole>& hole) { hole_ = hole; }
    std::shared_ptr<DominoHole> hole() const { return hole_.lock(); }

    void setGame(const std::shared_ptr<DominoGame>& game) { game_ = game; }
    std::shared_ptr<DominoGame> game() const { return game_.lock(); }

    bool locked() const { return locked_; }
    // Stores the flag and tells the item's views ("updateLocked").
    void setLocked(bool locked);

    // Takes the hole's connected ratio over the grid (which may collect this
    // bonus) and tells the views ("connectedRatio").
    void updateConnectedRatio(const DominoCellGrid& cells);

    std::string className() const override { return "DominoItem"; }

    double scale = 1;
    double rotation = 0;
    int side = SIDE_LEFT;

  protected:
    // Copies what every domino clone carries (count, scale, rotation, side,
    // target inventory) into a fresh item of a kind.
    void copyDominoInto(DominoItem& target) const;
    // The clone of a bonus kind: a fresh item of the prototype's world and atlas.
    template <class Kind>
    std::shared_ptr<Kind> cloneKind() const {
        auto copy = std::make_shared<Kind>(worldIndex, textureAtlasName());
        copyDominoInto(*copy);
        return copy;
    }

  private:
    std::weak_ptr<DominoHole> hole_;
    std::weak_ptr<DominoGame> game_;
    bool locked_ = false;
};

using DominoItemPtr = std::shared_ptr<DominoItem>;

}  // namespace zu

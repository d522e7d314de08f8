#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "model/domino/DominoCell.h"

namespace zu {

class DominoLayer;
class DominoPiece;
class DominoItem;
class DominoHoleCluster;

// A slot for exactly one tile, covering two cells of its layer: side by side
// for "-", stacked for "|", addressed by the left (top) cell. Its views are
// told about its lights ("updateLeftLight", "updateRightLight") and its lock
// ("updateLocked") and about nothing else.
class DominoHole : public GameModel {
  public:
    static constexpr const char* HORIZONTAL = "-";
    static constexpr const char* VERTICAL = "|";
    static constexpr int SIDE_CELLS = 3;

    static std::shared_ptr<DominoHole> create(const std::shared_ptr<DominoLayer>& layer,
                                              const std::string& orientation, int boardX,
                                              int boardY);
    DominoHole(const std::shared_ptr<DominoLayer>& layer, std::string orientation, int boardX,
               int boardY);

    // Same layer, orientation and position, and nothing else.
    std::shared_ptr<DominoHole> clone() const;

    // The six cells that share an edge with a hole, left (top) side first.
    static const std::array<CellOffset, 6>& offsetsFor(bool horizontal);
    const std::array<CellOffset, 6>& neighborOffsets() const { return offsetsFor(horizontal_); }
    bool isHorizontal() const { return horizontal_; }

    std::shared_ptr<DominoLayer> layer() const { return layer_.lock(); }
    const std::string& orientation() const { return orientation_; }

    bool leftConnected() const { return leftConnected_; }
    bool rightConnected() const { return rightConnected_; }
    // Every write tells the views, also when the value stays the same.
    void setLeftConnected(bool value);
    void setRightConnected(bool value);

    bool locked() const { return locked_; }
    // Unlocking recounts the cluster's locks and lets a bonus on a hole whose
    // sides are complete be collected.
    void setLocked(bool value);

    std::shared_ptr<DominoHoleCluster> cluster() const { return cluster_.lock(); }
    void setCluster(const std::shared_ptr<DominoHoleCluster>& cluster) { cluster_ = cluster; }

    void updateNumConnections(const DominoCellGrid& cells);
    double getConnectedRatio(const DominoCellGrid& cells);

    bool hasLeftSideBonuses(int itemId = -1) const;
    bool hasRightSideBonuses(int itemId = -1) const;
    std::shared_ptr<DominoItem> getLeftSideBonus(int itemId = -1) const;
    std::shared_ptr<DominoItem> getRightSideBonus(int itemId = -1) const;
    bool hasLeftSideLocks() const;
    bool hasRightSideLocks() const;

    // Takes the bonus off the hole, unless the player tapped it while the
    // bonus or the hole is locked; null when nothing was collected.
    std::shared_ptr<DominoItem> collectBonusItem(bool playerInitiated);

    std::string className() const override { return "DominoHole"; }

    int boardX = -1;
    int boardY = -1;
    std::shared_ptr<DominoPiece> piece;
    std::shared_ptr<DominoItem> bonusItem;
    int leftNumConnections = 0;
    int rightNumConnections = 0;
    int leftNumMaxConnections = 0;
    int rightNumMaxConnections = 0;
    // The neighbour holes at the last cluster walk: three entries a side once
    // set (null where no empty hole lay), empty before.
    std::vector<std::weak_ptr<DominoHole>> neighborsLeft;
    std::vector<std::weak_ptr<DominoHole>> neighborsRight;
    // The tile in each neighbour cell at the last count.
    std::array<std::shared_ptr<DominoPiece>, 6> conMap;
    double score = 0;

  private:
    static bool sideHasBonus(const std::vector<std::weak_ptr<DominoHole>>& side, int itemId);
    static std::shared_ptr<DominoItem> sideBonus(const std::vector<std::weak_ptr<DominoHole>>& side,
                                                 int itemId);
    static bool sideHasLocks(const std::vector<std::weak_ptr<DominoHole>>& side);
    static int emptyHoles(const std::vector<std::weak_ptr<DominoHole>>& side);

    std::weak_ptr<DominoLayer> layer_;
    std::string orientation_;
    bool horizontal_;
    bool leftConnected_ = true;
    bool rightConnected_ = true;
    bool locked_ = false;
    std::weak_ptr<DominoHoleCluster> cluster_;
};

using DominoHolePtr = std::shared_ptr<DominoHole>;

}  // namespace zu

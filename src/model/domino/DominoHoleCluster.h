#pragma once

#include <memory>
#include <vector>

#include "base/message/GameModel.h"
#include "model/domino/DominoCell.h"

namespace zu {

class DominoLayer;
class DominoHole;

// A maximal set of linked empty holes, with the scores that order the
// solver's search and place the bonuses.
class DominoHoleCluster : public GameModel {
  public:
    explicit DominoHoleCluster(const std::shared_ptr<DominoLayer>& layer);

    void recalculateItemsScore();
    void recalculateLockedScore();
    // The consistency and score pass: false when the tiles next to one side
    // of a hole disagree, which leaves the cluster unsorted.
    bool recalculateHoleHints(const DominoCellGrid& cells);
    // A copy without the hole of that model id; only the score is carried.
    std::shared_ptr<DominoHoleCluster> clone(int holeId) const;

    std::shared_ptr<DominoLayer> layer() const { return layer_.lock(); }

    std::string className() const override { return "DominoHoleCluster"; }

    std::vector<std::shared_ptr<DominoHole>> holes;
    double score = 0;
    int itemsScore = 0;
    int lockedScore = 0;
    int bombScore = 0;
    bool hasKeys = false;

  private:
    std::weak_ptr<DominoLayer> layer_;
};

using DominoHoleClusterPtr = std::shared_ptr<DominoHoleCluster>;

}  // namespace zu

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zu {

class DominoHole;
class DominoLayer;
class DominoPiece;

// What the hole plan reads of the level and the run.
struct HolePlanParams {
    int maxClusterHoles = 1;
    int maxClustersCount = 1;
    double holesCoverage = 0;
    double sizeX = 1;
    double sizeY = 1;
    double globalId = 0;
    double randSeed = 0;
    int worldIndex = 0;
    std::string levelMode = "casual";
};

// Decides which tiles of a freshly paired layer are taken away. Clusters of
// empty holes are punched one after another: each starts at the hole farthest
// from the clusters before it and grows as a chain away from them, so the
// empty holes spread over the board. One instance serves one layer.
class DominoHoleGenerator {
  public:
    static constexpr int FAR = 999;
    static constexpr int MARK_REACH = 4;
    static constexpr int MAX_PLAN_PASSES = 50;

    struct Square {
        int x = 0;
        int y = 0;
        int distance = FAR;
        std::shared_ptr<DominoHole> hole;
    };

    // Direction penalties of one growing chain.
    struct Penalties {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    DominoHoleGenerator(DominoLayer& layer, HolePlanParams params);

    // The cluster sizes for a number of tiles to take away.
    static std::vector<int> planClusterSizes(int planned, int maxClusterHoles, int maxClustersCount,
                                             int holeExtra, int clusterExtra);
    // How many tiles the layer loses: coverage of its tile count.
    int plannedCount() const;

    // Plans, punches and returns the tiles of the punched holes; sets the
    // layer's time.
    std::vector<std::shared_ptr<DominoPiece>> takeSomePiecesAway();
    // The tiles under the gap rows' blanks, in reading order.
    std::vector<std::shared_ptr<DominoPiece>> getPiecesAtGaps() const;

    std::vector<std::shared_ptr<DominoHole>> _holeGenerator_makeHoleCluster(int size);
    const Square* _holeGenerator_findSpotForHolecluster(int size) const;
    void _holeGenerator_findBestHoleForCluster(int x, int y, int size,
                                               std::vector<std::shared_ptr<DominoHole>>& path,
                                               Penalties penalties);
    bool _holeGenerator_makeHole(int x, int y);
    const Square* _holeGenerator_getSquare(int x, int y) const;
    void _holeGenerator_resetNeighborVisits();
    void _holeGenerator_logHolesDistances() const;

    const std::vector<Square>& holesDistances() const { return squares_; }

  private:
    Square* square(int x, int y);
    void markDistances(int x, int y, int x2, int y2);

    DominoLayer& layer_;
    HolePlanParams params_;
    int width_;
    int height_;
    std::vector<Square> squares_;
    std::vector<bool> visited_;
};

}  // namespace zu

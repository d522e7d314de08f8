#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/domino/DominoCell.h"

namespace zu {

class DominoItem;
class DominoLayer;

// Gives every tile half of a layer a face so that the whole board is a
// solution: halves of different tiles that touch show the same face. It
// works by regions (halves linked by touching), and later scales some
// regions of the taken tiles down, so that equal faces can differ in size.
class ItemsFiller {
  public:
    static constexpr double SCALED = 0.65;

    void fillLayerItems(const std::shared_ptr<DominoLayer>& layer, int firstFace, int faceCount,
                        double seed);
    void transformItems(const std::shared_ptr<DominoLayer>& layer, int scaledRegions, double seed);

    // The region walk from the half on (x, y); see the class comment. Gives
    // the number of unmarked neighbour cells it examined.
    int infectSquare(int x, int y, const DominoCell& cell, int depth, bool counting,
                     DominoCellGrid& cells, bool sameFace = false);
    bool setConnectionVal(int x, int y, const DominoItem& source, DominoCellGrid& cells,
                          bool sameFace = false);
    bool isInfected(int x, int y, bool counting) const;
    void _resetInfectedLookups(int width, int height);

    const std::vector<bool>& infectedXY() const { return infectedXY_; }
    const std::vector<bool>& infectedXYTest() const { return infectedXYTest_; }

  private:
    struct Candidate {
        size_t tile;
        bool left;
        bool right;
    };

    void mark(int x, int y, bool counting);
    void logGrid(const char* title, size_t rule,
                 const std::function<std::string(const DominoCell*)>& text) const;
    void logFaces() const;
    void logScales() const;

    std::shared_ptr<DominoLayer> layer_;
    int width_ = 0;
    int height_ = 0;
    std::vector<bool> infectedXY_;
    std::vector<bool> infectedXYTest_;
};

}  // namespace zu

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zu {

class DominoPiece;
class DominoItem;

// One cell of a layer's grid: the tile lying on it and which of its halves.
// orientationChar is the board character, overwritten by the pairing with
// "%" (horizontal) or "@" (vertical); orientationCharOrig never changes. A
// cell past the end of a short row holds the character 0.
struct DominoCell {
    std::shared_ptr<DominoPiece> ref;
    std::shared_ptr<DominoItem> side;
    std::string sideName;
    char orientationChar = 0;
    char orientationCharOrig = 0;
};

using DominoCellGrid = std::vector<DominoCell>;

// A cell offset from a hole's first cell.
struct CellOffset {
    int x;
    int y;
};

}  // namespace zu

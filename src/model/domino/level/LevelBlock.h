#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zu {

// One 7 by 6 layout template: the cell characters of a piece of board ("-"
// horizontal tile, "|" vertical tile, "#" no tile) and the gap rows of the
// same shape. Templates are numbered by a class-wide counter in the order
// they are made, so the numbering is fixed by the order of loadBlocks.
class LevelBlock {
  public:
    static constexpr int TYPE_CENTRAL = 0;
    static constexpr int TYPE_LEFT = 1;
    static constexpr int TYPE_TOP = 2;
    static constexpr int SIZE_3x3 = 0;
    static constexpr int SIZE_10x10 = 1;

    LevelBlock(int type, int size, int level);
    LevelBlock(int type, int size, int level, std::vector<std::string> map,
               std::vector<std::string> mapHoles);

    std::shared_ptr<LevelBlock> clone() const;
    // Rotate the rows (flipH: each row's first character to its end; flipV:
    // the first row to the end) of both row lists.
    void flipH();
    void flipV();

    int type;
    int size;
    int level;
    int index;
    std::vector<std::string> map;
    std::vector<std::string> mapHoles;

  private:
    static int nextIndex_;
};

using LevelBlockPtr = std::shared_ptr<LevelBlock>;
using LevelBlockList = std::vector<LevelBlockPtr>;

}  // namespace zu

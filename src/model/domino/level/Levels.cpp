/*
 * Builds the block templates, assembles them on a character grid into the rows of a board layer,
 * and looks up levels and map elements in the player's selected world. Construction fills the
 * template sets; the generators draw from whatever list they are given. Both check the request,
 * start from a grid of '#', choose a template per placed block, copy it in and join the cells into
 * strings without the empty ones. One generator mirrors its blocks around the centre, the other
 * repeats them unmirrored with a border and separate gap rows. The lookups share a group check
 * that throws for a bad index.
 */
#include "model/domino/level/Levels.h"

#include <cmath>
#include <stdexcept>

#include "base/core/Debug.h"
#include "model/core/MyPlayer.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"
#include "base/utils/IntConv.h"
#include "base/utils/Random.h"

namespace zu {

namespace {

using Rows = std::vector<std::string>;

LevelBlockPtr block(Rows map, Rows holes) {
    // Type, size and level are the same for each template made here, so only the rows and the
    // drawn number tell them apart.
    return std::make_shared<LevelBlock>(LevelBlock::TYPE_CENTRAL, LevelBlock::SIZE_3x3, 0,
                                        std::move(map), std::move(holes));
}

// The mirrored-layout templates have no gaps of their own: their gap rows are the layout.
LevelBlockPtr block(const Rows& map) {
    // The rows are copied for each parameter, so the template owns two separate lists and a change
    // to one leaves the other alone.
    return block(map, map);
}

// Zero marks an empty cell and is left out, which closes the space it took: '-', '-', 0, '|' gives
// "--|". A joined row can thus be shorter than the grid is wide, and rows of one grid can differ
// in length.
std::string joinRow(const std::vector<char>& row) {
    std::string out;
    out.reserve(row.size());
    for (char c : row) {
        if (c != 0) out.push_back(c);
    }
    return out;
}

void logRows(const char* title, const Rows& rows) {
    // Below the verbose level nothing is logged, so the rows are not walked at all.
    if (Debug::logLevel < Debug::LOG_LEVEL_VERBOSE) return;
    Debug::log(title, Debug::LOG_LEVEL_VERBOSE);
    for (const auto& row : rows) Debug::log(row, Debug::LOG_LEVEL_VERBOSE);
}

}  // namespace

namespace {
// The one pointer behind getInstance and resetInstance. As a local static it is made at first use,
// whatever the order in which other globals are set up.
std::shared_ptr<Levels>& instanceSlot() {
    static std::shared_ptr<Levels> instance;
    return instance;
}
}  // namespace

std::shared_ptr<Levels> Levels::getInstance() {
    auto& instance = instanceSlot();
    // The first call, and the first after a reset, builds a new catalogue with its templates.
    if (!instance) instance = std::make_shared<Levels>();
    return instance;
}

void Levels::resetInstance() {
    // Drops only the slot's own reference, so a holder of the old catalogue keeps it alive. The
    // template counter runs on, so the next catalogue's templates get new numbers and
    // genLevelMatches will not pair them with the old ones.
    instanceSlot().reset();
}

Levels::Levels() {
    loadBlocks();
    connectTable();
}

// Templates are numbered as they are made, from blocks1 to blocks4 and then blocksV to blocksV4.
// With 4, 7, 4 and 7 templates in the first four sets, the first of blocksV is numbered 22 above
// the first of blocks1. Adding or moving a template shifts the numbers after it, and also changes
// what a given draw picks from its set.
void Levels::loadBlocks() {
    blocks1 = {
        block({"|------", "|#|##|#", "|#|##|#", "|--##--", "|######", "|######"},
              {" --  --", " #|## #", "|#|## #", "|  ##--", " ######", " ######"}),
        block({"|------", "|##|###", "|##|###", "|------", "|###|##", "|###|##"},
              {"|  --  ", "|##|###", "|##|###", "|  --  ", " ###|##", " ###|##"}),
        block({"|--|--|", "|##|##|", "|--|--|", "|##|##|", "|--|--|", "|##|##|"},
              {"|  --  ", "|######", " --  --", " ######", "|  --  ", "|######"}),
        block({"|------", "|####|#", "|--|#|#", "|##|--#", "|--|###", "|##|###"},
              {"|  --  ", "|#### #", "|  |# #", "|##|  #", " -- ###", " ## ###"}),
    };
    blocks2 = {
        block({"|------", "|#|##|#", "|#|##|#", "|--##--", "|#|##|#", "|#|##|#"},
              {" --  --", " #|##|#", "|#|##|#", "|  ##  ", " #|## #", " #|## #"}),
        block({"|------", "|##||##", "|--||--", "|######", "|--##--", "|######"},
              {"|  --  ", "|## |##", "|-- |  ", "|######", "   ##--", " ######"}),
        block({"|------", "|######", "|--||--", "|##||##", "|--||--", "|##||##"},
              {"|  --  ", "|######", "   | --", " ##| ##", "|   |  ", "|## |##"}),
        block({"|------", "|#|##|#", "|#|--|#", "|--##--", "|#|--|#", "|#|##|#"},
              {"|  --  ", "|# ##|#", " # --|#", " --##  ", "|#|-- #", "|#|## #"}),
        block({"|------", "|#----#", "|##||##", "|--||--", "|#|##|#", "|#----#"},
              {"|--    ", "|#  --#", " ##| ##", "   | | ", " # ##|#", " #--  #"}),
        block({"|------", "|#|##|#", "|#|--|#", "|--##--", "|#----#", "|######"},
              {"|--  --", "|# ## #", " # -- #", "   ##  ", "|#----#", "|######"}),
        block({"|------", "|#|##|#", "|#|--|#", "|------", "|#|##|#", "|#|--|#"},
              {"|--  --", "|# ## #", " # -- #", "   --  ", "|#|##|#", "|#|--|#"}),
    };
    blocks3 = {
        block({"|------", "|#|##|#", "|#|##|#", "|--##--", "|####|#", "|####|#"},
              {"|--  --", "|# ## #", " # ## #", "   ##--", "|#### #", "|#### #"}),
        block({"|------", "|#|##|#", "|#|##|#", "|------", "|#|##|#", "|#|##|#"},
              {"|--  --", "|# ## #", " # ## #", "   --  ", "|#|##|#", "|#|##|#"}),
        block({"|------", "|##|#|#", "|##|#|#", "|------", "|###|##", "|###|##"},
              {"|----  ", "|## # #", " ## # #", "   --  ", "|### ##", "|### ##"}),
        block({"|------", "|######", "|--|###", "|##|###", "|--|###", "|##|###"},
              {"|    --", "|######", "    ###", " ## ###", "|-- ###", "|## ###"}),
    };
    blocks4 = {
        block({"|------", "|#|##|#", "|#|##|#", "|--##--", "|#|##|#", "|#|##|#"},
              {"|      ", "|# ##|#", " # ##|#", " --##  ", " # ## #", " # ## #"}),
        block({"|------", "|##||##", "|--||--", "|######", "|--##--", "|######"},
              {"|      ", "|## |##", " -- |  ", " ######", "   ##  ", " ######"}),
        block({"|------", "|######", "|--####", "|#|####", "|#|----", "|######"},
              {"|      ", "|######", "   ####", " #|####", " #|  --", " ######"}),
        block({"|------", "|#|##|#", "|#|--|#", "|--##--", "|#|--|#", "|#|##|#"},
              {"|    --", "|# ##|#", " #   |#", "  ###  ", " #   |#", " # ##|#"}),
        block({"|------", "|#----#", "|##||##", "|#||||#", "|#|##|#", "|#----#"},
              {"|--    ", "|#  --#", " ##  ##", " #|   #", " #|## #", " #--  #"}),
        block({"|------", "|#|##|#", "|#|--|#", "|--##--", "|#----#", "|######"},
              {" --    ", " # ## #", " # -- #", "   ##--", "|#    #", "|######"}),
        block({"|------", "|#|##|#", "|#|--|#", "|------", "|#|##|#", "|#|--|#"},
              {"|  --  ", "|# ## #", " # --|#", "     | ", " # ## #", " # -- #"}),
    };
    // The first two templates here are six cells wide and the third is seven. The narrow ones
    // leave an empty seventh column, which joinRow later removes.
    blocksV = {
        block({"|----|", "|####|", "----##", "|##|##", "|##|##", "----##"}),
        block({"|----|", "|####|", "------", "#|##|#", "#|##|#", "#----#"}),
        block({"#|#----", "||#|#|#", "|--|#|#", "--#--|#", "#|###|#", "#|----#"}),
    };
    blocksV2 = {
        block({"|------", "|##|##|", "|##|##|", "|--|--|", "|##|##|", "|------"}),
        block({"#--|#|#", "###|#|#", "|##|--|", "|--|##|", "#|##|--", "#|--|##"}),
        block({"--##--#", "#----##", "#|##--#", "#|##|--", "#|--|#|", "#|####|"}),
    };
    blocksV3 = {
        block({"##|####", "--|###|", "|#|#--|", "|#|--#|", "----|#|", "####|--"}),
        block({"|------", "|###|#|", "|#--|#|", "|--|--|", "|##|##|", "|------"}),
    };
    blocksV4 = {
        block({"##|--##", "##|#|--", "#|--|#|", "#|#--#|", "--|#--|", "##|--#|"}),
    };

    // Copies the pointers, not the templates: a template found in several sets is one object with
    // one number, and changing its rows changes it in all of them.
    auto concat = [](std::initializer_list<const LevelBlockList*> sets) {
        LevelBlockList out;
        for (const auto* s : sets) out.insert(out.end(), s->begin(), s->end());
        return out;
    };
    // The order within each set matters, because a draw gives a position in it. The first entry
    // holds 4 templates, the second 11 and the last all 22 of the older layout.
    blocks = {
        concat({&blocks1}),
        concat({&blocks1, &blocks2}),
        concat({&blocks2}),
        concat({&blocks2, &blocks3}),
        concat({&blocks3}),
        concat({&blocks3, &blocks4}),
        concat({&blocks4}),
        concat({&blocks3, &blocks4}),
        concat({&blocks2, &blocks3, &blocks4}),
        concat({&blocks1, &blocks2, &blocks3, &blocks4}),
    };
}

// Joins the sets in the order loadBlocks fills them, 3 + 3 + 2 + 1 templates, so the numbers rise
// by one along the list. The list shares its templates with the catalogue.
LevelBlockList Levels::layoutTemplates() const {
    LevelBlockList out;
    for (const auto* s : {&blocksV, &blocksV2, &blocksV3, &blocksV4}) {
        out.insert(out.end(), s->begin(), s->end());
    }
    return out;
}

double Levels::currentRandSeed() {
    return MyPlayer::getInstance()->randSeed();
}

// The pair goes in as row, then column. Swapping them could change the template drawn at any place
// off the diagonal, and with it existing boards.
int Levels::drawBlockIndex(int bx, int by, double randSeed, double multiplier, size_t count) {
    // The three seeds whose random() reaches 1 draw the last template.
    return Random::index(Random::seedFromPair(by, bx, randSeed) * multiplier,
                         static_cast<int32_t>(count));
}

namespace {
// A level's size and template list come from the level data; a board of no
// blocks, or drawn from no template, cannot be made.
void checkLayoutRequest(const LevelBlockList& list, int sizeX, int sizeY) {
    if (sizeX < 1 || sizeY < 1) {
        throw std::invalid_argument("Cannot generate level, its size " + std::to_string(sizeX) +
                                    " by " + std::to_string(sizeY) +
                                    " is not at least 1 by 1 blocks");
    }
    if (list.empty()) throw std::invalid_argument("Cannot generate level, the blocklist is empty");
}

// Marked as not returning, so the lookups can index straight after their check.
[[noreturn]] void outOfBounds(const char* what, int requested, size_t maximum) {
    throw std::out_of_range(std::string(what) + " index out of bounds, requested " +
                            std::to_string(requested) + ", but the maximum is " +
                            std::to_string(maximum));
}
}  // namespace

// The world comes from the player, so the same group index can name another group once the
// selected world changes. The reference stays valid only as long as the catalogue keeps that
// group.
const MapGroup& Levels::groupAt(int groupIndex) const {
    const int w = MyPlayer::getInstance()->selectedWorld();
    if (w < 0 || static_cast<size_t>(w) >= worlds.size()) outOfBounds("World", w, worlds.size());
    const auto& groups = worlds[static_cast<size_t>(w)]->groups;
    if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= groups.size()) {
        outOfBounds("Level group", groupIndex, groups.size());
    }
    return *groups[static_cast<size_t>(groupIndex)];
}

std::shared_ptr<MapLevel> Levels::getLevel(int groupIndex, int levelIndex) const {
    const auto& levels = groupAt(groupIndex).levels;
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) {
        outOfBounds("Level", levelIndex, levels.size());
    }
    return levels[static_cast<size_t>(levelIndex)];
}

std::shared_ptr<MapElement> Levels::getElement(int groupIndex, int elementIndex) const {
    // Elements are a list of their own beside the group's levels, so an element index cannot stand
    // in for a level index.
    const auto& elements = groupAt(groupIndex).mapElements;
    if (elementIndex < 0 || static_cast<size_t>(elementIndex) >= elements.size()) {
        outOfBounds("Level", elementIndex, elements.size());
    }
    return elements[static_cast<size_t>(elementIndex)];
}

// Looks in the element's own group first, then at the start of the next one. Only the group index
// is checked by a throw; an element index of -1 gives the group's first element, and one past the
// end moves on to the next group.
std::shared_ptr<MapElement> Levels::getNextMapElementFrom(int groupIndex, int elementIndex) const {
    const MapGroup& group = groupAt(groupIndex);
    if (static_cast<size_t>(elementIndex + 1) < group.mapElements.size()) {
        return group.mapElements[static_cast<size_t>(elementIndex + 1)];
    }
    auto world = group.world();
    if (world && static_cast<size_t>(groupIndex + 1) < world->groups.size()) {
        const auto& next = world->groups[static_cast<size_t>(groupIndex + 1)]->mapElements;
        // An empty next group gives null; the groups after it are not tried.
        return next.empty() ? nullptr : next.front();
    }
    return nullptr;
}

// Copies one template's layout rows into its 7 by 6 place in the grid; the gap rows are not read.
// A negative position is ignored, and cells beyond the grid are cut off. Flipping only reverses
// the reading order, since '-' and '|' look the same when mirrored.
void Levels::generateLayer_fillBlock(CellGrid& cells, int blockX, int blockY,
                                     const LevelBlock& block, bool flipX, bool flipY) {
    if (blockX < 0 || blockY < 0) return;
    for (int r = 0; r < BLOCK_HEIGHT; ++r) {
        const size_t gridRow = static_cast<size_t>(BLOCK_HEIGHT) * static_cast<size_t>(blockY) +
                               static_cast<size_t>(r);
        if (gridRow >= cells.size()) return;
        const size_t templateRow = static_cast<size_t>(flipY ? BLOCK_HEIGHT - 1 - r : r);
        static const std::string NO_ROW;
        // A row the template lacks reads as empty, so its cells become 0 and vanish when joined.
        // generateLayer differs here: it leaves such cells as they were.
        const std::string& row = templateRow < block.map.size() ? block.map[templateRow] : NO_ROW;
        auto& out = cells[gridRow];
        for (int c = 0; c < BLOCK_WIDTH; ++c) {
            const size_t gridCol = static_cast<size_t>(BLOCK_WIDTH) * static_cast<size_t>(blockX) +
                                   static_cast<size_t>(c);
            if (gridCol >= out.size()) break;
            // Flipped, the first grid column reads template column 6 and the last reads 0. For the
            // six-wide row "----##" the plain block gives "----##" and an empty cell, the flipped
            // one an empty cell and "##----"; joined, they meet as "----####----".
            size_t col = static_cast<size_t>(flipX ? BLOCK_WIDTH - 1 - c : c);
            // Six-wide templates read an empty cell in their seventh column.
            out[gridCol] = col < row.size() ? row[col] : 0;
        }
    }
}

LevelLayout Levels::generateLayer2(const LevelBlockList& list, int sizeX, int sizeY,
                                   double multiplier, bool reuse) const {
    // The player's seed is read once here, so all blocks of a layout draw from the same one.
    return generateLayer2(list, sizeX, sizeY, multiplier, reuse, currentRandSeed());
}

LevelLayout Levels::generateLayer2(const LevelBlockList& list, int sizeX, int sizeY,
                                   double multiplier, bool reuse, double randSeed) const {
    // Must come before the grid is made: a negative size cast to size_t would become a huge row
    // count.
    checkLayoutRequest(list, sizeX, sizeY);
    // One row and one column more than the blocks need. No block reaches them, so they stay '#'
    // and close the layout at the bottom and right: 2 by 2 blocks give 13 rows of 15 cells.
    CellGrid cells(
        static_cast<size_t>(BLOCK_HEIGHT) * static_cast<size_t>(sizeY) + 1,
        std::vector<char>(static_cast<size_t>(BLOCK_WIDTH) * static_cast<size_t>(sizeX) + 1, '#'));

    const LevelBlock* first = nullptr;
    auto place = [&](int bx, int by, const LevelBlockList& from, bool flipX, bool flipY) {
        const LevelBlock* chosen;
        // With reuse, the template drawn for the first place serves all later ones, whatever set
        // they pass in.
        if (reuse && first) {
            chosen = first;
        } else {
            chosen =
                from[static_cast<size_t>(drawBlockIndex(bx, by, randSeed, multiplier, from.size()))]
                    .get();
            if (!first) first = chosen;
        }
        generateLayer_fillBlock(cells, bx, by, *chosen, flipX, flipY);
    };

    // The top left block must come first, as it settles the template for reuse. The neighbours are
    // flipped toward it, so that with reuse the four blocks mirror each other across both centre
    // lines.
    place(0, 0, list, false, false);
    if (sizeX >= 2) place(1, 0, list, true, false);
    if (sizeY >= 2) place(0, 1, list, false, true);
    // The centre of a 2 by 2 (or larger) board always comes from the first set.
    if (sizeX >= 2 && sizeY >= 2) place(1, 1, blocksV, true, true);
    // The third block is placed only along the top row and the left column, and only for a size of
    // exactly 3. Other places keep their '#'.
    if (sizeX == 3) place(2, 0, list, false, false);
    if (sizeY == 3) place(0, 2, list, false, false);

    LevelLayout result;
    result.level.reserve(cells.size());
    for (const auto& row : cells) result.level.push_back(joinRow(row));
    // The mirrored layout has no gap rows of its own, so both lists are the same here.
    result.holes = result.level;
    logRows("Generated this amazing level (v2):", result.level);
    return result;
}

LevelLayout Levels::generateLayer(const LevelBlockList& list, int sizeX, int sizeY,
                                  double multiplier, int blockWidth, int blockHeight,
                                  const std::vector<int>* fixed) const {
    return generateLayer(list, sizeX, sizeY, multiplier, blockWidth, blockHeight, fixed,
                         currentRandSeed());
}

// Fills two grids side by side, one from the templates' layout rows and one from their gap rows,
// so each cell has its gap at the same position. The border is written first and the blocks after
// it.
LevelLayout Levels::generateLayer(const LevelBlockList& list, int sizeX, int sizeY,
                                  double multiplier, int blockWidth, int blockHeight,
                                  const std::vector<int>* fixed, double randSeed) const {
    checkLayoutRequest(list, sizeX, sizeY);
    if (blockWidth < 1 || blockHeight < 1) {
        throw std::invalid_argument("Cannot generate level, its blocks are " +
                                    std::to_string(blockWidth) + " by " +
                                    std::to_string(blockHeight) + " cells");
    }
    // The fixed list is read row by row, so it needs an entry for each block: at 2 by 2, the block
    // at (1, 1) reads entry 3. Entries beyond that are not used.
    if (fixed && fixed->size() < static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY)) {
        throw std::runtime_error(
            "Cannot generate level, the blocklist is not large enough for the level dimensions "
            "specified");
    }
    // The extra row and column hold the border.
    const size_t rows = static_cast<size_t>(blockHeight) * static_cast<size_t>(sizeY) + 1;
    const size_t cols = static_cast<size_t>(BLOCK_WIDTH) * static_cast<size_t>(sizeX) + 1;
    CellGrid layout(rows, std::vector<char>(cols, '#'));
    CellGrid gaps(rows, std::vector<char>(cols, '#'));
    // The right border is a column of vertical tiles, two rows each. In the gap grid every other
    // tile is open: rows 0 and 1 are ' ', rows 2 and 3 are '|'. The last row is left out because
    // the bottom border fills it, corner included.
    for (size_t r = 0; r + 1 < rows; ++r) {
        layout[r][cols - 1] = '|';
        gaps[r][cols - 1] = (r / 2) % 2 == 0 ? ' ' : '|';
    }
    // The bottom border works the same way with horizontal tiles of two columns: columns 0 and 1
    // are open in the gap grid, 2 and 3 hold '-'.
    for (size_t c = 0; c < cols; ++c) {
        layout[rows - 1][c] = '-';
        gaps[rows - 1][c] = (c / 2) % 2 == 0 ? ' ' : '-';
    }

    for (int by = 0; by < sizeY; ++by) {
        for (int bx = 0; bx < sizeX; ++bx) {
            size_t index = fixed
                               ? static_cast<size_t>((*fixed)[static_cast<size_t>(by * sizeX + bx)])
                               : static_cast<size_t>(
                                     drawBlockIndex(bx, by, randSeed, multiplier, list.size()));
            // The at() guards the fixed indexes: one past the list throws std::out_of_range, and
            // so does a negative one, which the cast has made huge.
            const LevelBlock& b = *list.at(index);
            for (int r = 0; r < blockHeight; ++r) {
                for (int c = 0; c < blockWidth; ++c) {
                    size_t gr = static_cast<size_t>(blockHeight * by + r);
                    size_t gc = static_cast<size_t>(blockWidth * bx + c);
                    // Needed when blockWidth is above BLOCK_WIDTH, from which the column count is
                    // taken; such cells could lie outside the grid.
                    if (gr >= rows || gc >= cols) continue;
                    // A template row reads an empty cell past its end, as the
                    // seventh column of a six-wide template does; rows past
                    // the template's last leave the grid as it is.
                    const auto row = static_cast<size_t>(r);
                    const auto col = static_cast<size_t>(c);
                    // The row must exist in both lists, or neither grid is written, which keeps
                    // the two in step.
                    if (row >= b.map.size() || row >= b.mapHoles.size()) continue;
                    // A template's layout row and gap row should be equally long. Empty cells are
                    // dropped from each grid separately, so a difference would shift the rest of
                    // one row against the other.
                    layout[gr][gc] = col < b.map[row].size() ? b.map[row][col] : 0;
                    gaps[gr][gc] = col < b.mapHoles[row].size() ? b.mapHoles[row][col] : 0;
                }
            }
        }
    }

    LevelLayout result;
    for (const auto& row : layout) result.level.push_back(joinRow(row));
    for (const auto& row : gaps) result.holes.push_back(joinRow(row));
    logRows("Generated this amazing level:", result.holes);
    return result;
}

// Compares two block grids by template number, not by rows, so a clone matches its original while
// two templates with equal rows do not. Two empty grids match. The entries must not be null.
bool Levels::genLevelMatches(const std::vector<LevelBlockList>& a,
                             const std::vector<LevelBlockList>& b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    if (a[0].size() != b[0].size()) return false;
    // The first row sets the width for all: a shorter row further down means no match, and cells
    // beyond that width are not compared.
    const size_t width = a[0].size();
    for (size_t r = 0; r < a.size(); ++r) {
        for (size_t c = 0; c < width; ++c) {
            if (c >= a[r].size() || c >= b[r].size()) return false;
            if (a[r][c]->index != b[r][c]->index) return false;
        }
    }
    return true;
}

}  // namespace zu

/*
 * Builds the layout templates, gives each constructed one the next number of a shared counter, and
 * copies or shifts the two row lists in step, so that a layout cell and its gap cell keep the same
 * position.
 */
#include "model/domino/level/LevelBlock.h"

namespace zu {

int LevelBlock::nextIndex_ = 0;

LevelBlock::LevelBlock(int type, int size, int level)
    : type(type), size(size), level(level), index(nextIndex_++) {}

LevelBlock::LevelBlock(int type, int size, int level, std::vector<std::string> map,
                       std::vector<std::string> mapHoles)
    : LevelBlock(type, size, level) {
    // The parameter hides the member of the same name, so the member needs this->.
    this->map = std::move(map);
    this->mapHoles = std::move(mapHoles);
}

std::shared_ptr<LevelBlock> LevelBlock::clone() const {
    // The clone still draws a number from the counter, then carries the original's.
    auto copy = std::make_shared<LevelBlock>(type, size, level);
    copy->index = index;
    copy->map = map;
    copy->mapHoles = mapHoles;
    return copy;
}

namespace {
void rotateRows(std::vector<std::string>& rows) {
    for (auto& row : rows) {
        if (row.empty()) continue;
        // Everything shifts left by one and the first character goes last: "|------" becomes
        // "------|".
        row = row.substr(1) + row[0];
    }
}
void rotateList(std::vector<std::string>& rows) {
    if (rows.empty()) return;
    std::string first = rows.front();
    rows.erase(rows.begin());
    rows.push_back(first);
}
}  // namespace

void LevelBlock::flipH() {
    rotateRows(map);
    rotateRows(mapHoles);
}

void LevelBlock::flipV() {
    rotateList(map);
    rotateList(mapHoles);
}

}  // namespace zu

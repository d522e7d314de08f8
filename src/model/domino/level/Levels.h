#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/core/Value.h"
#include "base/message/GameModel.h"
#include "model/database/GameData.h"
#include "model/domino/level/LevelBlock.h"

namespace zu {
class MapWorld;
class MapGroup;
class MapElement;
class MapLevel;
}  // namespace zu

namespace zu {

// The rows of a generated layout: "level" are the cell characters that the
// layer pairs into tiles, "holes" the gap rows, top row first.
struct LevelLayout {
    std::vector<std::string> level;
    std::vector<std::string> holes;
};

// The level catalogue. This part holds the layout templates and the two
// layout generators; every board layer of a level is drawn on their result.
class Levels : public GameModel {
  public:
    static constexpr const char* TABLE = "levels";
    static constexpr int LEVELS_PER_GROUP = 5;
    static constexpr int GROUPS_PER_WORLD = 10;
    static constexpr int WORLDS = 2;

    // The name of a data object of the app's data set: "levels" gives
    // "levels_base" for the data set "base".
    static std::string dataObjectName(const std::string& kind);

    static std::shared_ptr<Levels> getInstance();
    // Forgets the one catalogue (tests start from here, after a fresh database).
    static void resetInstance();
    Levels();
    ~Levels() override = default;

    // Builds the worlds from the level data file of the scene store that
    // started loading last; the overload takes the data object itself.
    // Throws std::invalid_argument, naming what is wrong, for a broken file.
    void load(const Value& balance);
    void load(const Value& balance, const Value& levelData);

    std::shared_ptr<MapLevel> getCurrentLevel() const;
    std::shared_ptr<MapElement> getCurrentElement() const;
    // The next element after the player's highest one becomes unlocked and
    // current; false after the last.
    bool nextLevel();

    // The current group, level and element of the player's world.
    int mapGroupIndex() const;
    void setMapGroupIndex(int value);
    int levelIndex() const;
    void setLevelIndex(int value);
    int elementIndex() const;
    void setElementIndex(int value);
    int levelWorldIndex() const;
    std::string levelType() const;
    void setLevelType(const std::string& value);
    std::string levelMode() const;
    void setLevelMode(const std::string& value);
    void testDatabase();

    void onDataMessage(GameEvent& event) override;

    // Occurrences of the needle in the text, overlapping ones included.
    static unsigned count(const std::string& needle, const std::string& text);
    static int addArray(const std::vector<double>& numbers);

    const Value& levelData() const { return levelData_; }
    const Value& balance() const { return balance_; }

    std::string className() const override { return "Levels"; }

    void loadBlocks();

    // Mirrored layout over a grid of blocks; the template of each block is
    // drawn from the player's seed. The seeded overload takes the seed as given.
    LevelLayout generateLayer2(const LevelBlockList& list, int sizeX, int sizeY, double multiplier,
                               bool reuse = false) const;
    LevelLayout generateLayer2(const LevelBlockList& list, int sizeX, int sizeY, double multiplier,
                               bool reuse, double randSeed) const;

    // The older layout: unmirrored blocks and a border. `fixed` names the
    // template of each block position instead of the draw.
    LevelLayout generateLayer(const LevelBlockList& list, int sizeX, int sizeY, double multiplier,
                              int blockWidth = 7, int blockHeight = 6,
                              const std::vector<int>* fixed = nullptr) const;
    LevelLayout generateLayer(const LevelBlockList& list, int sizeX, int sizeY, double multiplier,
                              int blockWidth, int blockHeight, const std::vector<int>* fixed,
                              double randSeed) const;

    // A cell grid of the layout generator: one character per cell, 0 for the
    // empty cell that a six-wide template leaves.
    using CellGrid = std::vector<std::vector<char>>;
    static void generateLayer_fillBlock(CellGrid& cells, int blockX, int blockY,
                                        const LevelBlock& block, bool flipX = false,
                                        bool flipY = false);

    static bool genLevelMatches(const std::vector<LevelBlockList>& a,
                                const std::vector<LevelBlockList>& b);

    // The index that the block at (bx, by) draws from a list of `count`.
    static int drawBlockIndex(int bx, int by, double randSeed, double multiplier, size_t count);

    // The nine mirrored-layout templates in their numbered order.
    LevelBlockList layoutTemplates() const;

    // Records of the player's selected world; the lookups throw for an index
    // outside the catalogue.
    std::shared_ptr<MapLevel> getLevel(int groupIndex, int levelIndex) const;
    std::shared_ptr<MapElement> getElement(int groupIndex, int elementIndex) const;
    // The element after (group, element) in the player's world, or null after the last.
    std::shared_ptr<MapElement> getNextMapElementFrom(int groupIndex, int elementIndex) const;

    std::vector<std::shared_ptr<MapWorld>> worlds;
    // The furthest group unlocked so far.
    std::shared_ptr<MapGroup> maxGroup;

    LevelBlockList blocks1, blocks2, blocks3, blocks4;
    LevelBlockList blocksV, blocksV2, blocksV3, blocksV4;
    // Template sets of the older layout, by group position within a world.
    std::vector<LevelBlockList> blocks;

    static constexpr int BLOCK_WIDTH = 7;
    static constexpr int BLOCK_HEIGHT = 6;

  protected:
    static double currentRandSeed();
    int indexOf(const char* key) const;
    void setIndexOf(const char* key, int value);
    void buildWorld(const Value& levelData, int worldId);
    void setupLevelsCoords();
    void connectTable();

    GameDataPtr table_;
    Value balance_;
    Value levelData_;
    const MapGroup& groupAt(int groupIndex) const;
};

}  // namespace zu

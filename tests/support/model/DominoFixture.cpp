/*
 * Builds small worlds, levels and boards by hand, so a test can examine the model without
 * generating a level. SetUp() prepares storage, singletons and the item registry, and TearDown()
 * takes them down again. The builders follow on from each other: makeGame() calls makeLevel(),
 * makeLayer() fills a layer for that game, and takeAway() opens holes in it. Faces meant for the
 * stored solution must be set before takeAway(), which clones the tiles as they are at that
 * moment.
 */
#include "support/model/DominoFixture.h"

#include <unistd.h>

#include "model/database/GameDatabase.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/domino/DominoItem_Bomb.h"
#include "model/domino/DominoItem_Coins.h"
#include "model/domino/DominoItem_Hint.h"
#include "model/domino/DominoItem_Key.h"
#include "model/domino/DominoItem_Life.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/PiecesGroup.h"
#include "base/core/Storage.h"

namespace zu::test {

namespace {
void resetRegistries() {
    ItemsDatabase::resetInstance();
    MyPlayer::resetInstance();
}

void fillItems() {
    auto items = ItemsDatabase::getInstance();
    items->itemsDB = rec();
    for (int world = 0; world < 3; ++world) {
        items->load(world);
        // Fetched only after load() has run for this world; the five prototypes are then written
        // into the same record.
        const auto& entry = items->itemsDB->get(ItemsDatabase::worldKey(world)).asRecord();
        auto put = [&](int id, std::shared_ptr<GameItem> item) {
            entry->set(ItemsDatabase::itemKey(id), item);
        };
        put(ItemsDatabase::ITEM_LIFE, std::make_shared<DominoItem_Life>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_COINS, std::make_shared<DominoItem_Coins>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_HINT, std::make_shared<DominoItem_Hint>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_KEY, std::make_shared<DominoItem_Key>(0, DominoItem::ATLAS));
        put(ItemsDatabase::ITEM_BOMB,
            std::make_shared<DominoItem_Bomb>(0, DominoItem::ATLAS, "life"));
    }
}
}  // namespace

void DominoFixture::SetUp() {
    // Test "Foo" in process 41 gets zu_domino_41_Foo, which keeps test programs running side by
    // side apart. A name can come up again, so the directory is emptied before use.
    dir_ = std::filesystem::temp_directory_path() /
           ("zu_domino_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    Storage::setDirectory(dir_.string());
    GameDatabase::resetInstance();
    resetRegistries();
    fillItems();
}

void DominoFixture::TearDown() {
    worlds.clear();
    resetRegistries();
    GameDatabase::resetInstance();
    std::filesystem::remove_all(dir_);
}

void DominoFixture::setRandSeed(double seed) {
    // Written straight to the player's table, past the player object.
    GameDatabase::getInstance()->getData(GamePlayer::PLAYER_TABLE)->update("randSeed", seed);
}

void DominoFixture::setSelectedWorld(int world) {
    MyPlayer::getInstance()->setSelectedWorld(world);
}

std::shared_ptr<MapLevel> DominoFixture::makeLevel(int worldId, int groupId, int levelIndex) {
    auto world = MapWorld::create();
    world->id = worldId;
    // Only the level is returned, so the fixture holds its world until TearDown().
    worlds.push_back(world);
    MapGroup::resetId();
    std::shared_ptr<MapGroup> group;
    // Creates every group up to the wanted one: groupId 2 makes three and leaves the last in
    // `group`. That group alone receives levels below; the earlier ones stay empty.
    for (int g = 0; g <= groupId; ++g) {
        group = MapGroup::create(world);
        world->addGroup(group);
    }
    MapElement::resetId();
    std::shared_ptr<MapLevel> level;
    for (int i = 0; i <= levelIndex; ++i) {
        level = std::make_shared<MapLevel>(group, i);
        group->addLevel(level);
    }
    return level;
}

std::shared_ptr<DominoGame> DominoFixture::makeGame(int worldId, int groupId, int levelIndex) {
    auto game = DominoGame::create();
    game->currentLevel = makeLevel(worldId, groupId, levelIndex);
    return game;
}

std::shared_ptr<DominoLayer> DominoFixture::makeLayer(const std::shared_ptr<DominoGame>& game,
                                                      const std::vector<std::string>& rows,
                                                      int id) {
    auto layer = DominoLayer::create(game, id);
    layer->drawBoardFromStrings(rows);
    layer->getHolesFromStrings(rows);
    layer->generateHolesAndPieces();
    return layer;
}

void DominoFixture::takeAway(const std::shared_ptr<DominoLayer>& layer,
                             const std::vector<size_t>& indexes) {
    // A copy of the full list, because tiles are removed from the layer further down while the
    // indexes refer to the untouched board.
    const auto all = layer->pieces()->list;
    DominoLayer::SolutionTiles home;
    for (size_t i : indexes) {
        layer->missingPieces.push_back(all[i]);
        // Cloned before the connections are cut, so the solution keeps the tile as it lay on the
        // board.
        home.push_back(all[i]->clone());
    }
    layer->addSolution(home);
    for (const auto& tile : layer->missingPieces) {
        layer->pieces()->removePieceByID(tile->pieceId);
        tile->severeConnections();
    }
    // Comes last, since the clusters depend on which holes are empty by now.
    layer->remapMyClusters();
}

void DominoFixture::setFaces(const std::shared_ptr<DominoPiece>& tile, int left, int right) {
    tile->setLeftItem(0, left);
    tile->setRightItem(0, right);
    // The cells hold their own pointers to a half, so each is set to the tile's current one. After
    // faces 2 and 5, a "left" or "top" cell points to the 2 and the opposite cell to the 5.
    for (auto* cell : tile->boardConnections()) {
        cell->side = cell->sideName == "left" || cell->sideName == "top" ? tile->left : tile->right;
    }
}

}  // namespace zu::test

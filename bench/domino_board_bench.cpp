// The puzzle model's hot paths. BM_TenLayerBoards builds the boards of a
// ten-layer level as generation does (layout, pairing, faces, missing tiles,
// scaled regions, solution 0, cluster walk), without the hole plan and the
// bonuses. BM_JudgementSearch is the expensive end of a move's judgement: the
// cluster walk on hole copies and the bounded search over the tray.
// BM_JudgementAtItsLimit is the worst judgement a move can cost: a whole
// judgement whose search runs to its step limit and gives up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/core/Debug.h"
#include "base/core/Storage.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/MyPlayer.h"
#include "model/database/GameDatabase.h"
#include "model/domino/DominoGame.h"
#include "model/domino/DominoHole.h"
#include "model/domino/DominoLayer.h"
#include "model/domino/DominoPiece.h"
#include "model/domino/ItemsFiller.h"
#include "model/domino/PiecesGroup.h"
#include "model/domino/Solution.h"
#include "model/domino/level/Levels.h"
#include "model/domino/level/MapLevel.h"
#include "model/domino/map/MapGroup.h"
#include "model/domino/map/MapWorld.h"

using namespace zu;

namespace {

struct Setup {
    Setup() {
        auto dir = std::filesystem::temp_directory_path() /
                   ("zu_domino_bench_" + std::to_string(::getpid()));
        Storage::setDirectory(dir.string());
        Debug::logLevel = -1;
        Debug::setSink([](const std::string&) {});
        GameDatabase::resetInstance();
        MyPlayer::resetInstance();
        auto items = ItemsDatabase::getInstance();
        items->itemsDB = rec();
        items->load(0);
        items->load(1);
        world = MapWorld::create();
        world->id = 1;
        MapGroup::resetId();
        group = MapGroup::create(world);
        world->addGroup(group);
        MapElement::resetId();
        level = std::make_shared<MapLevel>(group, 0);
        group->addLevel(level);
    }
    std::shared_ptr<MapWorld> world;
    std::shared_ptr<MapGroup> group;
    std::shared_ptr<MapLevel> level;
};

Setup& setup() {
    static Setup s;
    return s;
}

// Takes every other tile of the layer away, as a hole plan of half coverage would.
void takeAway(DominoLayer& layer) {
    const auto all = layer.pieces()->list;
    for (size_t i = 0; i < all.size(); i += 2) layer.missingPieces.push_back(all[i]);
}

std::shared_ptr<DominoLayer> buildLayer(const std::shared_ptr<DominoGame>& game,
                                        const LevelLayout& layout, int a, ItemsFiller& filler) {
    const double seed = MyPlayer::getInstance()->randSeed() * (a + 1) * game->levelGlobalId();
    auto layer = DominoLayer::create(game, a);
    layer->drawBoardFromStrings(layout.level);
    layer->getHolesFromStrings(layout.holes);
    layer->generateHolesAndPieces();
    filler.fillLayerItems(layer, 0, 3, seed);
    takeAway(*layer);
    filler.transformItems(layer, 1, seed * 2);
    DominoLayer::SolutionTiles home;
    for (const auto& t : layer->missingPieces) home.push_back(t->clone());
    layer->addSolution(std::move(home));
    for (const auto& t : layer->missingPieces) {
        layer->pieces()->removePieceByID(t->pieceId);
        t->severeConnections();
    }
    layer->remapMyClusters();
    return layer;
}

void BM_TenLayerBoards(benchmark::State& state) {
    auto& s = setup();
    Levels levels;
    const LevelLayout layout = levels.generateLayer2(levels.layoutTemplates(), 1, 1, 55);
    for (auto _ : state) {
        auto game = DominoGame::create();
        game->currentLevel = s.level;
        ItemsFiller filler;
        for (int a = 0; a < 10; ++a) game->appendLayer(buildLayer(game, layout, a, filler));
        benchmark::DoNotOptimize(game->layers().size());
    }
}
BENCHMARK(BM_TenLayerBoards)->Unit(benchmark::kMillisecond);

void BM_JudgementSearch(benchmark::State& state) {
    auto& s = setup();
    Levels levels;
    const LevelLayout layout = levels.generateLayer2(levels.layoutTemplates(), 1, 1, 55);
    auto game = DominoGame::create();
    game->currentLevel = s.level;
    ItemsFiller filler;
    auto layer = buildLayer(game, layout, 3, filler);
    // The tray in the order the layer became active.
    auto tray = layer->missingPieces;
    int found = 0;
    for (auto _ : state) {
        HoleRemap remap = layer->remapHoleClusters(true);
        Solution search;
        SolutionResult r = search.findSolution(*layer, layer->imageXY(), tray, *remap.clusters);
        found += r.found;
    }
    state.counters["found"] = found > 0;
    state.counters["missing"] = static_cast<double>(tray.size());
}
BENCHMARK(BM_JudgementSearch)->Unit(benchmark::kMicrosecond);

// Seven lone holes: six want a left face 0, the last a right face 5. The
// (0, 5) tile is dropped into the first, so the search tries the orders of
// the six equal tiles until its limit.
void BM_JudgementAtItsLimit(benchmark::State& state) {
    auto& s = setup();
    std::string row;
    for (int i = 0; i < 7; ++i) row += "----#";
    auto faces = [](const std::shared_ptr<DominoPiece>& tile, int left, int right) {
        tile->setLeftItem(0, left);
        tile->setRightItem(0, right);
        for (auto* cell : tile->boardConnections())
            cell->side =
                cell->sideName == "left" || cell->sideName == "top" ? tile->left : tile->right;
    };
    int limited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = DominoGame::create();
        game->currentLevel = s.level;
        auto layer = DominoLayer::create(game, 0);
        layer->drawBoardFromStrings({row});
        layer->getHolesFromStrings({row});
        layer->generateHolesAndPieces();
        const auto tiles = layer->pieces()->list;
        for (size_t i = 0; i < 12; ++i) faces(tiles[i], 0, 0);
        faces(tiles[12], 0, 5);
        faces(tiles[13], 5, 5);
        DominoLayer::SolutionTiles home;
        for (size_t i : {1, 3, 5, 7, 9, 11, 12}) {
            layer->missingPieces.push_back(tiles[i]);
            home.push_back(tiles[i]->clone());
        }
        layer->addSolution(std::move(home));
        for (const auto& t : layer->missingPieces) {
            layer->pieces()->removePieceByID(t->pieceId);
            t->severeConnections();
        }
        layer->remapMyClusters();
        game->appendLayer(layer);
        game->nextLayer();
        game->state = DominoGame::STATE_PUZZLE;
        const auto wrong = tiles[12];
        const auto firstHole = layer->holes()[1];
        state.ResumeTiming();
        game->setSelectedPiece(wrong);
        game->selectedHole(firstHole, false);
        const bool good = layer->checkIfPiecePlacedCorrectly(wrong);
        limited += !good;
    }
    state.counters["bad"] = limited == static_cast<int>(state.iterations());
}
BENCHMARK(BM_JudgementAtItsLimit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

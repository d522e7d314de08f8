#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each layer and the layers it may include, itself among them.
const std::map<std::string, std::set<std::string>> MAY_USE = {
    {"base", {"base"}},
    {"services", {"services", "base"}},
    {"platform", {"platform", "base"}},
    {"model", {"model", "services", "base"}},
    {"view", {"view", "model", "platform", "services", "base"}},
    {"game", {"game", "view", "model", "platform", "services", "base"}},
};

// Inside the game layer the folders stand in the same kind of order: the
// root and its scene table on top, then each game, then the round frame
// that every game scene extends, then the hub's shared pieces (the menu
// scenes' base, the settings popup, the colours).
const std::set<std::string> GAMES = {"domino", "tower", "hiddenObject", "lumberjack", "elevator"};
const std::map<std::string, std::set<std::string>> GAME_MAY_USE = {
    {"app", {"app", "domino", "tower", "hiddenObject", "lumberjack", "elevator", "round", "hub"}},
    {"round", {"round", "hub"}},
    {"hub", {"hub"}},
};
// The shell's header is what it hands down to every screen (the stage's
// design size, the version gate); it includes nothing of the games.
const std::string SHELL_HEADER = "game/app/ZuGame.h";

// The layers that must build and test with no window: no SDL header and no
// display header may reach them, however many headers lie in between.
const std::set<std::string> HEADLESS = {"base", "services", "model"};

struct Include {
    std::string name;
    bool quoted;
};

std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, include)) found.push_back({m[2], m[1] == "\""});
    }
    return found;
}

// The layer of a path written from src/ ("model/domino/DominoGame.h" is
// "model"); a file directly in src/ (main.cpp) belongs to the game.
std::string layerOf(const std::string& fromSrc) {
    auto slash = fromSrc.find('/');
    if (slash == std::string::npos) return "game";
    return fromSrc.substr(0, slash);
}

bool isSdl(const std::string& name) {
    return name.rfind("SDL", 0) == 0 || name.find("/SDL") != std::string::npos;
}

// The chain of includes by which SDL or the platform layer reaches a file,
// or "" when none does.
std::string windowChain(const fs::path& src, const fs::path& file, std::set<fs::path>& seen) {
    if (!seen.insert(file).second) return "";
    for (const auto& inc : includesOf(file)) {
        if (isSdl(inc.name) || layerOf(inc.name) == "platform") return inc.name;
        if (inc.quoted && fs::exists(src / inc.name)) {
            std::string deeper = windowChain(src, src / inc.name, seen);
            if (!deeper.empty()) return inc.name + " -> " + deeper;
        }
    }
    return "";
}

// The folder of a game-layer path ("game/domino/X.h" is "domino"), or ""
// for a file directly in game/.
std::string gameFolderOf(const std::string& fromSrc) {
    if (layerOf(fromSrc) != "game") return "";
    auto first = fromSrc.find('/');
    auto second = fromSrc.find('/', first + 1);
    if (second == std::string::npos) return "";
    return fromSrc.substr(first + 1, second - first - 1);
}

bool gameFolderMayUse(const std::string& folder, const std::string& used) {
    if (GAMES.count(folder)) return used == folder || used == "round" || used == "hub";
    auto allowed = GAME_MAY_USE.find(folder);
    return allowed != GAME_MAY_USE.end() && allowed->second.count(used);
}

// Every break of the layering rule in the tree below src, one line each.
std::vector<std::string> layeringFaults(const fs::path& src) {
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = entry.path().lexically_relative(src).generic_string();
        const std::string layer = layerOf(rel);
        auto allowed = MAY_USE.find(layer);
        if (allowed == MAY_USE.end()) {
            faults.push_back(rel + ": lies in no layer's folder");
            continue;
        }
        for (const auto& inc : includesOf(entry.path())) {
            if (!inc.quoted) continue;
            if (inc.name.find('/') == std::string::npos) {
                faults.push_back(rel + ": includes \"" + inc.name + "\" not written from src/");
                continue;
            }
            const std::string used = layerOf(inc.name);
            if (MAY_USE.count(used) && !allowed->second.count(used))
                faults.push_back(rel + ": " + layer + " may not use " + inc.name);
            const std::string folder = gameFolderOf(rel), usedFolder = gameFolderOf(inc.name);
            if (!folder.empty() && !usedFolder.empty() && inc.name != SHELL_HEADER &&
                !gameFolderMayUse(folder, usedFolder))
                faults.push_back(rel + ": " + folder + " may not use " + inc.name);
            if (rel == SHELL_HEADER && used == "game")
                faults.push_back(rel + ": the shell's header may not use " + inc.name);
        }
        if (HEADLESS.count(layer)) {
            std::set<fs::path> seen;
            std::string chain = windowChain(src, entry.path(), seen);
            if (!chain.empty()) faults.push_back(rel + ": reaches the window through " + chain);
        }
    }
    return faults;
}

class PlantedTree : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("layering-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

}  // namespace

TEST(Layering, EveryIncludeOfTheSourceTreePointsDown) {
    const fs::path src = fs::path(ZU_SOURCE_DIR) / "src";
    for (const auto& layer : MAY_USE)
        EXPECT_TRUE(fs::is_directory(src / layer.first)) << layer.first;
    EXPECT_EQ(layeringFaults(src), std::vector<std::string>{});
}

TEST_F(PlantedTree, AnUpwardIncludeIsFound) {
    write("base/core/Value.h", "#include <vector>\n");
    write("model/domino/Game.h",
          "#include \"base/core/Value.h\"\n#include \"view/core/GameObject.h\"\n");
    write("view/core/GameObject.h", "#include \"model/domino/Game.h\"\n");
    write("game/Main.cpp", "#include \"view/core/GameObject.h\"\n");
    EXPECT_EQ(
        layeringFaults(root),
        std::vector<std::string>{"model/domino/Game.h: model may not use view/core/GameObject.h"});
}

TEST_F(PlantedTree, SdlReachingAModelThroughAnotherHeaderIsFound) {
    write("base/time/Clock.h", "#include <SDL2/SDL_timer.h>\n");
    write("model/core/Timeout.h", "#include \"base/time/Clock.h\"\n");
    write("platform/sdl/App.h", "#include <SDL.h>\n#include \"base/time/Clock.h\"\n");
    auto faults = layeringFaults(root);
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "base/time/Clock.h: reaches the window through SDL2/SDL_timer.h",
                          "model/core/Timeout.h: reaches the window through base/time/Clock.h -> "
                          "SDL2/SDL_timer.h",
                      }));
}

TEST_F(PlantedTree, AGameFolderReachingUpOrSidewaysIsFound) {
    write("game/app/MyGameSprite.cpp",
          "#include \"game/tower/TowerSceneObject.h\"\n#include \"game/app/ZuGame.h\"\n");
    write("game/app/ZuGame.h", "#include \"view/scene/GameSprite.h\"\n");
    write("game/tower/TowerSceneObject.h", "#include \"game/round/MiniGameSceneObject.h\"\n");
    write("game/lumberjack/LumberjackSceneObject.h",
          "#include \"game/tower/MiniGameSceneObject.h\"\n#include \"game/app/ZuGame.h\"\n");
    write("game/round/UIPopup_AddTime.cpp",
          "#include \"game/hub/UIPopup_Settings.h\"\n#include \"game/app/MyGameSprite.h\"\n");
    write("game/hub/HubColors.cpp", "#include \"game/round/UITopBar_Game.h\"\n");
    auto faults = layeringFaults(root);
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "game/hub/HubColors.cpp: hub may not use game/round/UITopBar_Game.h",
                          "game/lumberjack/LumberjackSceneObject.h: lumberjack may not use "
                          "game/tower/MiniGameSceneObject.h",
                          "game/round/UIPopup_AddTime.cpp: round may not use "
                          "game/app/MyGameSprite.h",
                      }));
}

TEST_F(PlantedTree, AFileOutsideTheLayersOrARelativeIncludeIsFound) {
    write("engine/Old.h", "");
    write("services/net/Http.cpp", "#include \"Http.h\"\n");
    auto faults = layeringFaults(root);
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "engine/Old.h: lies in no layer's folder",
                          "services/net/Http.cpp: includes \"Http.h\" not written from src/",
                      }));
}

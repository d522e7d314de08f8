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

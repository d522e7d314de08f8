#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SRC = fs::path(ZU_SOURCE_DIR) / "src";

// The first include, direct or through the project's own headers, that
// drags SDL or the display layer into a file; "" when there is none.
std::string forbiddenInclude(const fs::path& file, std::set<fs::path>& seen) {
    if (!seen.insert(file).second) return "";
    std::ifstream in(file);
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string name = m[2];
        if (name.rfind("SDL", 0) == 0 || name.find("/SDL") != std::string::npos ||
            name.rfind("platform/display/", 0) == 0 || name.rfind("platform/render/", 0) == 0 ||
            name.rfind("platform/sdl/", 0) == 0)
            return file.lexically_relative(SRC).string() + " -> " + name;
        if (m[1] == "\"" && fs::exists(SRC / name)) {
            std::string deeper = forbiddenInclude(SRC / name, seen);
            if (!deeper.empty()) return file.lexically_relative(SRC).string() + " -> " + deeper;
        }
    }
    return "";
}

}  // namespace

TEST(Layering, UtilsAndTheEngineCoreStayFreeOfSdlAndTheDisplay) {
    int files = 0;
    for (const char* dir : {"utils", "engine/core"}) {
        for (const auto& entry : fs::recursive_directory_iterator(SRC / dir)) {
            auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            std::set<fs::path> seen;
            EXPECT_EQ(forbiddenInclude(entry.path(), seen), "");
        }
    }
    EXPECT_GT(files, 0);
}

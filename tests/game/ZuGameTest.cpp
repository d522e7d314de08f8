#include <gtest/gtest.h>

#include "ZuGame.h"

using namespace zu;

TEST(ZuGame, StageSizingFollowsTheScreenShape) {
    struct Case {
        double w, h;
        double stageH, vx, vy, vw, vh;
        int gameH;
    } cases[] = {
        {1080, 1920, 1200.0 * 1920 / 1080, 0, 0, 1080, 1920, 2133},
        {1536, 2048, 1600, 0, 0, 1536, 2048, 1600},
        {1600, 1600, 1600, 200, 0, 1200, 1600, 1600},
        {600, 800, 1600, 0, 0, 600, 800, 1600},
    };
    for (const auto& c : cases) {
        auto l = ZuGame::sizeStage(c.w, c.h);
        EXPECT_EQ(l.stageWidth, 1200);
        EXPECT_DOUBLE_EQ(l.stageHeight, c.stageH) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(l.viewportX, c.vx);
        EXPECT_DOUBLE_EQ(l.viewportY, c.vy);
        EXPECT_DOUBLE_EQ(l.viewportWidth, c.vw);
        EXPECT_DOUBLE_EQ(l.viewportHeight, c.vh);
        EXPECT_EQ(l.gameH, c.gameH);
    }
}

TEST(ZuGame, VersionComparisonComparesOnlyTheLocalParts) {
    struct Case {
        const char* local;
        const char* remote;
        int result;
    } cases[] = {
        {"1.34", "1.34", 0},   {"1.34", "1.35", 2}, {"1.34", "2.0", 2},
        {"1.34", "1.33", 1},   {"1.34", "1.4", 1},  {"1.34", "1.34.1", 0},
        {"1.34", "abc", 1},    {"1.34", "1.x", 1},  {"1.34", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZuGame::compareVersions(c.local, c.remote), c.result) << c.local << " vs " << c.remote;
}

TEST(ZuGame, UncaughtErrorStackIsCutIntoPiecesOf100) {
    struct Case {
        size_t length;
        std::vector<size_t> pieces;
    } cases[] = {{250, {100, 100, 50}}, {200, {100, 100}}, {0, {}}, {1, {1}}};
    for (const auto& c : cases) {
        auto p = ZuGame::uncaughtErrorParams("boom", std::string(c.length, 's'));
        EXPECT_EQ(p->get("message").asString(), "boom");
        EXPECT_EQ(p->size(), 1 + c.pieces.size()) << c.length;
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(p->get("stackTrace_" + std::to_string(i)).asString().size(), c.pieces[i]);
    }
}

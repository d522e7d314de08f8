// A monkey soak of every scene of the root's table: seeded random fingers
// on the real root over offline services and the built asset tree, for
// SOAK_FRAMES frames a scene, in the sanitizer build too. The stage is a
// headless application's, and every RENDER_EVERY-th frame (one a second)
// is drawn with its software renderer: a drawn frame costs some thirty
// times a frame that is not, and the drawing code is soaked all the same.
//
// A failure names the scene, its seed and the frame; ZU_SOAK_SEED and
// ZU_SOAK_FRAMES in the environment replay another seed or a shorter run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/ValueJson.h"
#include "game/MiniGameRound.h"
#include "game/app/ZuGame.h"
#include "game/domino/DominoHoleObject.h"
#include "game/domino/DominoPieceObject.h"
#include "game/domino/MapLevelObject.h"
#include "game/hiddenObject/HOItemObject.h"
#include "game/hub/GameMenuSceneObject.h"
#include "support/base/LogCapture.h"
#include "support/view/StageMonkey.h"

namespace zu::test {
namespace {

constexpr int SOAK_FRAMES = 20000;
constexpr int RENDER_EVERY = 60;
// A scene asked for is on the stage within this many frames (10 s), and
// the root is never without a scene on the stage for longer.
constexpr int ARRIVAL_FRAMES = 600;
// Away from the scene under soak, the monkey wanders this long before the
// scene is asked for again, and rests this long before it is (a button's
// tap lands a little after the finger lifts, and would ask for another).
constexpr int WANDER_MIN = 60, WANDER_MAX = 300;
constexpr int REST_FRAMES = 30;

struct SoakCase {
    const char* scene;
    bool modes;  // practice and tournament, half of the frames each
    uint32_t seed;
};

const SoakCase CASES[] = {
    {"gameSelect", false, 1001},    {"dominoMenu", false, 1002},    {"dominoMap", true, 1003},
    {"dominoGame", true, 1004},     {"HOMenu", false, 1005},        {"HOGame", true, 1006},
    {"towerMenu", false, 1007},     {"towerGame", true, 1008},      {"lumberjackMenu", false, 1009},
    {"lumberjackGame", true, 1010}, {"elevatorScene", false, 1011},
};

// The errors the game logs on purpose while a monkey plays; anything else
// that reads as an error fails the soak.
const std::regex ALLOWED[] = {
    // The cloud copy of the save is refused until the player has signed in,
    // which a game's menu does; the local save has been written.
    std::regex("Couldn't save JSON to Firebase: Can't save to Firebase, user not authenticated"),
    // A verbose note: the map's worlds, groups and levels and the lives
    // timer, made again with each map, declare their saved fields again;
    // the first declaration stands.
    std::regex("Warning: Tried to override already existing storage def save for [A-Za-z]+$"),
    // A tile the monkey drops where the layer has no solution left is
    // judged by a search for one, which finds none, and sent back.
    std::regex("Solution not found: Used [0-9]+ recursions$"),
    // The level generator finds no room on a board layer for a cluster of
    // slots and makes the layer with the slots that fit.
    std::regex("\\[Hole generator\\] ERROR Can't find space for required hole cluster"),
};
// Words of the game's error lines, in lower case. A plain search: a
// regular expression on every line costs a tenth of a sanitizer run.
constexpr const char* ERROR_WORDS[] = {"error",     "cannot",  "can't",    "couldn't", "fail",
                                       "not found", "unknown", "uncaught", "invalid",  "warning"};

bool looksLikeAnError(std::string line) {
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return std::any_of(std::begin(ERROR_WORDS), std::end(ERROR_WORDS),
                       [&](const char* word) { return line.find(word) != std::string::npos; });
}

// The scene in a test's name and in messages.
void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << c.scene;
}

int envOr(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

class SceneSoak : public MiniGameRound, public ::testing::WithParamInterface<SoakCase> {
  protected:
    SceneSoak() : MiniGameRound(true, ZuGame::commonFolders(ZuGame::ETCVersion)) {}

    // The scene under soak, through the root's scene switch; a game scene
    // in the mode, with the variants its menu asks for.
    void enter(int mode) {
        const std::string key = GetParam().scene;
        if (GetParam().modes) MyPlayer::getInstance()->setSelectedWorld(mode);
        const bool game = key.find("Game") != std::string::npos;
        GameEvent load(
            GameEvent::LOAD_SCENE,
            rec({{"name", key}, {"assetVariants", game ? GameMenuSceneObject::GAME_VARIANTS : 0}}));
        root->dispatchEvent(load);
        askedAt_ = frame_;
        leaving_ = root->scene();
        arrived_ = false;
    }

    MonkeyAims aims() const {
        MonkeyAims found;
        auto scene = root->scene();
        if (!scene || !scene->stage()) return found;
        const Rectangle area{0, 0, stage()->stageWidth(), stage()->stageHeight()};
        for (const auto& queue : {scene->popupManager, scene->overlayManager}) {
            if (!queue) continue;
            for (int i = 0; i < queue->numChildren(); ++i) {
                auto* item = queue->getChildAt(i);
                if (!dynamic_cast<Popup*>(item) || !item->visible()) continue;
                auto buttons = aimsUnder(*item, area, listensForTouches);
                found.popup.insert(found.popup.end(), buttons.begin(), buttons.end());
            }
        }
        found.scene = aimsUnder(*scene, area, [](DisplayObject& o) {
            return listensForTouches(o) || dynamic_cast<DominoPieceObject*>(&o) ||
                   dynamic_cast<DominoHoleObject*>(&o) || dynamic_cast<MapLevelObject*>(&o) ||
                   dynamic_cast<HOItemObject*>(&o);
        });
        return found;
    }

    // The first line since the last look that reads as an error and is not
    // one of the allowed ones, or "".
    std::string newError() {
        const auto& lines = log.lines();
        for (; seenLines_ < lines.size(); ++seenLines_) {
            const std::string& line = lines[seenLines_];
            if (!looksLikeAnError(line)) continue;
            bool allowed = false;
            for (const auto& a : ALLOWED) allowed = allowed || std::regex_search(line, a);
            if (!allowed) return line;
        }
        return "";
    }

    // The save file, when there is one, parses as a JSON record.
    std::string saveProblem() const {
        std::ifstream in(storage() / GameDatabase::SAVE_FILE);
        if (!in) return "";
        std::stringstream text;
        text << in.rdbuf();
        try {
            if (!parseJson(text.str()).isRecord()) return "the save is not a record";
        } catch (const std::exception& e) {
            return std::string("the save does not parse: ") + e.what();
        }
        return "";
    }

    LogCapture log;
    int frame_ = 0;
    int askedAt_ = 0;
    bool arrived_ = false;
    // The scene on the stage when the scene under soak was asked for.
    std::weak_ptr<SceneObject> leaving_;
    size_t seenLines_ = 0;
};

TEST_P(SceneSoak, SurvivesTheMonkey) {
    const SoakCase& c = GetParam();
    const uint32_t seed = static_cast<uint32_t>(envOr("ZU_SOAK_SEED", static_cast<int>(c.seed)));
    const int frames = envOr("ZU_SOAK_FRAMES", SOAK_FRAMES);
    const std::string key = c.scene;
    StageMonkey monkey(fingers(), {0, 0, stage()->stageWidth(), stage()->stageHeight()}, seed,
                       [this] { return aims(); });
    std::mt19937 wander(seed);
    int mode = PRACTICE;
    int away = 0, wanderFor = 0, sceneless = 0, saves = 0;
    int framesInScene = 0, entries = 0;
    bool wantEntry = false;
    int rest = 0;
    bool wasHere = false;

    enter(mode);
    std::string failure;
    for (frame_ = 0; frame_ < frames && failure.empty(); ++frame_) {
        if (c.modes && mode == PRACTICE && frame_ >= frames / 2) {
            mode = TOURNAMENT;
            wantEntry = true;
        }
        rest = wantEntry && monkey.idle() ? rest + 1 : 0;
        if (rest > REST_FRAMES) {
            enter(mode);
            wantEntry = false;
            away = 0;
        }
        // The fingers rest while the scene asked for is on its way, so that
        // no tap on the scene fading out asks for another one over it.
        if (arrived_ && (!wantEntry || !monkey.idle())) monkey.frame();
        frame(frame_ % RENDER_EVERY == 0);

        const bool shown = root->scene() && root->scene()->stage();
        sceneless = shown ? 0 : sceneless + 1;
        const bool here = shown && root->sceneKey() == key &&
                          (!c.modes || MyPlayer::getInstance()->selectedWorld() == mode);
        if (here && !wasHere) ++entries;
        wasHere = here;
        // The game itself may ask for another scene over the one asked for
        // (the last request wins); the switch must still end.
        const bool switched = shown && root->scene() != leaving_.lock();
        arrived_ = arrived_ || here || switched;
        framesInScene += here;

        std::ostringstream where;
        where << "frame " << frame_ << ", gesture " << monkey.gestures() << " (" << monkey.current()
              << "), scene '" << root->sceneKey() << "': ";
        if (sceneless > ARRIVAL_FRAMES) {
            failure = where.str() + "no scene on the stage for 10 s";
        } else if (!arrived_ && frame_ - askedAt_ > ARRIVAL_FRAMES) {
            failure = where.str() + "no scene arrived in 10 s after a switch";
        } else if (std::string e = newError(); !e.empty()) {
            failure = where.str() + "logged " + e;
        } else if (int n = log.count("Saving database to JSON"); n != saves) {
            saves = n;
            if (std::string p = saveProblem(); !p.empty()) failure = where.str() + p;
        }
        if (!failure.empty()) break;

        // Off the scene, a little wander and then back.
        if (shown && arrived_ && !here) {
            if (away++ == 0)
                wanderFor = std::uniform_int_distribution<int>(WANDER_MIN, WANDER_MAX)(wander);
            if (away >= wanderFor) wantEntry = true;
        } else if (here) {
            away = 0;
        }
    }
    monkey.liftAll();
    EXPECT_EQ(failure, "") << "scene " << key << ", seed " << seed;
    // The scene had a good part of the run, not only the places it leads
    // to (a menu's buttons lead away often, and each way back is a switch).
    EXPECT_GT(framesInScene, frames / 8)
        << "scene " << key << ", seed " << seed << ", " << entries << " entries";
    RecordProperty("gestures", monkey.gestures());
    RecordProperty("entries", entries);
    RecordProperty("framesInScene", framesInScene);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneSoak, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                             return std::string(info.param.scene);
                         });

}  // namespace
}  // namespace zu::test

// The hidden-object search on screen, entered from its menu through the
// root's scene switch and played through the stage's own touch input: a
// bot that finds every item of the three rooms and reaches the result, the
// price of wrong taps wherever they land, and a find whose jump is cut
// short by leaving the scene.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "base/core/ValueJson.h"
#include "game/hiddenObject/HOSceneFixture.h"
#include "game/hub/UIPopup_Settings.h"
#include "game/round/ResultOverlay.h"
#include "game/round/UIPopup_AddTime.h"
#include "model/hiddenObject/HORoomLoader.h"
#include "platform/runtime/SoundManager.h"
#include "view/popups/UIPopup_Message.h"
#include "view/scene/SceneAssetStore.h"
#include "view/widgets/UISounds.h"

using namespace zu;
using namespace zu::test;

namespace {

class HOSceneObjectTest : public HOSceneFixture {
  protected:
    // Finds the six of the shown room, one every few frames as a quick
    // player would; the room then changes.
    void findRoom() {
        for (size_t k = 0; k < HOScene::LISTED_ITEMS; ++k) {
            ASSERT_TRUE(findNext()) << "item " << k << " of room " << scene->myModel()->roomId;
            run(0.3);
        }
        EXPECT_TRUE(scene->findItemObjects.empty());
    }
    // The room change: 2 s of waiting, the fade out and the fade in.
    void waitForNextRoom() {
        run(HOSceneObject::ROOM_CHANGE_DELAY + SceneObject::FADE_OUT_SECONDS +
            SceneObject::FADE_IN_SECONDS + 0.2);
    }
};

TEST_F(HOSceneObjectTest, ABotFindsEveryItemOfTheThreeRoomsByTouchAndReachesTheResult) {
    start();
    play(true);
    EXPECT_TRUE(log.contains(
        "Firebase log: 'level_start', params {\"type\":\"tournament\",\"game\":\"HOGame\"}"));
    const int pops = SoundManager::instance().playCount(UISounds::CLICK_POP);
    // The countdown holds the round.
    run(3.6);
    ASSERT_TRUE(scene->UI_TopBar->timer->model()->running());

    auto model = scene->myModel();
    std::vector<int32_t> rooms;
    for (int r = 0; r < ROOMS; ++r) {
        rooms.push_back(model->roomId);
        ASSERT_EQ(scene->slots.size(), HOScene::LISTED_ITEMS);
        // The slots show the six listed items, in the list's order.
        for (size_t k = 0; k < HOScene::LISTED_ITEMS; ++k)
            EXPECT_EQ(scene->findItemObjects[k]->item(), model->listedItems()[k]);
        findRoom();
        waitForNextRoom();
    }
    EXPECT_EQ(rooms, model->assetVariantIndexes) << "the rooms in their seeded order";
    EXPECT_EQ(std::set<int32_t>(rooms.begin(), rooms.end()), (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(collected(), ROOMS * static_cast<int>(HOScene::LISTED_ITEMS));
    EXPECT_DOUBLE_EQ(score(), ROOMS * HOScene::LISTED_ITEMS * HOScene::FIND_SCORE);
    EXPECT_EQ(model->totalMistakes, 0);
    EXPECT_EQ(model->roomId, rooms.front()) << "the first room again, with a new list";
    EXPECT_EQ(SoundManager::instance().playCount(UISounds::CLICK_POP) - pops, collected())
        << "each touch of a listed item clicks";

    // The time runs out; the bot declines more time.
    std::shared_ptr<UIPopup_AddTime> offer;
    for (int i = 0; i < 60 * 60 && !offer; ++i) {
        frame();
        offer = std::dynamic_pointer_cast<UIPopup_AddTime>(scene->popupManager->activePopup());
    }
    ASSERT_TRUE(offer) << "an extension is offered at time-up";
    run(1);
    auto deny = pointOn(*offer->denyButton());
    ASSERT_TRUE(deny);
    tapAt(*deny);
    std::shared_ptr<ResultOverlay> result;
    for (int i = 0; i < 600 && !result; ++i) {
        frame();
        result = std::dynamic_pointer_cast<ResultOverlay>(scene->overlayManager->activePopup());
    }
    ASSERT_TRUE(result) << "the result shows";
    EXPECT_EQ(MyPlayer::getInstance()->scores()->get(GAME).toNumber(), 1800);
    ASSERT_TRUE(Cheating::gameLogs);
    EXPECT_EQ(Cheating::gameLogs->get("totalMis").toNumber(), 0);
}

// Where the room, its items, the bottom bar and its slots are drawn, on a
// screen taller than the design so that what follows its height shows.
TEST_F(HOSceneObjectTest, ThePictureFillsTheStageAboveTheBottomBarAndEachSlotFitsItsItem) {
    const double W = 1200, H = 1800;
    stage()->setStageSize(W, H);
    start();
    play(false);
    const auto near = [](const Rectangle& a, const Rectangle& b) {
        const double e = 1e-6;
        return std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e &&
               std::abs(a.width - b.width) < e && std::abs(a.height - b.height) < e;
    };
    const auto text = [](const Rectangle& r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
               std::to_string(r.width) + " x " + std::to_string(r.height) + ")";
    };

    // The picture is squeezed into the area above the bar, out of its
    // proportions: 1200 x 1648 into 1200 x 1600.
    const Rectangle picture = scene->bg->img()->getBounds(stage().get());
    EXPECT_TRUE(near(picture, {0, 0, W, H - 200})) << text(picture);
    const double sx = W / scene->bg->img()->width(), sy = (H - 200) / scene->bg->img()->height();
    EXPECT_DOUBLE_EQ(scene->bg->scaleY(), 1600.0 / 1648);

    // Every item lies on its layer's corner in the squeezed room, unless the
    // top bar's controls moved it.
    const Rectangle bar = scene->UI_TopBar->getBounds(stage().get());
    int placed = 0;
    for (const auto& view : scene->itemObjects) {
        const HOItem& item = *view->item();
        const double w = view->img()->width(), h = view->img()->height();
        if (item.layerY() < bar.y + bar.height) continue;
        const Rectangle drawn = view->img()->getBounds(stage().get());
        EXPECT_TRUE(near(drawn, {item.layerX() * sx, item.layerY() * sy, w * sx, h * sy}))
            << item.itemId << " " << text(drawn);
        ++placed;
    }
    EXPECT_GT(placed, 6);

    const Rectangle bottom = scene->UI_Bottom->getBounds(stage().get());
    EXPECT_TRUE(near(bottom, {0, H - 200, W, 200})) << text(bottom);
    ASSERT_EQ(scene->slots.size(), HOScene::LISTED_ITEMS);
    for (size_t k = 0; k < scene->slots.size(); ++k) {
        auto& slot = *scene->slots[k];
        EXPECT_EQ(slot.parent(), scene->UI_Bottom.get());
        EXPECT_EQ(slot.x(), k * 200.0 + 10) << k;
        EXPECT_EQ(slot.y(), 10) << k;
        const Rectangle square = slot.getBounds(stage().get());
        EXPECT_TRUE(near(square, {k * 200.0 + 10, H - 190, 180, 180})) << k << " " << text(square);
        // The item, up or down to fit the square with its proportions kept,
        // in the middle of it.
        auto& view = *scene->findItemObjects[k];
        const Rectangle fitted = view.getBounds(&slot);
        EXPECT_DOUBLE_EQ(view.scaleX(), view.scaleY()) << k;
        EXPECT_NEAR(std::max(fitted.width, fitted.height), 180, 1e-6) << k << " " << text(fitted);
        EXPECT_NEAR(fitted.x + fitted.width / 2, 90, 1e-6) << k;
        EXPECT_NEAR(fitted.y + fitted.height / 2, 90, 1e-6) << k;
    }
}

// Where a finger lands in a room and whether that is a mistake.
TEST_F(HOSceneObjectTest, TapsOnAnythingButAListedItemAreMistakesExceptOnTheBottomBar) {
    start();
    play(false);
    auto model = scene->myModel();
    HOItemObjectPtr unlisted;
    for (const auto& view : scene->itemObjects)
        if (!model->isListed(view->item()->itemId)) unlisted = view;
    ASSERT_TRUE(unlisted) << "the shipped rooms hold more items than the list";
    const Rectangle bar = scene->UI_TopBar->getBounds(stage().get());

    struct Case {
        const char* where;
        std::function<Point()> point;
        int mistakes;
    };
    const std::vector<Case> cases = {
        {"the bare picture", [&] { return backgroundPoint(); }, 1},
        {"an item not listed", [&] { return *pictureIn(unlisted->getBounds(stage().get())); }, 1},
        {"the see-through top bar",
         [&] {
             return Point{bar.x + bar.width / 2, bar.y + 20};
         },
         1},
        {"the bottom bar",
         [&] {
             return Point{1195, stage()->stageHeight() - 5};
         },
         0},
        {"a slot",
         [&] {
             return Point{100, stage()->stageHeight() - 100};
         },
         0},
    };
    for (const Case& c : cases) {
        const int before = model->totalMistakes;
        const Point p = c.point();
        tapAt(p);
        run(0.3);
        EXPECT_EQ(model->totalMistakes - before, c.mistakes) << c.where;
    }

    // A found item stays in the room, unseen, and tapping it again is a
    // mistake; a tap that starts on a listed item and ends on the
    // background still finds it.
    auto first = roomView(scene->findItemObjects.front()->item()->itemId);
    tapAt(*pointOn(*first));
    EXPECT_DOUBLE_EQ(score(), HOScene::FIND_SCORE);
    run(2);
    EXPECT_DOUBLE_EQ(first->alpha(), 0);
    const int before = model->totalMistakes;
    tapAt(*pointOn(*first));
    EXPECT_EQ(model->totalMistakes, before + 1) << "a found item is part of the room";

    auto second = roomView(scene->findItemObjects.front()->item()->itemId);
    const Point onSecond = *pointOn(*second), away = backgroundPoint();
    fingers().press(onSecond.x, onSecond.y);
    frame();
    fingers().move(away.x, away.y);
    fingers().release(away.x, away.y);
    frame();
    EXPECT_DOUBLE_EQ(score(), 2 * HOScene::FIND_SCORE);
    EXPECT_EQ(model->totalMistakes, before + 1);
    EXPECT_EQ(scene->findItemObjects.size(), HOScene::LISTED_ITEMS - 2);
}

TEST_F(HOSceneObjectTest, WrongTapsCostPointsByTheScenesCountOnceFiveSinceTheLastFindAreSpent) {
    start();
    play(false);
    auto model = scene->myModel();
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(findNext());
        run(0.3);
    }
    ASSERT_DOUBLE_EQ(score(), 400);
    const Point wrong = backgroundPoint();
    // Slowly enough never to be tapping too fast.
    auto tapWrong = [&](int times) {
        for (int i = 0; i < times; ++i) {
            tapAt(wrong);
            run(0.25);
        }
    };
    tapWrong(19);
    EXPECT_DOUBLE_EQ(score(), 400) << "nothing before the 20th mistake of the scene";
    EXPECT_EQ(model->totalItemMistakesPenalized, 14) << "the 6th to the 19th count all the same";
    tapWrong(1);
    EXPECT_DOUBLE_EQ(score(), 375) << "the 20th costs 25";
    tapWrong(10);
    EXPECT_DOUBLE_EQ(score(), 375 - 9 * 25 - 50) << "the 30th costs 50";

    // A find spends the allowance anew; the scene's count goes on.
    ASSERT_TRUE(findNext());
    EXPECT_DOUBLE_EQ(score(), 200);
    tapWrong(5);
    EXPECT_DOUBLE_EQ(score(), 200) << "five free after a find";
    tapWrong(1);
    EXPECT_DOUBLE_EQ(score(), 150);
    EXPECT_EQ(model->mistakeScorePenalty, 25 + 9 * 25 + 50 + 50);

    // The last find of the room: taps during the wait still count, taps
    // during the fades reach nothing, and the next room keeps the counts.
    ASSERT_TRUE(findNext());
    run(0.5);
    const int during = model->totalMistakes;
    tapAt(wrong);
    EXPECT_EQ(model->totalMistakes, during + 1);
    run(1.7);
    tapAt(wrong);
    EXPECT_EQ(model->totalMistakes, during + 1) << "the fade's cover takes the tap";
    run(2);
    tapAt(backgroundPoint());
    EXPECT_EQ(model->totalMistakes, during + 2);
    EXPECT_EQ(model->itemMistakes, 2);
}

TEST_F(HOSceneObjectTest, TheThirtyFirstQuickTapCostsFiveHundredOnce) {
    start();
    play(false);
    auto model = scene->myModel();
    MyPlayer::getInstance()->setCoins(5000);
    const Point wrong = backgroundPoint();
    Cheating::reset();
    Cheating::startMeasuring();
    for (int i = 0; i < 30; ++i) tapAt(wrong);
    EXPECT_EQ(model->manyTapsPenalty, 0);
    tapAt(wrong);
    EXPECT_EQ(model->manyTapsPenalty, HOScene::MANY_TAPS_PENALTY);
    for (int i = 0; i < 10; ++i) tapAt(wrong);
    EXPECT_EQ(model->manyTapsPenalty, HOScene::MANY_TAPS_PENALTY) << "the count starts afresh";
    EXPECT_DOUBLE_EQ(score(), 5000 - HOScene::MANY_TAPS_PENALTY - model->mistakeScorePenalty);
}

TEST_F(HOSceneObjectTest, AFindLeftMidJumpThroughThePausePopupReachesTheInventoryOnce) {
    start();
    play(false);
    const std::string itemId = scene->findItemObjects.front()->item()->itemId;
    auto view = roomView(itemId);
    ASSERT_TRUE(findNext());
    run(0.5);
    ASSERT_TRUE(view->jumping());

    tapAt(*pointOn(*scene->UI_TopBar->_closeButton));
    std::shared_ptr<UIPopup_Settings> settings;
    for (int i = 0; i < 120 && !settings; ++i) {
        frame();
        settings = std::dynamic_pointer_cast<UIPopup_Settings>(scene->popupManager->activePopup());
    }
    ASSERT_TRUE(settings);
    run(1);
    EXPECT_TRUE(view->jumping()) << "the jump stands still under the popup";
    EXPECT_EQ(collected(), 0);
    tapAt(*pointOn(*settings->menuButton()));
    waitForScene(MENU);
    EXPECT_EQ(collected(), 1);
    EXPECT_EQ(log.count("didn't finish animating"), 1);
    run(3);
    EXPECT_EQ(collected(), 1);
}

// The player closes the game half a second after a find: the save the
// game leaves behind holds the item all the same.
TEST_F(HOSceneObjectTest, AFindInMidJumpWhenTheGameClosesIsInItsLastSave) {
    start();
    play(false);
    auto view = roomView(scene->findItemObjects.front()->item()->itemId);
    const int val = view->item()->val;
    ASSERT_TRUE(findNext());
    run(0.5);
    ASSERT_TRUE(view->jumping());

    root->quit();
    EXPECT_EQ(log.count("didn't finish animating"), 1);
    std::ifstream in(storage_ / GameDatabase::SAVE_FILE);
    std::stringstream text;
    text << in.rdbuf();
    const Value save = parseJson(text.str());
    ASSERT_TRUE(save.isRecord()) << text.str();
    const Value& saved = save["tables"]["inventory"]["inventorySave"];
    ASSERT_TRUE(saved.isList()) << text.str();
    ASSERT_EQ(saved.asList()->size(), 1u) << text.str();
    EXPECT_EQ(saved[size_t{0}]["id"].toNumber(), val);
    EXPECT_EQ(saved[size_t{0}]["count"].toNumber(), 1);
}

// Rooms whose layers 0 and 1 lie where the top bar has its round timer
// and its pause button.
class ItemsUnderTheBarScene : public HOScene {
  public:
    using HOScene::HOScene;

  protected:
    void onLoad() override {
        HOScene::onLoad();
        for (int32_t room : assetVariantIndexes) {
            const Value layers = assets()->getObject(HORoomLoader::layersName(room));
            for (const Value& layer : *layers["layers"].asList()) {
                const RecordPtr& record = layer.asRecord();
                const std::string source = record->get("source").toString();
                if (source == "layer_0.png") record->set("x", 1080), record->set("y", 40);
                if (source == "layer_1.png") record->set("x", 30), record->set("y", 30);
            }
        }
    }
};

TEST_F(HOSceneObjectTest, ItemsUnderTheBarsControlsComeOutBelowThem) {
    start();
    GameSprite::modelClasses().add("game.model.hiddenObject.HOScene",
                                   SceneObject::modelClass<ItemsUnderTheBarScene>());
    play(true);
    const auto& bar = *scene->UI_TopBar;
    auto view = [&](int val) {
        for (const auto& v : scene->itemObjects)
            if (v->item()->val == val) return v;
        return HOItemObjectPtr();
    };
    // Below the timer by up to 100 more, in the bar's own units.
    const auto underTimer = view(0);
    const double timerBottom = bar.timer->y() + bar.timer->height() + underTimer->height() / 2;
    EXPECT_GE(underTimer->y(), timerBottom);
    EXPECT_LT(underTimer->y(), timerBottom + 100);
    EXPECT_DOUBLE_EQ(underTimer->x(), 1080 + underTimer->width() / 2) << "only moved down";
    const auto underPause = view(1);
    EXPECT_DOUBLE_EQ(underPause->y(),
                     bar._closeButton->y() + bar._closeButton->height() + underPause->height() / 2);
}

// A room whose layer file cannot be read, for every room of the scene.
class BrokenRoomsScene : public HOScene {
  public:
    using HOScene::HOScene;

  protected:
    void onLoad() override {
        HOScene::onLoad();
        auto store = SceneAssetStore::storeOf(assets());
        for (int32_t room : assetVariantIndexes)
            store->addObject(HORoomLoader::layersName(room), Value("not a layer file"));
    }
};

TEST_F(HOSceneObjectTest, WithNoRoomToPlayTheSceneSaysSoAndReturnsToTheMenu) {
    start();
    GameSprite::modelClasses().add("game.model.hiddenObject.HOScene",
                                   SceneObject::modelClass<BrokenRoomsScene>());
    play(true);
    std::shared_ptr<UIPopup_Message> message;
    for (int i = 0; i < 120 && !message; ++i) {
        frame();
        message = std::dynamic_pointer_cast<UIPopup_Message>(scene->popupManager->activePopup());
    }
    ASSERT_TRUE(message);
    EXPECT_TRUE(scene->slots.empty());
    run(5);
    EXPECT_FALSE(scene->UI_TopBar->timer->model()->running()) << "no round without a room";
    tapAt(*pointOn(*message->button()));
    waitForScene(MENU);
}

}  // namespace

/*
 * Drives the world map scene as a player would, with scripted touches, a clock stepped by the
 * harness and scene changes by way of the root. enterMap() starts the game, picks the world and
 * waits until the map is the current scene; the tests then touch markers found by index and
 * compare positions, textures, popups and the scene key. Animations move on as the harness runs,
 * so the durations given decide which phase a check sees. Player, levels, sounds and alerts are
 * shared state, which is why some tests count from a start value or clear a history first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/RootFixture.h"
#include "game/domino/DominoMapSceneObject.h"
#include "game/domino/MapContainerObject.h"
#include "game/domino/MapGroupObject.h"
#include "game/domino/MapLevelObject.h"
#include "game/domino/MapWorldObject.h"
#include "game/domino/UIPopup_Lives.h"
#include "game/domino/UITopBar_Map.h"
#include "model/domino/level/MapLevel.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/SoundManager.h"
#include "view/layout/AlignUtils.h"
#include "view/widgets/UIImage.h"

using namespace zu;
using namespace zu::test;

namespace {

// The world map entered through the root's own scene switch, from the hub,
// with the catalogue the map loads itself.
class DominoMapTest : public RootFixture {
  protected:
    void enterMap(int world = 0) {
        start();
        MyPlayer::getInstance()->setSelectedWorld(world);
        request("dominoMap");
        waitForScene("dominoMap");
        map = std::dynamic_pointer_cast<DominoMapSceneObject>(root->scene());
        ASSERT_TRUE(map);
        harness.run(1.0);  // the slide-in
    }
    MapContainerObjectPtr container() const { return map->mapContainer(); }
    // Gives null when the element at this index, counted from 0, is not a level marker.
    MapLevelObjectPtr marker(int element) const {
        auto e = container()->getMapElementObject(0, element);
        return std::dynamic_pointer_cast<MapLevelObject>(e);
    }
    // The centre of a marker on the stage.
    Point centre(const DisplayObject& o) const {
        // A null target space gives bounds in stage units, which is what the finger calls take.
        // The cast is there because getBounds() is not const.
        Rectangle b = const_cast<DisplayObject&>(o).getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    TouchDriver& fingers() { return harness.stage.fingers; }
    bool livesShown() const {
        auto active = map->popupManager->activePopup();
        return active && active->name() == UIPopup_Lives::NAME;
    }

    std::shared_ptr<DominoMapSceneObject> map;
};

TEST_F(DominoMapTest, TheMapShowsTheSelectedWorldUnderItsBarWithTheArrowOnTheFurthestLevel) {
    enterMap();
    ASSERT_EQ(container()->worldObjects().size(), 1u);
    EXPECT_EQ(container()->worldObjects()[0]->name(), "world_0");
    EXPECT_EQ(map->name(), "MapScene");
    EXPECT_EQ(map->topBar()->titleLabel()->text(), "Easy levels");
    EXPECT_DOUBLE_EQ(container()->initialY, map->topBar()->height());
    EXPECT_DOUBLE_EQ(container()->y(), container()->initialY);
    EXPECT_DOUBLE_EQ(container()->scaleX(), 1.0) << "the world is as wide as the design stage";

    // The arrow's tip stands on the top edge of the first marker, at its
    // middle, bobbing up to 30 units above it.
    auto first = marker(0);
    ASSERT_TRUE(first);
    auto arrow = container()->arrow();
    EXPECT_TRUE(arrow->visible());
    EXPECT_DOUBLE_EQ(arrow->scaleX(), MapContainerObject::ARROW_SCALE);
    // The arrow is placed in the container's own coordinates, so the marker's corner is taken to
    // the stage and back into that space before comparing.
    const Point top = container()->globalToLocal(first->localToGlobal({0, 0}));
    EXPECT_NEAR(arrow->x(), top.x + first->width() / 2, 1e-6);
    for (int i = 0; i < 12; ++i) {
        harness.run(0.1);
        EXPECT_LE(arrow->y(), top.y + 1e-6);
        EXPECT_GE(arrow->y(), top.y - MapContainerObject::BOB_HEIGHT - 1e-6);
    }
}

TEST_F(DominoMapTest, TheTournamentMapShowsItsOwnWorldAndTitle) {
    enterMap(1);
    EXPECT_EQ(container()->worldObjects()[0]->name(), "world_1");
    EXPECT_EQ(map->topBar()->titleLabel()->text(), "Medium levels");
    ASSERT_TRUE(marker(0));
    // Numbers go on from world to world: index 0 of world 1 is level 51.
    EXPECT_EQ(marker(0)->numberLabel()->text(), "51");
    EXPECT_EQ(UITopBar_Map::title(7), " levels");
}

TEST_F(DominoMapTest, ADragScrollsWithinItsBoundsAndSmallMovesScrollNothing) {
    enterMap();
    auto c = container();
    const double stageH = AlignUtils::stageHeight();
    // The practice map is shorter than the stage below the bar: its lower
    // bound lies below its upper one.
    EXPECT_LT(c->mapHeight(), stageH - c->initialY);
    // With a stage of 1000, a bar of 100 and a map of 600 the bound is 1000 - 600 = 400, larger
    // than the resting y of 100. Dragging the finger up therefore ends with the map lower on the
    // stage, its bottom edge on the stage's.
    EXPECT_DOUBLE_EQ(c->lowerBound(), stageH - c->mapHeight());

    const Point at = centre(*c->worldObjects()[0]->contrastQuad());
    fingers().press(at.x, at.y);
    fingers().move(at.x, at.y - 5);
    harness.run(0.7);
    EXPECT_DOUBLE_EQ(c->y(), c->initialY) << "5 units move nothing";
    EXPECT_FALSE(c->wasScrollingMap);
    fingers().move(at.x, at.y - 400);
    harness.run(0.7);
    EXPECT_NEAR(c->y(), c->lowerBound(), 1e-6) << "up: the bottom edge meets the stage's";
    // The world as the player sees it, the room above it included.
    const Rectangle world = c->worldObjects()[0]->getBounds(nullptr);
    EXPECT_NEAR(world.y + world.height, stageH, 1e-6) << "the map's bottom edge on the stage";
    EXPECT_TRUE(c->wasScrollingMap);
    fingers().release(at.x, at.y - 400);
    EXPECT_FALSE(c->wasScrollingMap);

    const Point low = centre(*c->worldObjects()[0]->contrastQuad());
    fingers().press(low.x, low.y);
    // Far beyond the range, so that the bound and not the finger decides where the map stops.
    fingers().move(low.x, low.y + 2000);
    harness.run(0.7);
    fingers().release(low.x, low.y + 2000);
    EXPECT_NEAR(c->y(), c->initialY, 1e-6) << "down: back to the resting place, no further";
}

TEST_F(DominoMapTest, MarkersShowTheirRecordsStateAndStars) {
    struct Case {
        int stars;
        bool unlocked;
        std::vector<std::string> textures;
        bool checkmark;
    };
    // The star number counts what is still missing: 1 shows two full stars and one empty, and 0
    // shows three full ones and the checkmark. A locked level shows the _bw textures and takes no
    // touch.
    const std::vector<Case> cases = {
        {3, true, {"star_empty", "star_empty", "star_empty"}, false},
        {1, true, {"star_full", "star_full", "star_empty"}, false},
        {0, true, {"star_full", "star_full", "star_full"}, true},
        {3, false, {"star_empty_bw", "star_empty_bw", "star_empty_bw"}, false},
        {2, false, {"star_full_bw", "star_empty_bw", "star_empty_bw"}, false},
    };
    start();
    auto levels = Levels::getInstance();
    request("dominoMap");
    waitForScene("dominoMap");
    auto shownMap = std::dynamic_pointer_cast<DominoMapSceneObject>(root->scene());
    ASSERT_TRUE(shownMap);
    auto group = shownMap->mapContainer()->worldObjects()[0]->getMapGroupObject(0);
    ASSERT_GE(group->elementObjects().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        auto m = std::dynamic_pointer_cast<MapLevelObject>(group->elementObjects()[i]);
        m->myModel()->stars_mode_set("casual", cases[i].stars);
        m->myModel()->setUnlocked(cases[i].unlocked);  // "unlocked" redraws the marker
        m->update();
        std::vector<std::string> shown;
        for (int s = 0; s < m->stars()->baseContainer()->numChildren(); ++s)
            shown.push_back(
                dynamic_cast<UIImage*>(m->stars()->baseContainer()->getChildAt(s))->textureName());
        EXPECT_EQ(shown, cases[i].textures) << i;
        EXPECT_EQ(m->checkmark()->visible(), cases[i].checkmark) << i;
        EXPECT_EQ(m->hitQuad()->touchable(), cases[i].unlocked) << i;
        auto texture = UIImage::lookup(
            *shownMap->assets(), MapLevelObject::ATLAS,
            cases[i].unlocked ? MapLevelObject::MARKER_UNLOCKED : MapLevelObject::MARKER_LOCKED);
        EXPECT_EQ(m->img()->backgroundImage()->texture(), texture) << i;
        EXPECT_EQ(m->numberLabel()->text(), std::to_string(i + 1));
    }
}

TEST_F(DominoMapTest, ALockedMarkerTakesNoTouchAndUnlockingItMakesItTappable) {
    enterMap();
    auto second = marker(1);
    second->myModel()->setUnlocked(false);
    // The count belongs to a shared instance, so only the difference from here on means something.
    const int clicks = SoundManager::instance().playCount("click_pop");
    const Point at = centre(*second->hitQuad());
    fingers().press(at.x, at.y);
    EXPECT_DOUBLE_EQ(second->scaleX(), second->lastScale()) << "no pressed look";
    fingers().release(at.x, at.y);
    harness.run(0.2);
    EXPECT_EQ(SoundManager::instance().playCount("click_pop"), clicks);
    EXPECT_EQ(root->sceneKey(), "dominoMap");

    second->myModel()->setUnlocked(true);
    EXPECT_TRUE(second->hitQuad()->touchable());
    fingers().press(at.x, at.y);
    // Pressing shrinks the marker by one fixed step and the release puts it back. Both are
    // measured against lastScale(), so the check assumes no resting scale of 1.
    EXPECT_NEAR(second->scaleX(), second->lastScale() - MapLevelObject::PRESS_STEP, 1e-9);
    fingers().release(at.x, at.y);
    EXPECT_DOUBLE_EQ(second->scaleX(), second->lastScale());
    waitForScene("dominoGame");
    EXPECT_EQ(Levels::getInstance()->elementIndex(), 1);
    EXPECT_EQ(MyPlayer::getInstance()->maxElementIndex(), 1) << "the furthest element moves on";
}

TEST_F(DominoMapTest, ADragThatEndsOnAMarkerEntersNoLevelEvenWhenHeldStillFirst) {
    enterMap();
    auto first = marker(0);
    const Point at = centre(*first->hitQuad());
    // Dragged 40 units, then held still well past the scroll's end.
    fingers().press(at.x, at.y);
    fingers().move(at.x, at.y - 20);
    fingers().move(at.x, at.y - 40);
    // By now no scroll is running, so the drag has to be remembered until the release; asking
    // whether the map is still moving would let the tap through.
    harness.run(1.5);
    fingers().release(at.x, at.y - 40);
    EXPECT_DOUBLE_EQ(first->scaleX(), first->lastScale()) << "back to its normal look";
    harness.run(1.0);
    EXPECT_EQ(root->sceneKey(), "dominoMap");

    // A move of more than 5 and at most 10 units still counts as a tap.
    const Point again = centre(*first->hitQuad());
    fingers().press(again.x, again.y);
    // 8 units lie between the two limits: past the 5 that scroll nothing, within the 10 that still
    // count as a tap.
    fingers().move(again.x, again.y - 8);
    fingers().release(again.x, again.y - 8);
    waitForScene("dominoGame");
}

TEST_F(DominoMapTest, WithoutLivesAMarkerOffersLivesAndTheMapOffersThemTwoSecondsAfterEntry) {
    start();
    // enterMap() is not used because it lets 1 s pass after the map appears, and here the seconds
    // from entry on are what is measured.
    MyPlayer::getInstance()->setLives(0);
    request("dominoMap");
    waitForScene("dominoMap");
    map = std::dynamic_pointer_cast<DominoMapSceneObject>(root->scene());
    // 1.8 s and then 0.4 s more bracket the 2 s mark: no offer before it, one by 2.2 s.
    harness.run(1.8);
    EXPECT_FALSE(livesShown());
    harness.run(0.4);
    EXPECT_TRUE(livesShown()) << "2 s after entry";
    EXPECT_TRUE(map->paused);

    // Tapping a marker with no lives queues another offer and stays.
    map->popupManager->activePopup()->hide(false);
    harness.run(1.0);
    EXPECT_FALSE(livesShown());
    const Point at = centre(*marker(0)->hitQuad());
    fingers().tap(at.x, at.y);
    harness.run(0.1);
    EXPECT_TRUE(livesShown());
    harness.run(1.0);
    EXPECT_EQ(root->sceneKey(), "dominoMap");
}

TEST_F(DominoMapTest, TheArrowFliesOnlyWhenTheFurthestElementMovesOnAndUnlocksItOnLanding) {
    enterMap();
    auto arrow = container()->arrow();
    const double x0 = arrow->x();
    MyPlayer::getInstance()->setCoins(500);
    MyPlayer::getInstance()->setHints(4);
    harness.run(3.0);
    EXPECT_DOUBLE_EQ(arrow->x(), x0) << "a change of another key leaves the arrow";

    auto third = marker(2);
    // Locked first, so that the unlocked state checked at the end can be put down to the landing.
    third->myModel()->setUnlocked(false);
    MyPlayer::getInstance()->setMaxElementIndex(2);
    // The checks follow the flight: at 2.3 s the arrow has not left, at 3.0 s it is under way, and
    // at 4.5 s it has landed.
    harness.run(2.3);
    EXPECT_DOUBLE_EQ(arrow->x(), x0) << "it waits 2 s and squashes first";
    harness.run(0.7);
    EXPECT_GT(arrow->x(), x0);
    harness.run(1.5);
    const Point top = container()->globalToLocal(third->localToGlobal({0, 0}));
    EXPECT_NEAR(arrow->x(), top.x + third->width() / 2, 1e-6);
    EXPECT_TRUE(third->myModel()->unlocked()) << "the landing unlocks the element";
    EXPECT_TRUE(third->hitQuad()->touchable());
}

TEST_F(DominoMapTest, ConsentIsAskedUntilGivenAndTheBackButtonLeavesForTheMenu) {
    auto ads = std::make_shared<OfflineAds>();
    ads->consentRequired = true;
    Backends backends = Backends::offline(Settings());
    backends.ads = ads;
    Backends::install(backends);
    NativeAlert::clearHistory();
    // Answers the alert in place of the player; 1 is the button that accepts, as the two checks
    // below show.
    NativeAlert::setScriptedAnswer(1);
    enterMap();
    ASSERT_EQ(NativeAlert::history().size(), 1u);
    EXPECT_EQ(NativeAlert::history()[0].title, DominoMapSceneObject::CONSENT_TITLE);
    harness.run(0.1);
    EXPECT_TRUE(MyPlayer::getInstance()->GDPR());
    EXPECT_TRUE(ads->termsAccepted);

    fingers().tapObject(*map->topBar()->backButton());
    waitForScene("dominoMenu");
    request("dominoMap");
    waitForScene("dominoMap");
    EXPECT_EQ(NativeAlert::history().size(), 1u) << "asked once";
    // The scripted answer is static and would otherwise also answer alerts in later tests.
    NativeAlert::setScriptedAnswer(std::nullopt);
}

TEST_F(DominoMapTest, TheDailyAchievementsAreRedrawnAtTheEntryThatCompletesADay) {
    const char* redraw = "Generating achievements";
    enterMap();
    // The first entry may draw achievements itself, so later counts are taken from here.
    const int first = log.count(redraw);
    EXPECT_EQ(map->questTimer()->time(), DominoMapSceneObject::QUEST_SECONDS);
    EXPECT_FALSE(map->livesTimer()->running()) << "built, never started";

    auto reenter = [&](double hours) {
        request("dominoMenu");
        waitForScene("dominoMenu");
        // Hours to milliseconds: 11 * 3600 * 1000 = 39600000. The time passes while the menu is
        // shown, so the map has to work it out on entry.
        harness.clock->advance(hours * 3600 * 1000);
        request("dominoMap");
        waitForScene("dominoMap");
    };
    // The steps add up to 11, 23 and 25 hours since the first entry, so the day is counted across
    // entries and not from the latest one.
    reenter(11);
    EXPECT_EQ(log.count(redraw), first) << "11 hours: not yet";
    reenter(12);
    EXPECT_EQ(log.count(redraw), first) << "23 hours: not yet";
    reenter(2);
    EXPECT_EQ(log.count(redraw), first + 1) << "a day has passed";
    auto shown = std::dynamic_pointer_cast<DominoMapSceneObject>(root->scene());
    // An hour over the day has passed; carried over, it would put the timer 3600 s below the full
    // count, outside the 60 s allowed.
    EXPECT_GT(shown->questTimer()->time(), DominoMapSceneObject::QUEST_SECONDS - 60)
        << "the count starts over, the excess dropped";
}

}  // namespace

/*
 * Plays the game-select hub and the game menus behind it by taps, scene-load events and opened
 * links, and checks which scene the root ends in. The link parser is tested apart, on bare
 * strings, since the rest depends on the key it builds: a menu's name that the root may or may not
 * have. Each fixture test calls start() before it touches the root, directly or through
 * enterMenu(). Tests that go round several menus dispose the root and reset between rounds, so no
 * round inherits the scene or player of the one before.
 */
#include <gtest/gtest.h>

#include "game/app/ZuGame.h"
#include "game/hub/GameMenuSceneObject.h"
#include "game/hub/GameSelectSceneObject.h"
#include "game/hub/HubColors.h"
#include "game/hub/HubFixture.h"
#include "game/hub/UIPopup_Settings.h"
#include "game/hub/UIPopup_Top10.h"
#include "model/core/MyQuestReward.h"
#include "services/wrappers/ZuFirebaseLinks.h"
#include "view/popups/UIPopup_Message.h"

using namespace zu;
using namespace zu::test;

namespace {

class GameSelectHubTest : public HubFixture {
  protected:
    // Looks the scene up at each call instead of holding it, so a test that left for a menu and
    // came back reads the hub now shown. The cast can yield null, hence the assertion before first
    // use.
    std::shared_ptr<GameSelectSceneObject> hub() { return sceneAs<GameSelectSceneObject>(); }
    void enterByLink(const std::string& link) { ZuFirebaseLinks::openLink(link); }
};

TEST_F(GameSelectHubTest, TheHubShowsItsFourGamesInTheirColoursTopToBottomAndEachOpensItsMenu) {
    start();
    screenshot("hub");
    auto scene = hub();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "MenuScene");
    ASSERT_EQ(scene->_buttons.size(), 4u);
    const char* exitOrder[] = {"domino", "HO", "tower", "lumberjack"};
    // The button list does not run in screen order: domino comes first here but lowest on screen.
    // That is why the loops below find buttons by name, not by index.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(scene->_buttons[i]->name(), exitOrder[i]);

    // Seen from the top: Hidden Object, Stack Tower, Lumberjack, Domino.
    struct Row {
        const char* name;
        const char* label;
        uint32_t tint;
        const char* opens;
    };
    const Row rows[] = {{"HO", "Hidden Object", 0xE24C54, "HOMenu"},
                        {"tower", "Stack Tower", 0x2779D1, "towerMenu"},
                        {"lumberjack", "Lumberjack", 0x53A335, "lumberjackMenu"},
                        {"domino", "Domino", 0xB97F24, "dominoMenu"}};
    // Starts below zero so that a first button at y 0 would still pass; after that each y must be
    // strictly greater than the last.
    double lastY = -1;
    for (const Row& row : rows) {
        auto button = *std::find_if(scene->_buttons.begin(), scene->_buttons.end(),
                                    [&](const auto& b) { return b->name() == row.name; });
        EXPECT_EQ(button->label->text(), row.label);
        EXPECT_GT(button->y(), lastY) << row.name;
        lastY = button->y();
        const ColorTransform tint = button->backgroundImage()->colorTransform();
        // Splits the packed colour into its channels: 0xE24C54 gives red 226, green 76, blue 84.
        const ColorTransform expected = UIImage::tintFromWhite(
            (row.tint >> 16) & 0xFF, (row.tint >> 8) & 0xFF, row.tint & 0xFF);
        EXPECT_EQ(tint, expected) << row.name;
    }
    // The button exists in the scene but stays hidden; the log check at the end of the test covers
    // the scene behind it.
    auto experiment = scene->experimentButton();
    EXPECT_FALSE(experiment->visible());

    for (const Row& row : rows) {
        // Asks for the hub again in each round, because the trip to the menu and back may have
        // replaced the scene held in the variable above.
        auto button = *std::find_if(hub()->_buttons.begin(), hub()->_buttons.end(),
                                    [&](const auto& b) { return b->name() == row.name; });
        tap(*button, 0.3);
        waitForScene(row.opens);
        if (std::string(row.opens) == "towerMenu") screenshot("tower_menu");
        auto menu = sceneAs<GameMenuSceneObject>();
        ASSERT_TRUE(menu) << row.opens;
        tap(*menu->UI_TopBar->backButton(), 0.3);
        waitForScene("gameSelect");
    }
    EXPECT_FALSE(log.contains("elevatorScene")) << "the experiment is never entered";
}

TEST_F(GameSelectHubTest, EveryVisitLeavesOneLifeAndTheTopBarOpensSettingsAndTheTop10) {
    start();
    auto player = MyPlayer::getInstance();
    // Values other than 1, so that the visit itself has to bring both down.
    player->setMaxLives(4);
    player->setLives(3);
    GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", "gameSelect"}, {"assetVariants", 0}}));
    root->dispatchEvent(load);
    // The root is already at this key before the reload, so waiting for the key alone could be
    // satisfied by the old visit. Running first lets the switch get under way.
    harness.run(0.7);
    waitForScene("gameSelect");
    EXPECT_EQ(player->maxLives(), 1);
    EXPECT_EQ(player->lives(), 1);

    tap(*hub()->UI_TopBar->settingsButton());
    EXPECT_TRUE(std::dynamic_pointer_cast<UIPopup_Settings>(activePopup()));
    EXPECT_TRUE(hub()->paused);
    // The settings have to go before the next tap: the hub is paused under them and resumes on
    // closing.
    tap(*std::static_pointer_cast<UIPopup>(activePopup())->closeButton());
    EXPECT_FALSE(hub()->paused);
    tap(*hub()->UI_TopBar->top10Button());
    EXPECT_TRUE(std::dynamic_pointer_cast<UIPopup_Top10>(activePopup()));

    // The bar hears the player table's value changes and nothing else.
    player->setVolume(0.4);
    // Handed straight to the handler, so that the exception reaches the catch here. The volume
    // change above is the accepted kind and must pass without throwing.
    GameEvent odd(GameEvent::MODEL_MESSAGE, rec({{"id", "pushToArray"}}));
    try {
        hub()->UI_TopBar->onModelMessage(odd);
        ADD_FAILURE() << "a list change is a programming error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unrecognized data message: pushToArray");
    }
}

TEST(GameSelectLinks, TheLinkNamesTheMenuOfItsLastSegment) {
    struct Case {
        const char* link;
        const char* menu;
    };
    // Of two link parameters the last counts, so a/domino gives way to b/lumberjack. The value
    // ends at the next & or =, which turns "domino=extra=more" into dominoMenu. Percent escapes
    // are not decoded: with no real slash to split at, the whole escaped value becomes the key.
    const Case cases[] = {
        {"https://x.example/?link=https://g.example/play/tower", "towerMenu"},
        {"https://x.example/?a=1&link=https://g.example/play/HO&b=2", "HOMenu"},
        {"https://x.example/?link=a/domino&link=b/lumberjack", "lumberjackMenu"},
        {"https://x.example/?link=https://g.example/play/domino=extra=more", "dominoMenu"},
        {"https://x.example/?link=https://g.example/play/elevator", "elevatorMenu"},
        // Keys that no scene has: the table check drops them.
        {"https://x.example/?link=https://g.example/play/", "Menu"},
        {"https://x.example/?link=https%3A%2F%2Fg.example%2Ftower",
         "https%3A%2F%2Fg.example%2FtowerMenu"},
        {"https://x.example/?link=", ""},
        {"https://x.example/?other=tower", ""},
        {"https://x.example/?", ""},
        {"https://x.example/play/tower", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameSelectSceneObject::menuOfLink(c.link), c.menu) << c.link;
}

TEST_F(GameSelectHubTest, ALinkThatNamesNoSceneIsLoggedAndIgnored) {
    start();
    enterByLink("https://x.example/?link=https://g.example/play/elevator");
    // Time enough for a wrong scene change to show before the key is compared.
    harness.run(1);
    EXPECT_EQ(root->sceneKey(), "gameSelect");
    EXPECT_TRUE(log.contains("Extracted link: https://g.example/play/elevator"));
}

TEST_F(GameSelectHubTest, ARoutableLinkEntersItsMenu) {
    start();
    enterByLink("https://x.example/?link=https://g.example/play/lumberjack");
    waitForScene("lumberjackMenu");
}

TEST_F(GameSelectHubTest, ALinkAfterTheHubIsGoneOpensNothing) {
    start();
    tap(*hub()->_buttonHO, 0.3);
    waitForScene("HOMenu");
    // The hub has been left by now, so the same kind of link that is routed from there must leave
    // the root where it is.
    enterByLink("https://x.example/?link=https://g.example/play/tower");
    harness.run(2);
    EXPECT_EQ(root->sceneKey(), "HOMenu");
}

class GameMenuTest : public HubFixture {
  protected:
    void TearDown() override {
        // The flag is static and outlives the fixture. Clearing it here, not at the end of the
        // test, also covers a test that stops at a failed assertion.
        ZuGame::tournamentsLocked = false;
        HubFixture::TearDown();
    }
    // Starts the game and jumps to the menu by event, without passing through the hub's buttons. A
    // second call in one test needs the previous root disposed and the fixture reset first.
    std::shared_ptr<GameMenuSceneObject> enterMenu(const std::string& key) {
        start();
        GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", key}, {"assetVariants", 0}}));
        root->dispatchEvent(load);
        waitForScene(key);
        return sceneAs<GameMenuSceneObject>();
    }
};

TEST_F(GameMenuTest, PracticeAndTournamentSetTheModeAndEnterTheGame) {
    struct Case {
        const char* menu;
        bool tournament;
        const char* game;
    };
    const Case cases[] = {{"lumberjackMenu", true, "lumberjackGame"},
                          {"lumberjackMenu", false, "lumberjackGame"},
                          {"towerMenu", true, "towerGame"},
                          {"dominoMenu", false, "dominoGame"}};
    for (const Case& c : cases) {
        auto menu = enterMenu(c.menu);
        ASSERT_TRUE(menu) << c.menu;
        EXPECT_EQ(menu->_buttonPractise->label->text(), "Practice");
        EXPECT_EQ(menu->_buttonTournament->label->text(), "Tournament");
        // Sets the opposite mode beforehand, so the tap has to change it: for a tournament 0 is
        // stored and 1 expected, for practice the reverse.
        MyPlayer::getInstance()->setSelectedWorld(c.tournament ? 0 : 1);
        tap(c.tournament ? *menu->_buttonTournament : *menu->_buttonPractise, 0.3);
        waitForScene(c.game);
        EXPECT_EQ(MyPlayer::getInstance()->selectedWorld(), c.tournament ? 1 : 0) << c.menu;
        root->dispose();
        root.reset();
        reset();
    }
}

TEST_F(GameMenuTest, WhileTournamentsAreLockedTournamentIsHalfSeenAndIgnoresTaps) {
    // Locked before the menu is built, so the button is already faded when the scene appears.
    ZuGame::tournamentsLocked = true;
    auto menu = enterMenu("HOMenu");
    EXPECT_DOUBLE_EQ(menu->_buttonTournament->alpha(), 0.5);
    tap(*menu->_buttonTournament, 0.5);
    harness.run(1);
    EXPECT_EQ(root->sceneKey(), "HOMenu");
    tap(*menu->_buttonPractise, 0.3);
    waitForScene("HOGame");
}

TEST_F(GameMenuTest, TheLeaderboardButtonShowsTheSignInMessageOnlyWhenTheSignInFails) {
    auto games = std::make_shared<OfflineGameServices>();
    games->silentSucceeds = false;
    games->interactiveSucceeds = false;
    Backends b = Backends::offline(Settings());
    b.gameServices = games;
    // Installed before enterMenu() starts the game, so that the first sign-in already meets the
    // failing service. The test keeps its own pointer to count screens and flip the outcome later.
    Backends::install(b);
    auto menu = enterMenu("towerMenu");
    tap(*menu->UI_TopBar->leaderboardButton());
    EXPECT_EQ(games->interactiveScreens, 1);
    auto message = std::dynamic_pointer_cast<UIPopup_Message>(activePopup());
    ASSERT_TRUE(message);
    tap(*message->button());

    games->interactiveSucceeds = true;
    games->silentSucceeds = true;
    // Flipping the flags does not undo the failed sign-in, so the service singleton is dropped and
    // initialised again; the short run lets the silent sign-in finish before the next tap.
    ZuGameServices::destroyInstance();
    ZuGameServices::instance()->initService();
    harness.run(0.5);
    tap(*menu->UI_TopBar->leaderboardButton());
    EXPECT_FALSE(activePopup()) << "signed in: the board, no message";
    EXPECT_EQ(games->leaderboardsShown.size(), 1u);
}

}  // namespace

namespace {

// In the hub and in every game menu an overlay that arrives while a dialog is
// open shows under the dialog, and the menu drives the app's particles.
TEST_F(GameMenuTest, OverlaysShowUnderDialogsAndEffectsRunOnTheMenusClock) {
    for (const char* key : {"gameSelect", "dominoMenu", "HOMenu", "towerMenu", "lumberjackMenu"}) {
        start();
        // The start already ends in the hub; the other keys need a load event.
        if (std::string(key) != "gameSelect") {
            GameEvent load(GameEvent::LOAD_SCENE, rec({{"name", key}, {"assetVariants", 0}}));
            root->dispatchEvent(load);
            waitForScene(key);
        }
        auto menu = sceneAs<MenuSceneObject>();
        ASSERT_TRUE(menu) << key;
        EXPECT_EQ(root->particles()->clock(), menu->particlesAnimate->clock()) << key;

        // The dialog is queued first and given a second to open, so that the reward overlay
        // arrives while it is up. With the order reversed the test would not show that a late
        // overlay goes underneath.
        menu->popupManager->queuePopup(GameObject::create<UIPopup_Settings>(menu, HubColors::MENU));
        harness.run(1);
        menu->giveRewards({std::make_shared<MyQuestReward>("coin", 10)});
        harness.run(1);
        ASSERT_TRUE(menu->popupManager->activePopup()) << key;
        ASSERT_TRUE(menu->overlayManager->activePopup()) << key;
        // Among children of one parent the higher index is drawn later, hence on top.
        EXPECT_GT(menu->getChildIndex(menu->popupManager.get()),
                  menu->getChildIndex(menu->overlayManager.get()))
            << key;
        root->dispose();
        root.reset();
        reset();
    }
}

}  // namespace

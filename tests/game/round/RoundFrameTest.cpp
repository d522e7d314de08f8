/*
 * Runs a table of round endings through the test scene and checks what each one sends, stores and
 * shows. A case enters its mode, takes its earlier extensions by running the timer out, ends the
 * round and answers the offer. Events sent before that end are cut off by position, so the table
 * lists only what the end itself causes. A case that resumes play is then ended by one more death,
 * and so every case reaches the same closing checks on a single result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/round/RoundFixture.h"
#include "services/wrappers/Cheating.h"
#include "view/popups/UIPopup_Dialog.h"

using namespace zu;
using namespace zu::test;

namespace {

enum class Cause { Death, TimeUp, Win };
// How the player answers the offer, and what the video service does.
enum class Answer { None, NoThanks, Granted, Declined, Unavailable, Late };

struct Case {
    const char* name;
    int mode;
    Cause cause;
    int timeLeft;  // at a death
    int used;      // extensions accepted before this end
    Answer answer;
    // What this end sends, in order, of the frame's own events.
    std::vector<std::string> events;
    int timeAfter;  // the round timer once play resumes; -1 when it does not
};

// These stand above the table on purpose: CASES copies them during its own initialisation, and
// within one source file such objects are initialised in the order they are defined.
const std::string OFFER = "time_extension_offer", ACCEPT = "time_extension_accept",
                  DENY = "time_extension_deny", FINISH = "level_finish", STATS = "tournament_stats",
                  BUY = "time_buy", KEEP = "time_keep";

// The same values as RoundTest's PRACTICE and TOURNAMENT, which are protected there and so out of
// reach for a table at namespace scope.
constexpr int P = 0, T = 1;

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as Case. A
// failure then shows the case's name in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Practice goes straight to FINISH, and so does a tournament win or an end with three extensions
// used, with STATS after it. BUY marks the tap on the video button and not a video seen: the
// declined and the unavailable video both send BUY and then DENY. A granted death resumes at 30
// whether 12, 20 or 30 seconds were left.
const Case CASES[] = {
    {"PracticeDeath", P, Cause::Death, 30, 0, Answer::None, {FINISH}, -1},
    {"PracticeWin", P, Cause::Win, 30, 0, Answer::None, {FINISH}, -1},
    {"DeathWith12sGranted", T, Cause::Death, 12, 0, Answer::Granted, {OFFER, BUY, ACCEPT}, 30},
    {"DeathWith20sLateGrant", T, Cause::Death, 20, 0, Answer::Late, {OFFER, BUY, ACCEPT}, 30},
    {"DeathWith30sGrantedKeepsTime",
     T,
     Cause::Death,
     30,
     0,
     Answer::Granted,
     {OFFER, BUY, ACCEPT},
     30},
    {"TimeUpSecondOfferGranted", T, Cause::TimeUp, 0, 1, Answer::Granted, {OFFER, BUY, ACCEPT}, 30},
    {"TimeUpThirdOfferRefused",
     T,
     Cause::TimeUp,
     0,
     2,
     Answer::NoThanks,
     {OFFER, KEEP, DENY, FINISH, STATS},
     -1},
    {"TimeUpWithNoExtensionLeft", T, Cause::TimeUp, 0, 3, Answer::None, {FINISH, STATS}, -1},
    {"DeathAdDeclinedThenGiveUp",
     T,
     Cause::Death,
     12,
     0,
     Answer::Declined,
     {OFFER, BUY, DENY, FINISH, STATS},
     -1},
    {"DeathNoAdThenGiveUp",
     T,
     Cause::Death,
     12,
     1,
     Answer::Unavailable,
     {OFFER, BUY, DENY, FINISH, STATS},
     -1},
    {"DeathWithNoExtensionLeft", T, Cause::Death, 12, 3, Answer::None, {FINISH, STATS}, -1},
    {"TournamentWin", T, Cause::Win, 10, 1, Answer::None, {FINISH, STATS}, -1},
};

class RoundScenarioTest : public RoundTest, public ::testing::WithParamInterface<Case> {
  protected:
    // Runs the timer out from one second left.
    void timeUp() {
        // The count keeps growing over a round with several extensions, so the wait is for a rise
        // and not for a fixed number.
        int before = scene->timeUps;
        timer()->setTime(1);
        ASSERT_TRUE(runUntil([&] { return scene->timeUps > before; }, 2));
    }
    // An extension taken at a time-up, before the end under test.
    void takeExtension() {
        // Goes the whole way of offer, video and revival, so that the offer under test meets a
        // scene that has really used its extensions.
        timeUp();
        auto popup = shownOffer();
        ASSERT_TRUE(popup);
        tap(*popup->watchButton());
        ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
        // Both conditions matter: revive() sets playing, and the lifted pause lets the timer run
        // for the next time-up.
        ASSERT_TRUE(runUntil([&] { return scene->playing && !scene->paused; }, 5));
    }
    // The round's end as the case has it.
    void end(const Case& c) {
        // A time-up sets its own last second, so the case's timeLeft is not read here.
        if (c.cause == Cause::TimeUp) return timeUp();
        timer()->setTime(c.timeLeft);
        harness.frame();
        if (c.cause == Cause::Death) scene->die();
        if (c.cause == Cause::Win) scene->win();
    }
    // Taps through the ad-failure dialog's "Give up".
    void giveUp() {
        ASSERT_TRUE(runUntil(
            [&] {
                // The offer may still be the active popup at first. The cast gives null for it,
                // and the wait goes on until the dialog has taken its place.
                auto d =
                    std::dynamic_pointer_cast<UIPopup_Dialog>(scene->popupManager->activePopup());
                return d && d->isShown();
            },
            3));
        auto dialog = std::dynamic_pointer_cast<UIPopup_Dialog>(scene->popupManager->activePopup());
        runUntil([] { return false; }, 0.2);
        tap(*dialog->cancelButton());
    }
    void answer(const Case& c) {
        if (c.answer == Answer::None) return;
        auto popup = shownOffer();
        ASSERT_TRUE(popup);
        const std::string text = popup->offerText()->textField()->text();
        // With one extension used this is " 2 extensions left."; with two used it is " 1
        // extensions left.", plural all the same. The leading space keeps a number such as 12 from
        // passing as 2.
        const std::string count = " " + std::to_string(3 - c.used) + " extensions left.";
        EXPECT_EQ(text.substr(text.size() - count.size()), count);
        if (c.answer == Answer::NoThanks) return tap(*popup->denyButton());
        // Has to come before the tap, as the tap is what asks for the video.
        if (c.answer == Answer::Unavailable) ads->ready = false;
        tap(*popup->watchButton());
        tap(*popup->watchButton());  // a second tap asks for no second video
        // One request waits in most cases, but none when no video is ready, hence "at most".
        EXPECT_LE(ads->waiting.size(), 1u);
        switch (c.answer) {
            case Answer::Granted:
                ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
                break;
            case Answer::Late: {
                // Twenty seconds without an answer: the round stands still.
                double left = timer()->time();
                runUntil([] { return false; }, 20);
                EXPECT_TRUE(scene->paused);
                EXPECT_EQ(timer()->time(), left);
                ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Granted));
                break;
            }
            case Answer::Declined:
                ASSERT_TRUE(ads->answer(AdsSdk::Outcome::Declined));
                giveUp();
                break;
            case Answer::Unavailable:
                // No request was queued, so there is nothing to answer and the dialog must come up
                // by itself.
                EXPECT_TRUE(ads->waiting.empty());
                giveUp();
                break;
            default:
                break;
        }
    }
};

TEST_P(RoundScenarioTest, EachRoundHasOneResultItsEventsAndItsScore) {
    const Case& c = GetParam();
    enter(c.mode);
    if (c.mode == T) startPlay();
    ASSERT_TRUE(scene->playing);
    // A fatal failure in a helper only returns from that helper; the wrapper makes it stop the
    // test as well.
    for (int i = 0; i < c.used; ++i) ASSERT_NO_FATAL_FAILURE(takeExtension());
    // A half, so that the rounding shows: the stored score is 1235 and the title reads "1,235".
    MyPlayer::getInstance()->setCoins(1234.5);

    // Marks where the setup's events end. With two extensions used, two earlier offers and their
    // answers lie before this point.
    size_t before = frameEvents().size();
    end(c);
    ASSERT_NO_FATAL_FAILURE(answer(c));
    // The outcome is left unchecked, because many cases never resume. For those the full four
    // seconds pass, which gives a stray event time to turn up.
    runUntil([&] { return scene->playing && !scene->paused; }, 4);
    std::vector<std::string> events = frameEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + before, events.end()), c.events);

    if (c.timeAfter >= 0) {
        // Play goes on with the time the extension gave, and the timer counts.
        EXPECT_TRUE(scene->playing);
        EXPECT_EQ(scene->revives, c.used + 1);
        EXPECT_EQ(timer()->time(), c.timeAfter);
        ASSERT_TRUE(last(ACCEPT));
        // The id counts extensions from one: a case with one already used expects 2 here.
        EXPECT_EQ(last(ACCEPT)->params.get("id").toNumber(), c.used + 1);
        runUntil([] { return false; }, 1.05);
        EXPECT_EQ(timer()->time(), c.timeAfter - 1);
        EXPECT_EQ(count(FINISH), 0);
        // The round then ends by a death that nobody revives.
        scene->timeExtensions = 0;
        scene->die();
    }

    // The other end comes in while the result is pending: ignored.
    if (c.mode == T && scene->UI_TopBar->timer->model()->running()) {
        timer()->setTime(1);
        runUntil([] { return false; }, 1.1);
    }
    scene->die();
    scene->win();
    ASSERT_TRUE(runUntil([&] { return result() != nullptr; }, 3));
    // Time for a second overlay or a late offer to appear, if either end had caused one.
    runUntil([] { return false; }, 3);

    EXPECT_EQ(count(FINISH), 1);
    EXPECT_EQ(count(STATS), c.mode == T ? 1 : 0);
    EXPECT_EQ(postbacks->count("gameComplete"), c.mode == T ? 1 : 0);
    double stored = MyPlayer::getInstance()->getGameScore(GAME);
    // A tournament stores its score, while practice leaves none, which reads back as NaN.
    if (c.mode == T) {
        EXPECT_EQ(stored, 1235);
        EXPECT_EQ(result()->title()->text(), "SCORE: 1,235");
    } else {
        EXPECT_TRUE(std::isnan(stored));
        EXPECT_EQ(result()->title()->text(), "WELL DONE!");
    }
    EXPECT_EQ(scene->overlayManager->queue().size(), 0u) << "one result overlay";
    EXPECT_EQ(scene->popupManager->activePopup(), nullptr) << "no offer after the result";
    EXPECT_TRUE(scene->paused);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Round, RoundScenarioTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Runs the top-10 popup against an emulated HTTP function and checks the rows it draws, the
 * requests it sends and what it does with failed, malformed, slow or late replies. A test sets the
 * emulator's reply first, because opening the popup already sends a request, and then steps frames
 * until repliesShown() or the log tells that the reply was handled. Rows are ordered by rank and
 * numbered by position, and the player's own entry under \"me\" follows below them. Reading a
 * reply is also checked alone, without a popup.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "base/core/ValueJson.h"
#include "game/hub/GameSelectSceneObject.h"
#include "game/hub/HubFixture.h"
#include "game/hub/UIPopup_Top10.h"
#include "services/net/HttpClient.h"
#include "support/services/ServiceEmulator.h"

using namespace zu;
using namespace zu::test;

namespace {

// The hub with the top-10 function on the loopback emulator; the other
// services stay offline, so the game-services player is the offline one.
class Top10PopupTest : public HubFixture {
  protected:
    // The id of the offline game-services player; entries under this key are the ones the popup
    // marks as the player's own.
    static constexpr const char* ME = "local_player";

    void SetUp() override {
        // The base puts default settings in place, so the address and the fallback user are set
        // after it or they would be lost.
        HubFixture::SetUp();
        Settings settings;
        settings.set("top10Url", emulator.baseUrl());
        settings.set("top10FallbackUser", "guest");
        Settings::setCurrent(settings);
    }

    std::shared_ptr<UIPopup_Top10> open() {
        start();
        // The short settle returns while the popup is still dropping in, so a test can look at it
        // before a held reply comes. Tests that need it at rest run further frames themselves.
        tap(*sceneAs<GameSelectSceneObject>()->UI_TopBar->top10Button(), 0.1);
        auto popup = std::dynamic_pointer_cast<UIPopup_Top10>(activePopup());
        EXPECT_TRUE(popup);
        return popup;
    }
    // Frames, with real time for the emulator, until the condition holds.
    bool waitFor(const std::function<bool()>& done, int ms = 8000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            // The condition is tried before the deadline, so one that already holds succeeds
            // without a frame.
            if (std::chrono::steady_clock::now() > until) return false;
            harness.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static std::string entry(double rank, const std::string& name, double score) {
        // Builds one entry as JSON text: entry(1, \"Ann\", 10) is an object with rank 1, GP_name
        // Ann and score 10.
        return stringifyJson(rec({{"rank", rank}, {"GP_name", name}, {"score", score}}));
    }

    ServiceEmulator emulator;
};

TEST_F(Top10PopupTest, AGoodReplyShowsTheRowsInRankOrderNumberedFromOneWithThePlayersOwnMarked) {
    // Twelve entries, their ranks out of order and with gaps; the player is
    // among them and also has an entry of their own under "me".
    std::string body = "{";
    // Rank 1 stands at index 3, so the first row is Name3 with 1000 * 4 = 4,000 points. Rank 2 at
    // index 10 gives the second row, and rank 60 at index 11 comes last and is shown as 12, its
    // position.
    const double ranks[] = {40, 3, 17, 1, 8, 22, 5, 12, 9, 30, 2, 60};
    for (int i = 0; i < 12; ++i) {
        // Index 4 has rank 8, the fifth lowest, so the player's row stands in the middle of the
        // list and not at an end.
        std::string key = i == 4 ? ME : "p" + std::to_string(i);
        body += "\"" + key + "\":" + entry(ranks[i], "Name" + std::to_string(i), 1000.0 * (i + 1)) +
                ",";
    }
    body += "\"me\":{\"" + std::string(ME) + "\":" + entry(57, "Me", 12345) + "}}";
    emulator.setTop10Reply(body);

    auto popup = open();
    ASSERT_TRUE(waitFor([&] { return popup->repliesShown() == 1; }));
    harness.run(1.5);
    screenshot("top10_popup");
    const auto rows = popup->rowTexts();
    // Twelve rows from the list and one from \"me\". That last row keeps the rank it was sent
    // with, 57, instead of being numbered 13.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0].first, "1. Name3");
    EXPECT_EQ(rows[0].second, "4,000");
    EXPECT_EQ(rows[1].first, "2. Name10");
    EXPECT_EQ(rows[11].first, "12. Name11");
    EXPECT_EQ(rows[12].first, "57. Me");
    EXPECT_EQ(rows[12].second, "12,345");
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(popup->rowIsOwn(i), rows[i].first.find("Name4") != std::string::npos || i == 12)
            << rows[i].first;
    EXPECT_TRUE(log.contains("Parsed top 10: "));
    EXPECT_FALSE(popup->emptyLabel()->visible());
    EXPECT_DOUBLE_EQ(popup->table()->alpha(), 1) << "faded in once shown";

    auto requests = emulator.requestsTo("/viewLeaderboard");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query["game"], "global");
    // The request made on opening carries no hours at all, which asks for the board without a time
    // limit.
    EXPECT_EQ(requests[0].query.count("hours"), 0u);
}

TEST_F(Top10PopupTest, EachFilterChoiceSendsItsOwnRequestAndAFailedOneLeavesTheRows) {
    emulator.setTop10Reply("{\"a\":" + entry(1, "Ann", 10) + "}");
    auto popup = open();
    ASSERT_TRUE(waitFor([&] { return popup->repliesShown() == 1; }));

    // The fault meets only the next request; the two sent after it are answered normally.
    emulator.fault(ServiceEmulator::Fault::ServerError, "/viewLeaderboard");
    popup->request("Today");
    ASSERT_TRUE(waitFor([&] { return log.contains("Top 10 request failed"); }));
    harness.run(0.5);
    EXPECT_EQ(emulator.requestsTo("/viewLeaderboard").size(), 2u);
    EXPECT_EQ(popup->rowTexts().size(), 1u) << "the rows stay as they were";

    popup->request("Today");
    popup->request("This hour");
    // One reply from opening and two from the last choices make three; the failed request is not
    // counted. Both late requests are shown, so a newer choice does not cancel an older one.
    ASSERT_TRUE(waitFor([&] { return popup->repliesShown() == 3; }));
    auto requests = emulator.requestsTo("/viewLeaderboard");
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].query["hours"], "24");
    // The two may reach the function in either order.
    std::set<std::string> hours = {requests[2].query["hours"], requests[3].query["hours"]};
    EXPECT_EQ(hours, (std::set<std::string>{"24", "1"}));
}

TEST_F(Top10PopupTest, AMalformedReplyIsLoggedAndShowsTheEmptyState) {
    // Each reply breaks at another place: no JSON, an array at the top, a rank that is text, a
    // missing name, a \"me\" that is no object, an entry that is no object. The fifth has a sound
    // entry beside the bad \"me\", and still the whole reply is refused.
    const char* replies[] = {
        "<html>not json",
        "[1, 2, 3]",
        "{\"a\": {\"rank\": \"first\", \"GP_name\": \"Ann\", \"score\": 10}}",
        "{\"a\": {\"rank\": 1, \"score\": 10}}",
        "{\"a\": {\"rank\": 1, \"GP_name\": \"Ann\", \"score\": 10}, \"me\": 7}",
        "{\"a\": 5}",
    };
    // A good reply comes first so that there are rows to clear. A malformed reply empties the
    // table, whereas a failed request leaves it alone.
    emulator.setTop10Reply("{\"a\":" + entry(1, "Ann", 10) + "}");
    auto popup = open();
    ASSERT_TRUE(waitFor([&] { return popup->repliesShown() == 1; }));
    for (const char* reply : replies) {
        // Every case logs the same line, so the wait looks for one more than before and cannot be
        // met by an earlier case.
        const int before = log.count("Top 10 reply could not be read");
        emulator.setTop10Reply(reply);
        popup->request("All-time");
        ASSERT_TRUE(waitFor([&] { return log.count("Top 10 reply could not be read") > before; }))
            << reply;
        EXPECT_TRUE(popup->rowTexts().empty()) << reply;
        EXPECT_TRUE(popup->emptyLabel()->visible()) << reply;
    }
    EXPECT_EQ(log.count("Parsed top 10: "), 1);
}

TEST_F(Top10PopupTest, ASlowReplyIsShownWhenItComes) {
    emulator.setTop10Reply("{\"a\":" + entry(1, "Ann", 10) + "}", 1500);
    auto popup = open();
    harness.run(0.3);
    // Checked while the reply is still held back: the popup is open and simply has no rows yet.
    EXPECT_TRUE(popup->rowTexts().empty());
    ASSERT_TRUE(waitFor([&] { return popup->repliesShown() == 1; }));
    EXPECT_EQ(popup->rowTexts().size(), 1u);
}

TEST_F(Top10PopupTest, AReplyAfterThePopupHasGoneIsDropped) {
    // The reply is held long enough that the popup is surely gone before it
    // comes, however busy the machine.
    emulator.setTop10Reply("{\"a\":" + entry(1, "Ann", 10) + "}", 1500);
    auto popup = open();
    std::weak_ptr<UIPopup_Top10> weak = popup;
    // Waiting for the arrival makes sure the request is under way when the popup closes, so there
    // is a reply to drop.
    ASSERT_TRUE(waitFor([&] { return emulator.arrivals("/viewLeaderboard") == 1; }));
    tap(*popup->closeButton());
    // The test gives up its own reference, so that it does not keep the popup alive. Destroyed or
    // only disposed, either counts as gone below.
    popup.reset();
    EXPECT_FALSE(activePopup());
    EXPECT_TRUE(weak.expired() || weak.lock()->isDisposed());
    ASSERT_TRUE(waitFor([&] { return emulator.requestsTo("/viewLeaderboard").size() == 1; }));
    // The reply is handed to the main thread, which then drops it.
    ASSERT_TRUE(waitFor([&] { return HttpClient::shared().inFlight() == 0; }));
    harness.run(0.5);
    EXPECT_FALSE(log.contains("Parsed top 10: "));
    EXPECT_FALSE(root->scene()->paused);
}

TEST_F(Top10PopupTest, TheUserIsSentEncodedAndTheFallbackIsNeverThePlayersOwnRow) {
    // No game-services player and no cloud user: the request names the
    // fallback, whose entries are drawn as anybody else's.
    auto games = std::make_shared<OfflineGameServices>();
    // With the silent sign-in failing there is no player id, and the request has to fall back on
    // the configured user.
    games->silentSucceeds = false;
    Backends b = Backends::offline(Settings());
    b.gameServices = games;
    Backends::install(b);
    // Starts from the current settings to keep the emulator's address that SetUp put there.
    Settings settings = Settings::current();
    // The name holds an ampersand, an equals sign and a space. Sent unencoded it would be cut at
    // the ampersand and add an hours parameter of its own, which the checks on the query would
    // show.
    settings.set("top10FallbackUser", "guest&hours=999 x");
    Settings::setCurrent(settings);
    // The fallback's entry stands both in the list and under \"me\", so a popup that took the
    // fallback for the player would mark the first row and add a second.
    emulator.setTop10Reply("{\"guest&hours=999 x\":" + entry(1, "Guest", 10) +
                           ",\"me\":{\"guest&hours=999 x\":" + entry(4, "Guest", 10) + "}}");

    auto popup = open();
    ASSERT_TRUE(waitFor([&] { return popup->repliesShown() == 1; }));
    auto requests = emulator.requestsTo("/viewLeaderboard");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query["user"], "guest&hours=999 x");
    EXPECT_EQ(requests[0].query.count("hours"), 0u);
    ASSERT_EQ(popup->rowTexts().size(), 1u) << "no own row below the list";
    EXPECT_FALSE(popup->rowIsOwn(0));
}

TEST(Top10Reply, ReadingTakesOnlyThePlayersOwnEntryFromMe) {
    const std::string text =
        R"({"b": {"rank": 2, "GP_name": "B", "score": 5}, "a": {"rank": 1, "GP_name": "A", "score": 9},
            "me": {"other": {"rank": 3, "GP_name": "O", "score": 1}}})";
    // The list comes back sorted, A before B, although the text has them the other way round. The
    // entry under \"me\" belongs to \"other\", so it is ignored for \"pid\" and taken when that id
    // is asked for.
    auto board = UIPopup_Top10::readReply(text, "pid");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->entries.size(), 2u);
    EXPECT_EQ(board->entries[0].name, "A");
    EXPECT_FALSE(board->me);
    EXPECT_FALSE(UIPopup_Top10::readReply(text, "")->me);
    EXPECT_TRUE(UIPopup_Top10::readReply(text, "other")->me);
}

}  // namespace

TEST_F(Top10PopupTest, TheNoticeOfAnEmptyBoardWiderThanThePanelLeavesThePanelCentred) {
    // No address: the request fails before the panel arrives, and the
    // notice shows from the start.
    Settings settings;
    settings.set("top10FallbackUser", "guest");
    Settings::setCurrent(settings);
    auto popup = open();
    ASSERT_TRUE(popup);
    harness.run(1.5);
    ASSERT_TRUE(popup->emptyLabel()->visible());
    // Only the panel's picture is measured. The notice is wider, so the bounds of the whole popup
    // would take in its overhang.
    const Rectangle art = popup->panelImage()->getBounds(popup->stage());
    // Makes sure the case is the one meant: with a notice narrower than the panel the centring
    // below would prove nothing.
    EXPECT_GT(popup->emptyLabel()->getBounds(popup->stage()).width, art.width);
    EXPECT_NEAR(art.x + art.width / 2, popup->stage()->stageWidth() / 2, 1);
    EXPECT_NEAR(art.y + art.height / 2, popup->stage()->stageHeight() / 2, 1);
}

/*
 * Checks how ZuFirebaseLinks hands incoming links to a handler and what it logs about invitations.
 * The handler passed to the first getInstance() is the one that counts, and only the first link
 * reaches it; a link opened before that waits. openLink() and invite() give their results later,
 * so runTasks() has to run before anything is checked. The handlers write into first_ and second_,
 * and the remaining results are read from the log and from the offline links backend.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/sdk/DynamicLinks.h"
#include "services/sdk/Settings.h"
#include "services/wrappers/ZuFirebaseLinks.h"

using namespace zu;
using namespace zu::test;

namespace {
class LinksTest : public ServicesTest {
  protected:
    std::vector<std::string> first_, second_;
    ZuFirebaseLinks::Handler firstHandler() {
        return [this](const std::string& l) { first_.push_back(l); };
    }
    ZuFirebaseLinks::Handler secondHandler() {
        return [this](const std::string& l) { second_.push_back(l); };
    }
};
// The query, the escaped space and the fragment must all arrive as written, neither decoded nor
// cut off.
const std::string LINK = "https://orchid.example/link?game=towerGame&x=a%20b#frag";
}  // namespace

TEST_F(LinksTest, FirstHandlerReceivesTheFirstLinkWhole) {
    ZuFirebaseLinks::getInstance(firstHandler());
    // The instance already exists, so this handler is ignored and second_ stays empty.
    ZuFirebaseLinks::getInstance(secondHandler());
    ZuFirebaseLinks::openLink(LINK);
    ZuFirebaseLinks::openLink("https://orchid.example/second");
    EXPECT_TRUE(first_.empty());  // links arrive between frames
    runTasks();
    EXPECT_EQ(first_, std::vector<std::string>{LINK});
    EXPECT_TRUE(second_.empty());
    EXPECT_TRUE(log_->contains("Init ZuFirebaseLinks"));
    EXPECT_TRUE(log_->contains("dynamicLink_receivedHandler(): " + LINK));
}

TEST_F(LinksTest, ALinkIsLoggedOnOneLineAndHandedOverUnchanged) {
    // Holds a real line break and a real escape byte. Written to the log as they are, the first
    // would start a line that looks like the game's own, and the second would reach a terminal as
    // a command.
    const std::string forged =
        "https://orchid.example/?link=domino\n[Game] Kept the unreadable save as x\x1b[2J";
    ZuFirebaseLinks::getInstance(firstHandler());
    ZuFirebaseLinks::openLink(forged);
    runTasks();
    EXPECT_EQ(first_, std::vector<std::string>{forged});
    EXPECT_FALSE(log_->contains("\n"));
    EXPECT_FALSE(log_->contains("\x1b"));
    EXPECT_EQ(log_->count("Kept the unreadable save"), 1);
    // The log shows the line break as a backslash and an "n", and the escape byte as \x1b in plain
    // characters. Only the log text is escaped; the handler gets the link untouched.
    EXPECT_TRUE(
        log_->contains("dynamicLink_receivedHandler(): https://orchid.example/"
                       "?link=domino\\n[Game] Kept the unreadable save as x\\x1b[2J"));
}

TEST_F(LinksTest, LinkThatOpenedTheAppWaitsForTheFirstHub) {
    ZuFirebaseLinks::openLink(LINK);
    ZuFirebaseLinks::openLink("https://orchid.example/second");
    runTasks();
    EXPECT_TRUE(first_.empty());
    // The waiting link is not handed over inside this call, so the tasks have to run once more. Of
    // the two links opened early, only the first was kept.
    ZuFirebaseLinks::getInstance(firstHandler());
    runTasks();
    EXPECT_EQ(first_, std::vector<std::string>{LINK});
}

TEST_F(LinksTest, LinkWithoutAHandlerIsDropped) {
    // A null handler is accepted: the link is still logged as received and then dropped with a
    // message.
    ZuFirebaseLinks::getInstance(nullptr);
    ZuFirebaseLinks::openLink(LINK);
    runTasks();
    EXPECT_TRUE(log_->contains("dynamicLink_receivedHandler(): " + LINK));
    EXPECT_TRUE(log_->contains("[Game] ZuFirebaseLinks: no handler for the link; dropped"));
}

TEST_F(LinksTest, HowAnInvitationEndedIsLoggedWhenTheServiceAnswers) {
    struct Case {
        const char* answer;  // the setting "offlineInvitation"
        const char* line;
    };
    for (const Case& c :
         {Case{"sent", "ZuFirebaseLinks: invitation sent: invitation-1"},
          Case{"cancelled", "ZuFirebaseLinks: invitation cancelled"},
          Case{"failed",
               "ZuFirebaseLinks: invitation failed: the invitation service refused it"}}) {
        SCOPED_TRACE(c.answer);
        // The old instance goes first, and the new backend is installed before getInstance(), so
        // that each case talks to a service with its own answer.
        ZuFirebaseLinks::destroyInstance();
        Settings settings;
        settings.set("offlineInvitation", std::string(c.answer));
        Backends::install(Backends::offline(settings));
        log_->clear();
        auto links = ZuFirebaseLinks::getInstance(firstHandler());
        links->invite("Play with me", "A tower to beat", LINK);
        EXPECT_FALSE(log_->contains("ZuFirebaseLinks: invitation")) << "answered later";
        runTasks();
        EXPECT_TRUE(log_->contains(c.line));
        // The request is recorded whatever the answer, so a cancelled or failed invitation is in
        // the list too. The backend is new in each round, hence exactly one entry.
        const auto& sent = Backends::current().links->sent;
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].title, "Play with me");
        EXPECT_EQ(sent[0].message, "A tower to beat");
        EXPECT_EQ(sent[0].deepLink, LINK);
    }
    EXPECT_TRUE(first_.empty()) << "an invitation is not a link";
}

TEST_F(LinksTest, OnlyTheFirstReceivedInvitationIsTaken) {
    auto& service = *Backends::current().links;
    // No instance exists yet, so this invitation has to wait, just as an early link does. The
    // second one comes after the instance is made and is ignored without a log line.
    service.deliverInvitation("inv-opened-the-app");
    runTasks();
    ZuFirebaseLinks::getInstance(firstHandler());
    service.deliverInvitation("inv-second");
    runTasks();
    EXPECT_TRUE(log_->contains("ZuFirebaseLinks: invitation received: inv-opened-the-app"));
    EXPECT_FALSE(log_->contains("inv-second"));

    // Links are still received after an invitation.
    ZuFirebaseLinks::openLink(LINK);
    runTasks();
    EXPECT_EQ(first_, std::vector<std::string>{LINK});
}

#include <gtest/gtest.h>

#include "ServicesFixture.h"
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
const std::string LINK = "https://orchid.example/link?game=towerGame&x=a%20b#frag";
}  // namespace

TEST_F(LinksTest, FirstHandlerReceivesTheFirstLinkWhole) {
    ZuFirebaseLinks::getInstance(firstHandler());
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

TEST_F(LinksTest, LinkThatOpenedTheAppWaitsForTheFirstHub) {
    ZuFirebaseLinks::openLink(LINK);
    ZuFirebaseLinks::openLink("https://orchid.example/second");
    runTasks();
    EXPECT_TRUE(first_.empty());
    ZuFirebaseLinks::getInstance(firstHandler());
    runTasks();
    EXPECT_EQ(first_, std::vector<std::string>{LINK});
}

TEST_F(LinksTest, LinkWithoutAHandlerIsDropped) {
    ZuFirebaseLinks::getInstance(nullptr);
    ZuFirebaseLinks::openLink(LINK);
    runTasks();
    EXPECT_TRUE(log_->contains("dynamicLink_receivedHandler(): " + LINK));
    EXPECT_TRUE(log_->contains("[Game] ZuFirebaseLinks: no handler for the link; dropped"));
}

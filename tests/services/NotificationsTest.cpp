/*
 * Runs the push and local notification wrappers against offline services and checks what they ask
 * of the service, what they log and what reaches analytics. A push test sets the offline service's
 * answers, then calls start(), which takes the wrapper, initialises it and drains the main task
 * queue, so the expectations see the end state. The wrappers are single instances, so a test that
 * starts twice destroys the first one in between.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/ZuLocalNotifications.h"
#include "services/wrappers/ZuPushNotifications.h"

using namespace zu;
using namespace zu::test;

namespace {
class PushTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The base SetUp installs the offline backends, so it has to run before this cast; with
        // another push type installed the cast would give null.
        push_ = std::dynamic_pointer_cast<OfflinePush>(Backends::current().push);
        // Set after the base SetUp, which calls AppInfo::reset().
        AppInfo::oneSignalAppId = [] {
            return std::string("6f1c3b1e-0000-4000-8000-000000000001");
        };
    }
    std::shared_ptr<ZuPushNotifications> start() {
        auto p = ZuPushNotifications::instance();
        // The raw pointer takes no ownership, so this callback cannot itself keep the instance
        // alive. storedToken_ holds the token as it was when the callback ran, and stays empty if
        // it never runs.
        p->initService([this, raw = p.get()] { storedToken_ = raw->serviceToken(); });
        runTasks();
        return p;
    }
    std::shared_ptr<OfflinePush> push_;
    std::string storedToken_;
};
}  // namespace

TEST_F(PushTest, FirstStartAsksAndRegistersOnceGranted) {
    auto p = start();
    EXPECT_EQ(push_->appId, "6f1c3b1e-0000-4000-8000-000000000001");
    EXPECT_EQ(push_->prompts, 1);
    EXPECT_EQ(push_->registrations, 1);
    EXPECT_FALSE(p->serviceToken().empty());
    EXPECT_EQ(storedToken_, p->serviceToken());
    EXPECT_TRUE(log_->contains("ZuPushNotifications: Registration started"));
    EXPECT_TRUE(log_->contains("ZuPushNotifications: Registration succeeded"));
    // No token may show up in the log. An empty token would fail here too, since find("") returns
    // 0 and not npos.
    for (const auto& line : log_->lines()) {
        for (const auto& token :
             {p->serviceToken(), p->deviceToken(), p->deviceTokenOrRegistrationId()})
            EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST_F(PushTest, AuthorisationDecidesWhatStartUpDoes) {
    struct Case {
        PushSdk::Authorisation status;
        bool canOpenSettings;
        int prompts, registrations, settingsOpened;
    };
    using A = PushSdk::Authorisation;
    // Authorised registers without a prompt; Denied opens the settings if it can and otherwise
    // does nothing.
    for (const Case& c : {Case{A::Authorised, true, 0, 1, 0}, Case{A::Denied, true, 0, 0, 1},
                          Case{A::Denied, false, 0, 0, 0}}) {
        ZuPushNotifications::destroyInstance();
        // push_ outlives the wrapper, so its counters have to be cleared for each case.
        push_->prompts = push_->registrations = push_->settingsOpened = 0;
        push_->status = c.status;
        push_->settingsAvailable = c.canOpenSettings;
        auto p = start();
        EXPECT_EQ(push_->prompts, c.prompts);
        EXPECT_EQ(push_->registrations, c.registrations);
        EXPECT_EQ(push_->settingsOpened, c.settingsOpened);
        EXPECT_EQ(p->serviceToken().empty(), c.registrations == 0);
    }
}

TEST_F(PushTest, FailedRegistrationAndUnsupportedServiceLeaveTheTokensEmpty) {
    push_->status = PushSdk::Authorisation::Authorised;
    push_->failRegistration = true;
    auto p = start();
    EXPECT_TRUE(log_->contains("ZuPushNotifications: Registration failed"));
    EXPECT_EQ(p->serviceToken(), "");
    EXPECT_EQ(storedToken_, "");

    ZuPushNotifications::destroyInstance();
    push_->supported = false;
    // The token is as empty as after a failure, so the count is cleared here and checked too.
    push_->registrations = 0;
    EXPECT_EQ(start()->serviceToken(), "");
    EXPECT_EQ(push_->registrations, 0);
}

TEST_F(PushTest, NotificationsAreOnlyLogged) {
    push_->status = PushSdk::Authorisation::Authorised;
    start();
    PushEvent action;
    action.kind = PushEvent::Kind::Action;
    action.type = "action";
    action.identifier = "okAction";
    action.state = "active";
    action.payloads = {R"({"a":1})"};
    push_->emit(action);
    EXPECT_TRUE(log_->contains(
        "ZuPushNotifications: Action: [action] identifier=okAction state=active startup=false"));
    EXPECT_TRUE(log_->contains(R"(ZuPushNotifications: PAYLOAD: {"a":1})"));
}

namespace {
class LocalNotificationsTest : public ServicesTest {};
}  // namespace

TEST_F(LocalNotificationsTest, TappingPlayReportsTheNotificationsId) {
    auto local = std::dynamic_pointer_cast<OfflineLocalNotifications>(
        Backends::current().localNotifications);
    auto n = ZuLocalNotifications::instance();
    ASSERT_TRUE(local->category);
    EXPECT_EQ(local->category->name, "category");
    EXPECT_EQ(local->category->actionId, "okAction");
    EXPECT_EQ(local->category->actionTitle, "PLAY");
    local->tap({7, "7", "okAction", "tap"});  // before the confirmation: not heard
    runTasks();
    EXPECT_TRUE(n->subscribed());
    EXPECT_TRUE(log_->contains("ZuLocalNotifications Settings: alert"));
    // The three settings are logged on consecutive lines: with alert at index 5, sound must be at
    // 6 and badge at 7.
    EXPECT_EQ(log_->indexOf("[Game] sound"), log_->indexOf("Settings: alert") + 1);
    EXPECT_EQ(log_->indexOf("[Game] badge"), log_->indexOf("Settings: alert") + 2);
    EXPECT_TRUE(analytics_->events.empty());

    // The same tap again, now that the wrapper has subscribed: exactly one event in total shows
    // that the early tap was dropped and not queued.
    local->tap({7, "7", "okAction", "tap"});
    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(analytics_->events[0].name, "notification_open");
    EXPECT_EQ(analytics_->events[0].params, R"({"id":"7","game":""})");
    EXPECT_TRUE(log_->contains("Sample Data: {7}"));
}

TEST_F(LocalNotificationsTest, PostSchedulesAndReports) {
    auto local = std::dynamic_pointer_cast<OfflineLocalNotifications>(
        Backends::current().localNotifications);
    auto n = ZuLocalNotifications::instance();
    n->post(3, "Lives", "Full again", "ticker", 60);
    ASSERT_EQ(local->scheduled.size(), 1u);
    // The delay is given in seconds: 60 becomes 60000 ms on top of the clock.
    EXPECT_EQ(local->scheduled[0].fireAtMs, clock_->nowMs() + 60000);
    EXPECT_EQ(analytics_->events.at(0).params, R"({"id":3,"game":""})");
    n->remove(3);
    EXPECT_TRUE(local->scheduled.empty());
}

namespace {
// A push extension whose native part fails as it starts and as it is set up.
class BrokenPush : public OfflinePush {
  public:
    void initialize() override { throw std::runtime_error("native part missing"); }
    void setup(const std::string&, bool) override { throw std::runtime_error("no app id"); }
};
}  // namespace

TEST_F(PushTest, ExtensionErrorsAreLoggedUnderTheWrappersName) {
    auto broken = std::make_shared<BrokenPush>();
    // Only the push part is replaced, and before start(), so that the wrapper meets the broken
    // one; push_ still points to the old object, hence the check on broken.
    Backends b = Backends::current();
    b.push = broken;
    Backends::install(b);
    auto p = start();
    EXPECT_TRUE(log_->contains("[Game] ZuPushNotifications: native part missing"));
    // Both lines are expected: the error from initialize() does not stop the wrapper from calling
    // setup().
    EXPECT_TRUE(log_->contains("[Game] ZuPushNotifications: no app id"));
    EXPECT_EQ(p->serviceToken(), "");
    EXPECT_EQ(broken->registrations, 0);
}

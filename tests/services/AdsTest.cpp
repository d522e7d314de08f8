#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "base/time/Timers.h"
#include "services/sdk/PostbackSdk.h"
#include "services/sdk/Settings.h"
#include "services/sdk/TandroNative.h"
#include "services/wrappers/AdsWrapper.h"
#include "services/wrappers/AppInfo.h"
#include "services/wrappers/Net.h"
#include "services/wrappers/Tandro.h"

using namespace zu;
using namespace zu::test;

namespace {

// Keeps each request for later checks and replies "ok" from inside get(), so the caller's reply
// handler runs before get() returns.
class RecordingPostbacks : public PostbackSdk {
  public:
    struct Sent {
        std::string url;
        Query query;
        std::string get(const std::string& key) const {
            for (const auto& [k, v] : query)
                if (k == key) return v;
            // A marker and not an empty string, so that a key left out can be told from a key sent
            // with an empty value.
            return "<absent>";
        }
    };
    void get(const std::string& url, const Query& query,
             std::function<void(const std::string&)> onReply) override {
        sent.push_back({url, query});
        onReply("ok");
    }
    std::vector<Sent> sent;
};

class AdsTest : public ServicesTest {
  protected:
    void SetUp() override {
        // The base must go first: it provides the backends read on the next line. They are taken,
        // changed and installed again, so the other services stay as the base set them up.
        ServicesTest::SetUp();
        Backends b = Backends::current();
        ads_ = std::dynamic_pointer_cast<OfflineAds>(b.ads);
        b.postbacks = postbacks_;
        Backends::install(b);
        Settings s;
        s.set("postbackUrl", "https://partner.example");
        s.set("postbackApiKey", KEY);
        Settings::setCurrent(s);
    }
    // Shows a video and notes, in order, what the wrapper did.
    std::vector<std::string> show(const std::string& gameId = "towerGame") {
        std::vector<std::string> steps;
        // The count is taken before the show because sent grows over the whole test; only a
        // request made by this show adds the "postback" step.
        postbacksBefore_ = postbacks_->sent.size();
        log_->clear();
        // Each callback notes the last event at the moment it runs.
        // "granted:watch_rewarded_ad_success" therefore proves that the event was logged before
        // the caller was told, and a step ahead of "returned" proves that the callback ran inside
        // the call.
        AdsWrapper::showRewardVideo(
            gameId, "time", [&] { steps.push_back("granted:" + lastEvent()); },
            [&] { steps.push_back("declined:" + lastEvent()); });
        steps.push_back("returned");
        runTasks();
        // This step is added after all tasks have run, so it tells only that a postback was sent,
        // not when. Its order is checked through the log.
        if (postbacks_->sent.size() > postbacksBefore_) steps.push_back("postback");
        steps.push_back("last event " + lastEvent());
        return steps;
    }
    std::string lastEvent() const {
        return analytics_->events.empty() ? "" : analytics_->events.back().name;
    }

    static constexpr const char* KEY = "0123456789abcdef0123456789abcdef";
    std::shared_ptr<OfflineAds> ads_;
    std::shared_ptr<RecordingPostbacks> postbacks_ = std::make_shared<RecordingPostbacks>();
    size_t postbacksBefore_ = 0;
};

}  // namespace

TEST_F(AdsTest, OutcomesReachTheCallerAnalyticsAndThePartnerInOrder) {
    ads_->ready = false;
    // With no video ready the caller is answered inside the call. The empty name after "declined:"
    // shows that the callback came before the unavailable event.
    EXPECT_EQ(show(), (std::vector<std::string>{"declined:", "returned",
                                                "last event watch_rewarded_ad_unavailable"}));
    ads_->ready = true;
    // Each show uses up one outcome. The first two shows below get these, and the third, with none
    // left, is granted.
    ads_->outcomes = {AdsSdk::Outcome::Declined, AdsSdk::Outcome::Unavailable};
    // The callback still sees the event of the previous show, so a decline is told to the caller
    // first and logged second, the reverse of a grant.
    EXPECT_EQ(show(),
              (std::vector<std::string>{"returned", "declined:watch_rewarded_ad_unavailable",
                                        "last event watch_rewarded_ad_declined"}));
    EXPECT_EQ(show(), (std::vector<std::string>{"returned", "declined:watch_rewarded_ad_declined",
                                                "last event watch_rewarded_ad_unavailable"}));
    // Granted: postback first, the success event second, the caller last.
    EXPECT_EQ(show(),
              (std::vector<std::string>{"returned", "granted:watch_rewarded_ad_success", "postback",
                                        "last event watch_rewarded_ad_success"}));
    EXPECT_LT(log_->indexOf("Sending GET Request"), log_->indexOf("watch_rewarded_ad_success"));
    // Four shows have run by now and only the granted one told the partner.
    EXPECT_EQ(postbacks_->sent.size(), 1u);
    EXPECT_EQ(analytics_->events.back().params, R"({"type":"time","game":"towerGame"})");
}

namespace {
// An ad service that shows a video and never tells how it ended, until told.
class SilentAds : public AdsSdk {
  public:
    bool isRewardedReady() override { return true; }
    // The callback is held and not called, so the test decides when, or whether, the video ends.
    void showRewarded(Done done) override { held.push_back(std::move(done)); }
    std::vector<Done> held;
};
}  // namespace

TEST_F(AdsTest, AVideoWithoutAnOutcomeEndsAsNoVideoAfterTheLimit) {
    auto silent = std::make_shared<SilentAds>();
    Backends b = Backends::current();
    b.ads = silent;
    Backends::install(b);
    struct Case {
        const char* what;
        AdsSdk::Outcome late;
    };
    for (const Case& c : {Case{"a late grant", AdsSdk::Outcome::Granted},
                          Case{"a late decline", AdsSdk::Outcome::Declined}}) {
        // The shared records are cleared on each pass, so held[0] and the event count below belong
        // to this pass alone.
        SCOPED_TRACE(c.what);
        silent->held.clear();
        analytics_->events.clear();
        postbacks_->sent.clear();
        int granted = 0, declined = 0;
        AdsWrapper::showRewardVideo(
            "dominoGame", "lives", [&] { ++granted; }, [&] { ++declined; });
        ASSERT_EQ(silent->held.size(), 1u);
        // One millisecond short of the limit nothing may fire; the single millisecond added next
        // reaches it exactly, so a limit that is off by one either way shows up.
        clock_->advance(AdsWrapper::REWARDED_TIMEOUT_MS - 1);
        Timers::runDue();
        EXPECT_EQ(declined, 0) << "a video may take its time";
        clock_->advance(1);
        Timers::runDue();
        EXPECT_EQ(declined, 1);
        EXPECT_EQ(lastEvent(), "watch_rewarded_ad_unavailable");
        EXPECT_TRUE(log_->contains("no outcome from the ad service in 60 s"));

        // The outcome that comes after all is dropped: no reward, no postback.
        silent->held[0](c.late, "coins", 1);
        runTasks();
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(declined, 1);
        // The one event is the unavailable one from the timeout. The late outcome adds none.
        EXPECT_EQ(analytics_->events.size(), 1u);
        EXPECT_TRUE(postbacks_->sent.empty());
    }
    // An outcome in time ends the wait: nothing fires at the limit.
    int declined = 0;
    AdsWrapper::showRewardVideo("dominoGame", "lives", {}, [&] { ++declined; });
    silent->held.back()(AdsSdk::Outcome::Declined, "", 0);
    // Twice the limit would make a timer that was left running due. The check on pending() then
    // shows that none remains at all, those of the loop included.
    clock_->advance(2 * AdsWrapper::REWARDED_TIMEOUT_MS);
    Timers::runDue();
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(Timers::pending(), 0u);
}

TEST_F(AdsTest, PreloadWithTheMediationServiceSucceedsAtOnce) {
    int done = 0, failed = 0;
    // No runTasks() follows, so the success callback must run inside the call. Starting up without
    // USE_TANDRO set must not create the Tandro instance either.
    AdsWrapper::preloadRewarded([&] { ++done; }, [&] { ++failed; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    AdsWrapper::initTandro();
    EXPECT_FALSE(Tandro::exists());
}

TEST_F(AdsTest, PostbackQueryFollowsTheEventAndScore) {
    // The blank is there on purpose: the query passed to the SDK holds it as it is, while the
    // logged address shows it as %20.
    AppInfo::advertisingId = [] { return std::string("ad-id 7"); };
    ads_->outcomes = {AdsSdk::Outcome::Granted};
    show("lumberjackGame");
    Net::sendGETRequest("towerGame", "gameComplete", 125);
    // A score of 0 is treated as no score: the key is left out, just as it is for the ad event.
    Net::sendGETRequest("towerGame", "gameComplete", 0);
    runTasks();
    ASSERT_EQ(postbacks_->sent.size(), 3u);
    const auto& ad = postbacks_->sent[0];
    EXPECT_EQ(ad.url, "https://partner.example/api/v1/postbacks/global/");
    EXPECT_EQ(ad.get("offer_id"), "lumberjackGame");
    EXPECT_EQ(ad.get("event"), "revenue_rewarded_ad_granted");
    EXPECT_EQ(ad.get("score"), "<absent>");
    EXPECT_EQ(ad.get("network_id"), "plumtreegames");
    EXPECT_EQ(ad.get("advertising_id"), "ad-id 7");
    EXPECT_EQ(ad.get("version"), "1.34");
    EXPECT_EQ(ad.get("api_key"), KEY);
    EXPECT_EQ(postbacks_->sent[1].get("score"), "125");
    EXPECT_EQ(postbacks_->sent[2].get("score"), "<absent>");
    EXPECT_TRUE(log_->contains("Got response: ok"));
    EXPECT_TRUE(log_->contains("advertising_id=ad-id%207"));
    // The key is sent in the query, as checked above, but must not appear in any log line,
    // although the same request is logged with its other parameters.
    for (const auto& line : log_->lines()) EXPECT_EQ(line.find(KEY), std::string::npos) << line;
}

namespace {
// Plays the native side: it writes each call down as its name and arguments joined by blanks, and
// lets a test choose whether a video is ready and whether it can be shown.
class FakeTandroNative : public TandroNative {
  public:
    Value call(const std::string& name, const std::vector<Value>& args) override {
        std::string line = name;
        for (const auto& a : args) line += " " + a.toString();
        calls.push_back(line);
        if (name == "Tandro_isRewardedReady") return ready;
        if (name == "Tandro_showRewarded") return shows;
        return true;
    }
    void setStatusListener(StatusListener l) override { listener = std::move(l); }
    // Calls the listener directly, so what the listener throws reaches the test. A listener must
    // have been set before, since an empty std::function throws when called.
    void status(const std::string& code) { listener(code, "lvl"); }
    std::vector<std::string> calls;
    StatusListener listener;
    bool ready = true;
    bool shows = true;
};

class TandroTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        Backends b = Backends::current();
        b.tandro = native_;
        Backends::install(b);
        AdsWrapper::USE_TANDRO = true;
    }
    std::shared_ptr<FakeTandroNative> native_ = std::make_shared<FakeTandroNative>();
};
}  // namespace

TEST_F(TandroTest, RewardEarnedCountsOnlyWhenTheVideoCompletedBeforeDismissal) {
    std::string outcome;
    // The outcome is appended to and not assigned, so a caller told twice would show as
    // "declineddeclined".
    auto run = [&](std::vector<std::string> statuses) {
        outcome = "";
        AdsWrapper::showRewardVideo(
            "HOGame", "time", [&] { outcome += "granted"; }, [&] { outcome += "declined"; });
        for (const auto& s : statuses) native_->status(s);
        return outcome + " " + lastEvent();
    };
    EXPECT_EQ(run({"tandro_rewarded_complete", "tandro_rewarded_dismissed"}),
              "granted watch_rewarded_ad_success");
    // This run follows one that completed, so it also shows that a completion does not carry over
    // to the next video. The second dismissal must not answer the caller again.
    EXPECT_EQ(run({"tandro_rewarded_dismissed", "tandro_rewarded_dismissed"}),
              "declined watch_rewarded_ad_unavailable");
    EXPECT_EQ(run({"tandro_rewarded_error"}), "declined watch_rewarded_ad_unavailable");
    EXPECT_TRUE(log_->contains("[Tandro] Got event: tandro_rewarded_dismissed, level: lvl"));
}

TEST_F(TandroTest, StartUpConfiguresTheWaterfallAndErrorStatusThrows) {
    AdsWrapper::initTandro();
    ASSERT_EQ(native_->calls.size(), 9u);
    // rfind with position 0 tests only the start of the line; the arguments after it are left
    // open. The configs come first, the waterfall entries start at call 4, and the init call is
    // the last of the nine.
    EXPECT_EQ(native_->calls[0].rfind("Tandro_addRewardedConfig facebook_1 network_facebook", 0),
              0u);
    EXPECT_EQ(native_->calls[4], "Tandro_addRewardedWaterfall facebook_1");
    EXPECT_EQ(native_->calls[5], "Tandro_addRewardedWaterfall admob_1");
    EXPECT_EQ(native_->calls[8], "Tandro_init false");
    EXPECT_FALSE(Tandro::instance()->defaultResult);
    try {
        native_->status("error");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[Tandro error] lvl");
    }
}

TEST_F(TandroTest, MissingNativePartMeansNoVideo) {
    // The instance is dropped first, so that the next call to instance() has to look for the
    // native part again and finds none.
    Tandro::destroyInstance();
    Backends b = Backends::current();
    b.tandro = nullptr;
    Backends::install(b);
    EXPECT_THROW(Tandro::instance(), std::runtime_error);
    bool declined = false;
    // The same lookup throws on the line above, but the wrapper must not let that out: the caller
    // gets a plain decline, within the call.
    AdsWrapper::showRewardVideo(
        "HOGame", "time", [] { FAIL(); }, [&] { declined = true; });
    EXPECT_TRUE(declined);
    EXPECT_EQ(lastEvent(), "watch_rewarded_ad_unavailable");
}

TEST_F(TandroTest, ShowThatCannotStartIsDeclinedAtOnceAndOnlyOnce) {
    // The video is still reported as ready; only the show call itself answers false.
    native_->shows = false;
    std::vector<std::string> outcomes;
    AdsWrapper::showRewardVideo(
        "HOGame", "time", [&] { outcomes.push_back("granted"); },
        [&] { outcomes.push_back("declined"); });
    EXPECT_EQ(outcomes, std::vector<std::string>{"declined"});
    EXPECT_EQ(lastEvent(), "watch_rewarded_ad_unavailable");
    // Statuses that still come later answer nobody.
    native_->status("tandro_rewarded_complete");
    native_->status("tandro_rewarded_dismissed");
    EXPECT_EQ(outcomes, std::vector<std::string>{"declined"});
}

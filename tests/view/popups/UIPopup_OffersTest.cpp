/*
 * Drives a popup that sells hints for a video or for coins and follows each purchase from the tap
 * to the player table. The fixture swaps in an ads service that holds its callbacks until the test
 * answers, so a video can be granted, declined, left hanging or answered too late. Time moves
 * through the harness, and the checks between runs pin down when buttons lock, when the popup
 * hides and when hints are credited. Each test starts with 2500 coins, and the former backends
 * come back afterwards.
 */
#include <gtest/gtest.h>

#include <deque>

#include "model/core/GamePlayer.h"
#include "model/core/MyPlayer.h"
#include "services/sdk/AdsSdk.h"
#include "services/sdk/Backends.h"
#include "services/wrappers/AdsWrapper.h"
#include "support/base/LogCapture.h"
#include "support/view/EngineModels.h"
#include "support/view/SceneFonts.h"
#include "support/view/SceneHarness.h"
#include "view/overlays/RewardOverlay.h"
#include "view/popups/UIPopup_Message.h"
#include "view/popups/UIPopup_Offers.h"
#include "view/widgets/UIIconLabel.h"

using namespace zu;

namespace {

// Rewarded videos that answer when the test says so.
class ScriptedAds : public AdsSdk {
  public:
    bool isRewardedReady() override { return ready; }
    void showRewarded(Done done) override { pending.push_back(std::move(done)); }
    // Answers the oldest request. The callback leaves the queue before it is called, so a new
    // request made inside it is simply appended. At least one request must be pending, because
    // front() on an empty deque is undefined.
    void answer(Outcome outcome) {
        Done done = std::move(pending.front());
        pending.pop_front();
        done(outcome, "", 0);
    }
    bool ready = true;
    std::deque<Done> pending;
};

// The hint offers as the puzzle makes them: a video for one, coins for more.
class HintOffers : public UIPopup_Offers {
  public:
    explicit HintOffers(const std::shared_ptr<SceneObject>& scene)
        : UIPopup_Offers(scene, "Add hints?", Color{0.3, 0.6, 0.95},
                         {{1, AD, "hint", 0}, {3, COINS, "hint", 2500}, {5, COINS, "hint", 4000}},
                         "ui_core_icons", "icon_hint") {}

  protected:
    // The base init runs first, and the rows are rendered as the last step of creation. They
    // therefore exist, and can be read, before the popup is queued.
    void init() override {
        UIPopup_Offers::init();
        renderOffers();
    }
};

class UIPopup_OffersTest : public ::testing::Test {
  protected:
    UIPopup_OffersTest() {
        // Starts from a copy of the current backends and replaces the ads alone, so the other
        // services stay as they were.
        Backends backends = previous;
        backends.ads = ads;
        Backends::install(backends);
        // Exactly the price of the second offer: the button for 2500 can be tapped, the one for
        // 4000 cannot, and a purchase leaves 0.
        MyPlayer::getInstance()->setCoins(2500);
    }
    ~UIPopup_OffersTest() override { Backends::install(previous); }

    std::shared_ptr<HintOffers> queueOffers() {
        auto popup = GameObject::create<HintOffers>(scene);
        scene->popupManager->queuePopup(popup, [this] { ++closed; });
        harness.run(1);  // the panel has arrived
        return popup;
    }
    // Each row slides in 0.15 s after the one above; 0.7 s puts all three in place.
    void tapOffer(const std::shared_ptr<HintOffers>& popup, int i) {
        harness.run(0.7);
        harness.stage.fingers.tapObject(*popup->offerButtons()[i]);
    }
    // Reads the stored number from the player table, so the tests see the moment of the credit and
    // not what an overlay displays.
    static double hints() {
        return GameDatabase::getInstance()
            ->getData(GamePlayer::PLAYER_TABLE)
            ->select("hints")
            .toNumber();
    }
    // Null while the active popup is of another type, such as the offers themselves.
    std::shared_ptr<UIPopup_Message> message() const {
        return std::dynamic_pointer_cast<UIPopup_Message>(scene->popupManager->activePopup());
    }

    test::EngineModels models{"offers"};
    test::SceneFonts fonts;
    test::SceneHarness harness;
    // Initialised before the constructor body installs the scripted ads, so it holds the backends
    // that the destructor must put back.
    Backends previous = Backends::current();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    SceneObjectPtr scene =
        harness.enter({test::SceneHarness::UI_CORE, "assets/common/ui/core_icons/etc1",
                       "assets/games/domino/font"});
    test::LogCapture log;
    int closed = 0;
};

TEST_F(UIPopup_OffersTest, RowsSlideInOneAfterAnotherOnceThePanelHasArrived) {
    auto popup = GameObject::create<HintOffers>(scene);
    const auto& rows = popup->offersTable()->rows;
    ASSERT_EQ(rows.size(), 3u);
    std::vector<double> places;
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(row->alpha(), 0);
        // Before the popup is queued the rows already report their resting x, which is kept here
        // to compare with the end of the slide.
        places.push_back(row->x());
    }
    scene->popupManager->queuePopup(popup);
    harness.run(0.9);  // arrived: row 0 starts now, row 2 0.3 s later
    harness.run(0.2);
    // About 1.1 s have passed. Row 2 is due at about 1.2 s and still stands more than 500 to the
    // left, while row 0 has been fading in for 0.2 s.
    EXPECT_LT(rows[2]->x(), places[2] - 500);
    EXPECT_GT(rows[0]->alpha(), 0);
    harness.run(0.55);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(rows[i]->x(), places[i]) << i;
        EXPECT_DOUBLE_EQ(rows[i]->alpha(), 1) << i;
    }
}

TEST_F(UIPopup_OffersTest, CoinsBuyWhatTheyCoverAndAPriceTooHighCannotBeTapped) {
    auto popup = queueOffers();
    const auto& buttons = popup->offerButtons();
    EXPECT_EQ(buttons[1]->name(), "button_1");
    EXPECT_TRUE(buttons[1]->touchable());   // 2,500 of 2,500
    EXPECT_FALSE(buttons[2]->touchable());  // 4,000
    EXPECT_TRUE(buttons[2]->filter());
    auto face = std::dynamic_pointer_cast<UIIconLabel>(buttons[1]->content());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->textField()->text(), "2,500");

    double before = hints();
    tapOffer(popup, 1);
    // The coins are taken at the tap, but the hints arrive with the reward overlay, between 0.9
    // and 1.1 s later. A check right after the tap would still find the old number of hints.
    EXPECT_DOUBLE_EQ(MyPlayer::getInstance()->coins(), 0);
    EXPECT_TRUE(log.contains("Firebase log: 'purchase_for_coins'"));
    ASSERT_TRUE(std::dynamic_pointer_cast<RewardOverlay>(scene->overlayManager->activePopup()));
    harness.run(0.9);
    EXPECT_DOUBLE_EQ(hints(), before);
    harness.run(0.2);
    EXPECT_DOUBLE_EQ(hints(), before + 3);
    EXPECT_TRUE(popup->isDisposed());
    EXPECT_EQ(closed, 1);
}

TEST_F(UIPopup_OffersTest, AGrantedVideoHoldsEveryButtonUntilItIsInThenCredits) {
    auto popup = queueOffers();
    double before = hints();
    tapOffer(popup, 0);
    EXPECT_TRUE(log.contains("Firebase log: 'watch_ad_start'"));
    EXPECT_TRUE(popup->videoPending());
    for (const auto& b : popup->offerButtons()) EXPECT_FALSE(b->touchable());
    EXPECT_FALSE(popup->closeButton()->touchable());
    // The first button is locked by now, so this second tap must not ask for another video.
    harness.stage.fingers.tapObject(*popup->offerButtons()[0]);
    EXPECT_EQ(ads->pending.size(), 1u);  // one video for one tap

    harness.run(5);  // the video plays; the dialog waits
    EXPECT_FALSE(popup->isHiding());
    ads->answer(AdsSdk::Outcome::Granted);
    EXPECT_TRUE(popup->isHiding());
    ASSERT_TRUE(std::dynamic_pointer_cast<RewardOverlay>(scene->overlayManager->activePopup()));
    harness.run(1.1);
    EXPECT_DOUBLE_EQ(hints(), before + 1);
    EXPECT_TRUE(popup->isDisposed());
    // A video costs no coins, so the starting balance is untouched.
    EXPECT_DOUBLE_EQ(MyPlayer::getInstance()->coins(), 2500);
}

TEST_F(UIPopup_OffersTest, ADeclinedOrMissingVideoShowsOoopsOnceTheOffersHaveGone) {
    // Both rounds use the same scene: first a video that is declined, then none ready at all. Each
    // closes one popup, which makes closed 2 at the end.
    for (bool ready : {true, false}) {
        ads->ready = ready;
        auto popup = queueOffers();
        double before = hints();
        tapOffer(popup, 0);
        // The round without a ready video gets no answer; there the tap alone must already have
        // the popup hiding.
        if (ready) ads->answer(AdsSdk::Outcome::Declined);
        EXPECT_TRUE(popup->isHiding()) << ready;
        EXPECT_EQ(message(), nullptr);  // waits for the offers to slide out
        harness.run(0.6);
        EXPECT_TRUE(popup->isDisposed());
        ASSERT_TRUE(message()) << ready;
        EXPECT_EQ(std::dynamic_pointer_cast<UILabel>(message()->header())->text(),
                  UIPopup_Offers::FAILURE_TITLE);
        EXPECT_DOUBLE_EQ(hints(), before);
        harness.run(1);
        // The message has to go before the next round, whose offers need to become the active
        // popup, and before the final check that the scene runs again.
        message()->hide(true);
        harness.run(0.6);
    }
    EXPECT_FALSE(scene->paused);
    EXPECT_EQ(closed, 2);
}

TEST_F(UIPopup_OffersTest, AVideoThatNeverEndsLetsThePlayerOutAtTheLimit) {
    auto popup = queueOffers();
    double before = hints();
    tapOffer(popup, 0);
    // Stops one second short of the limit. The 1.7 s that follow pass it by 0.7 s, enough for the
    // offers to slide out and the message to take their place.
    harness.run(AdsWrapper::REWARDED_TIMEOUT_MS / 1000 - 1);
    EXPECT_TRUE(popup->videoPending()) << "a video may take its time";
    EXPECT_FALSE(popup->isHiding());
    harness.run(1.7);
    EXPECT_TRUE(popup->isDisposed());
    ASSERT_TRUE(message());
    EXPECT_EQ(std::dynamic_pointer_cast<UILabel>(message()->header())->text(),
              UIPopup_Offers::FAILURE_TITLE);
    // The service answers after all: too late, nothing is given.
    ads->answer(AdsSdk::Outcome::Granted);
    harness.run(1.5);
    EXPECT_DOUBLE_EQ(hints(), before);
    message()->hide(true);
    harness.run(0.6);
    EXPECT_FALSE(scene->paused);
}

TEST_F(UIPopup_OffersTest, AnOutcomeAfterTheSceneHasGoneIsDropped) {
    auto popup = queueOffers();
    double before = hints();
    tapOffer(popup, 0);
    // The scene goes while the video callback is still pending. The local popup pointer keeps the
    // object alive, so its disposed state can still be read after the late answer.
    scene->removeFromParent(true);
    scene.reset();
    ads->answer(AdsSdk::Outcome::Granted);
    harness.run(2);
    EXPECT_DOUBLE_EQ(hints(), before);
    EXPECT_TRUE(popup->isDisposed());
}

TEST_F(UIPopup_OffersTest, ClosingGivesNothingAndLogsNothing) {
    auto popup = queueOffers();
    harness.stage.fingers.tapObject(*popup->closeButton());
    harness.run(0.7);
    EXPECT_TRUE(popup->isDisposed());
    EXPECT_EQ(closed, 1);
    // The capture starts with the fixture, so this covers the opening of the popup as well as its
    // closing.
    EXPECT_FALSE(log.contains("Firebase log"));
    EXPECT_DOUBLE_EQ(MyPlayer::getInstance()->coins(), 2500);
    EXPECT_TRUE(ads->pending.empty());
}

}  // namespace

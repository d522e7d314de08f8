#include <gtest/gtest.h>

#include <vector>

#include "base/time/Tweener.h"
#include "platform/DisplayFixtures.h"
#include "platform/display/BitmapFont.h"
#include "platform/runtime/SoundManager.h"
#include "support/view/StageHarness.h"
#include "view/widgets/UIProgressBar.h"

using namespace zu;

namespace {

// A 400 x 50 bar whose foreground spans its whole texture, a 40 x 60 handle
// and 30 x 30 stars, all in one made-up "ui_core".
class UIProgressBarTest : public ::testing::Test {
  protected:
    UIProgressBarTest() {
        auto sheet = Texture::fromColor(1024, 256, 0xFFFFFFFF);
        assets->addTextureAtlas("ui_core",
                                TextureAtlas::fromXml(sheet, R"(<TextureAtlas imagePath="x.png">
            <SubTexture name="progress_bar_handle" x="0" y="100" width="40" height="60"/>
            <SubTexture name="progress_bar_divide_star_dark" x="100" y="100" width="30" height="30"/>
            <SubTexture name="progress_bar_divide_star_lit" x="200" y="100" width="30" height="30"/>
            </TextureAtlas>)"));
        assets->addTexture("bar_empty", Texture::fromColor(400, 50, 0xFF333333));
        assets->addTexture("bar_full", Texture::fromColor(400, 50, 0xFF00FF00));
        BitmapFont::registerFont(UIProgressBar::CAPTION_FONT, test::blockFont());
    }
    ~UIProgressBarTest() override {
        Tweener::killAll();
        BitmapFont::unregisterFont(UIProgressBar::CAPTION_FONT);
    }

    UIProgressBarPtr bar(const std::string& caption = "") {
        auto b =
            GameObject::create<UIProgressBar>(assets, "ui_core", "bar_empty", "bar_full", caption);
        stage.stage->addChild(b);
        return b;
    }
    // A slider at twice its size, centred at (600, 800): 800 units wide on
    // the stage, from x 200 to 1000.
    UIProgressBarPtr slider() {
        auto b = bar();
        b->addDragCircle("ui_core", "progress_bar_handle");
        b->setScale(2);
        b->setPosition(600, 800);
        b->addEventListener(GameEvent::UI_UPDATE_PROGRESS_BAR, [this](Event& e) {
            GameEvent::deliver(e, [this](GameEvent& ge) {
                reports.push_back(ge.result()->get("percent").asNumber());
            });
        });
        return b;
    }
    static void run(double seconds) {
        for (int i = 0; i < 60 * seconds; ++i) Tweener::advanceTime(1.0 / 60);
    }
    static int plays(const std::string& sound) { return SoundManager::instance().playCount(sound); }
    // How much of its art the foreground shows, from its right-hand texture
    // coordinate and its width.
    static void expectShows(const UIProgressBar& b, double percent) {
        // Texture coordinates are single precision.
        EXPECT_NEAR(b.foreground()->texCoords(1).x, percent / 100, 1e-6);
        EXPECT_NEAR(b.foreground()->texCoords(3).x, percent / 100, 1e-6);
        EXPECT_NEAR(b.foreground()->width(), 4 * percent, 1e-4);
        EXPECT_DOUBLE_EQ(b.foreground()->texCoords(0).x, 0);
        EXPECT_DOUBLE_EQ(b.foreground()->texCoords(2).x, 0);
    }

    AssetStorePtr assets = AssetStore::create();
    test::StageHarness stage;
    std::vector<double> reports;
};

TEST_F(UIProgressBarTest, ThePercentageShowsTheLeftPartOfTheArtAndIsClamped) {
    auto b = bar();
    EXPECT_FALSE(b->touchable());
    EXPECT_DOUBLE_EQ(b->pivotX(), 200);
    EXPECT_DOUBLE_EQ(b->pivotY(), 25);

    b->setProgress(25);
    expectShows(*b, 25);
    EXPECT_DOUBLE_EQ(b->foreground()->x(), 0);  // from the bar's left edge

    b->setProgressPercent(150);
    EXPECT_DOUBLE_EQ(b->progress(), 100);
    expectShows(*b, 100);

    // 0 (and anything below) only hides the foreground; the bar keeps what
    // it held, and the same value shows it again.
    b->setProgress(40);
    b->setProgressPercent(-5);
    EXPECT_DOUBLE_EQ(b->foreground()->alpha(), 0);
    EXPECT_DOUBLE_EQ(b->progress(), 40);
    expectShows(*b, 40);
    b->setProgress(40);
    EXPECT_DOUBLE_EQ(b->foreground()->alpha(), 1);
    expectShows(*b, 40);
}

TEST_F(UIProgressBarTest, AnAnimatedChangeStoresAtOnceAndGrowsOverHalfASecond) {
    auto b = bar();
    b->setProgress(20);
    b->setProgressPercent(80, true);
    EXPECT_DOUBLE_EQ(b->progress(), 80);
    expectShows(*b, 20);

    run(0.25);
    // A cubic ease-out is 7/8 of the way at half time.
    EXPECT_NEAR(b->displayedProgress(), 20 + 60 * 0.875, 0.5);
    expectShows(*b, b->displayedProgress());

    // A new change stops the first where it stands and goes on from there.
    double from = b->displayedProgress();
    b->setProgressPercent(30, true);
    EXPECT_DOUBLE_EQ(b->displayedProgress(), from);
    run(0.5);
    EXPECT_DOUBLE_EQ(b->displayedProgress(), 30);
    expectShows(*b, 30);

    // A bar disposed while it animates is left alone.
    b->setProgressPercent(90, true);
    b->removeFromParent(true);
    run(0.5);
    EXPECT_LT(b->displayedProgress(), 90);
}

TEST_F(UIProgressBarTest, TheSliderReportsWhereTheFingerIsWhateverItsScaleAndPlace) {
    auto b = slider();
    EXPECT_TRUE(b->touchable());
    EXPECT_DOUBLE_EQ(b->handle()->y(), -3);
    int clicks = plays(UIProgressBar::DRAG_SOUND);

    stage.fingers.press(600, 800);
    EXPECT_TRUE(b->dragging);
    EXPECT_EQ(plays(UIProgressBar::DRAG_SOUND), clicks + 1);
    EXPECT_TRUE(reports.empty());  // the press alone changes nothing

    struct Case {
        double stageX, percent;
    };
    for (Case c : {Case{100, 0.1}, Case{200, 0.1}, Case{1100, 100}, Case{600, 50}, Case{400, 25}}) {
        stage.fingers.move(c.stageX, 820);
        ASSERT_FALSE(reports.empty());
        EXPECT_NEAR(reports.back(), c.percent, 1e-9) << "finger at " << c.stageX;
        EXPECT_NEAR(b->progress(), c.percent, 1e-9);
    }
    stage.fingers.release(1000, 900);
    EXPECT_FALSE(b->dragging);
    EXPECT_DOUBLE_EQ(reports.back(), 100);
    EXPECT_EQ(reports.size(), 6u);

    run(0.5);
    EXPECT_DOUBLE_EQ(b->handle()->x(), 400);  // the handle follows the display
    expectShows(*b, 100);
}

TEST_F(UIProgressBarTest, ATapOnTheSliderReportsOnceAtTheRelease) {
    auto b = slider();
    stage.fingers.tap(300, 800);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], 12.5, 1e-9);
    run(0.5);
    EXPECT_NEAR(b->handle()->x(), 50, 1e-9);
}

TEST_F(UIProgressBarTest, DividersLightWhenTheBarReachesThemUnlessLocked) {
    auto b = bar();
    b->addDivider(50);
    b->addDivider(75);
    const auto& half = b->dividers()[0];
    EXPECT_DOUBLE_EQ(half->x(), 200);
    EXPECT_DOUBLE_EQ(half->y(), UIProgressBarDivider::DROP);
    int stars = plays(UIProgressBarDivider::LIT_SOUND);

    b->setProgress(50);
    EXPECT_TRUE(half->lit());
    EXPECT_FALSE(b->dividers()[1]->lit());
    b->setProgress(60);
    EXPECT_EQ(plays(UIProgressBarDivider::LIT_SOUND), stars + 1);  // once, on lighting
    EXPECT_EQ(half->image()->texture(), assets->getTexture(UIProgressBar::DIVIDER_LIT));

    b->setProgress(49);
    EXPECT_FALSE(half->lit());
    EXPECT_EQ(half->image()->texture(), assets->getTexture(UIProgressBar::DIVIDER_UNLIT));

    // An animated change lights them only at its end.
    b->setProgressPercent(80, true);
    run(0.25);
    EXPECT_FALSE(half->lit());
    run(0.3);
    EXPECT_TRUE(half->lit());
    EXPECT_TRUE(b->dividers()[1]->lit());

    // Locked ones keep their state.
    b->setProgress(10);
    b->lightDividers(5);
    b->setProgress(5);
    EXPECT_TRUE(half->lit());
    EXPECT_TRUE(b->dividers()[1]->lit());
}

TEST_F(UIProgressBarTest, AnEmptyCaptionHidesTheLabelAndASpaceLeavesItForTheCaller) {
    EXPECT_FALSE(bar()->label->visible());
    auto spaced = bar(" ");
    EXPECT_TRUE(spaced->label->visible());
    spaced->label->setText("3 / 10");
    EXPECT_EQ(spaced->label->text(), "3 / 10");
    // Centred over the background.
    EXPECT_DOUBLE_EQ(spaced->label->x(), 0);
    EXPECT_DOUBLE_EQ(spaced->label->width(), 400);
}

}  // namespace

/*
 * Puts the tutorial popup on a scene loaded with UI art and checks where its caption, panel art,
 * clip and gradient land. A test builds its EngineModels first, then the ScreenshotScene that the
 * popups are created on. Expected places are the popup's own constants multiplied by the measured
 * panel width over FRAME_WIDTH, so the checks do not depend on the scale the panel is drawn at.
 * The first test also saves a picture, while the others compare rectangles.
 */
#include <gtest/gtest.h>

#include "support/view/EngineModels.h"
#include "support/view/ScreenshotScene.h"
#include "view/tutorial/TutorialObject.h"

using namespace zu;

namespace {

// The caption's glyphs in the panel's space.
Rectangle captionText(UIPopup_Tutorial& popup) {
    const TextFieldPtr& text = popup.caption()->textField();
    // Text bounds come in the field's own space; the matrix brings them into the panel's, where
    // the frame is measured too, so the two can be compared directly.
    return text->getTransformationMatrix(popup.panel().get()).transformRect(text->textBounds());
}

}  // namespace

TEST(TutorialScreenshot, TheFirstTutorialOverTheHub) {
    test::EngineModels models{"tutorial_shot"};
    test::ScreenshotScene shot(
        {"assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1", "assets/menu/bg"});
    auto tutorials = GameObject::create<TutorialObject>(shot.scene);
    auto popup = tutorials->showTutorial("start", "Tutorial_1", "domino",
                                         "Drag tiles into empty slots, match adjacent dots");
    // Gives the popup time to get its clip and start it, which is not taken for granted right
    // after showTutorial().
    shot.run(2);
    ASSERT_TRUE(popup->clip());
    EXPECT_TRUE(popup->clip()->isPlaying());
    EXPECT_TRUE(shot.save("tutorial_popup.png"));
}

TEST(TutorialScreenshot, ACaptionStaysInsideThePanelsTopBandClearOfItsRim) {
    test::EngineModels models{"tutorial_caption"};
    test::ScreenshotScene shot({"assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1"});
    const struct {
        const char* caption;
        // Whether the caption is too long for CAPTION_SIZE and has to be set smaller to fit the
        // band.
        bool shrunk;
    } cases[] = {
        {"Free keys to open locked tiles", false},
        {"Drag tiles into empty slots, match adjacent dots", false},
        {"Drag tiles from the tray into the empty slots of the board and match the dots of "
         "every neighbouring half, then free the bonus by surrounding it",
         true},
    };
    for (const auto& c : cases) {
        auto popup =
            GameObject::create<UIPopup_Tutorial>(shot.scene, "Tutorial_1", "domino", c.caption);
        ASSERT_TRUE(popup->caption()) << c.caption;
        const UIObject& panel = *popup->panel();
        const Rectangle frame = panel.baseContainer()->getBounds(&panel);
        // Converts the constants' units into the panel's: a frame measured at half of FRAME_WIDTH
        // gives 0.5, and halves the margin with it.
        const double k = frame.width / UIPopup_Tutorial::FRAME_WIDTH;
        const double margin = UIPopup_Tutorial::CAPTION_MARGIN * k;
        const Rectangle text = captionText(*popup);
        EXPECT_GE(text.left(), frame.left() + margin) << c.caption;
        EXPECT_LE(text.right(), frame.right() - margin) << c.caption;
        EXPECT_GE(text.top(), frame.top() + UIPopup_Tutorial::CAPTION_TOP * k) << c.caption;
        // Centred across the panel.
        EXPECT_NEAR(text.left() - frame.left(), frame.right() - text.right(), 2) << c.caption;
        // Within the band at the top of the panel.
        EXPECT_LE(
            text.bottom(),
            frame.top() + (UIPopup_Tutorial::CAPTION_TOP + UIPopup_Tutorial::CAPTION_HEIGHT) * k)
            << c.caption;
        // The 1e-9 keeps rounding in the scaled size from passing for a shrink. Comparing with
        // c.shrunk also catches a short caption that was shrunk needlessly.
        EXPECT_EQ(popup->caption()->textField()->appliedSize() <
                      UIPopup_Tutorial::CAPTION_SIZE * k - 1e-9,
                  c.shrunk)
            << c.caption;
        popup->dispose();
    }
}

TEST(TutorialScreenshot, ThePanelsArtSitsAtTheStagesCentreWhereverItsClipIsPushed) {
    test::EngineModels models{"tutorial_centre"};
    test::ScreenshotScene shot({"assets/common/ui/core/etc1", "assets/common/ui/core_icons/etc1"});
    const struct {
        const char* name;
        const char* game;
        const char* animation;
        std::optional<Point> offset;
    } cases[] = {
        {"no offset", "domino", "Tutorial_1", std::nullopt},
        {"the lumberjack game's offset", "lumberjack", "Tutorial_lumberjack", Point{-170, 0}},
        {"pushed past the art's right and top", "lumberjack", "Tutorial_lumberjack",
         Point{500, -300}},
    };
    // Shows the popup until its clip plays; the clip's holder's place in
    // the panel, and the panel's frame.
    struct Placed {
        Point holder;
        Rectangle frame;
    };
    // Steps the scene by 0.1, at most 50 times, and stops as soon as the clip plays. A clip that
    // never plays fails the check but still returns, which is why the holder below may be null.
    auto show = [&](const std::shared_ptr<UIPopup_Tutorial>& popup, const char* name) {
        shot.scene->popupManager->queuePopup(popup);
        for (int i = 0; i < 50 && !(popup->clip() && popup->clip()->isPlaying()); ++i)
            shot.run(0.1);
        EXPECT_TRUE(popup->clip() && popup->clip()->isPlaying()) << name;
        UIObject& panel = *popup->panel();
        const DisplayObject* holder = popup->clip() ? popup->clip()->parent() : nullptr;
        return Placed{holder ? Point{holder->x(), holder->y()} : Point{},
                      panel.baseContainer()->getBounds(&panel)};
    };
    for (const auto& c : cases) {
        // The same clip without an offset: where the offset starts from.
        auto plain = GameObject::create<UIPopup_Tutorial>(shot.scene, c.animation, c.game,
                                                          "Caption", std::nullopt);
        const Placed base = show(plain, c.name);
        // Both popups go through the same popup manager, so the plain one is hidden and the scene
        // stepped before the next is queued.
        plain->hide(false);
        shot.run(0.1);

        auto popup = GameObject::create<UIPopup_Tutorial>(shot.scene, c.animation, c.game,
                                                          "Caption", c.offset);
        const Placed placed = show(popup, c.name);
        ASSERT_TRUE(popup->clip()) << c.name;

        const Stage& stage = *popup->stage();
        // Measures the image alone, in stage space. The panel's own bounds could grow with a clip
        // pushed past its edge and shift the centre.
        const Rectangle art = popup->panelImage()->getBounds(&stage);
        EXPECT_NEAR(art.x + art.width / 2, stage.stageWidth() / 2, 1) << c.name;
        EXPECT_NEAR(art.y + art.height / 2, stage.stageHeight() / 2, 1) << c.name;

        // The clip and its gradient keep their places on the panel: the
        // clip where it sits without an offset, moved by the offset.
        const Rectangle& frame = placed.frame;
        const double k = frame.width / UIPopup_Tutorial::FRAME_WIDTH;
        const Point offset = c.offset.value_or(Point{});
        // The offset counts in panel units and is not multiplied by k: with {-170, 0} the holder
        // stands 170 to the left of its plain place.
        EXPECT_NEAR(placed.holder.x - base.holder.x, offset.x, 1e-6) << c.name;
        EXPECT_NEAR(placed.holder.y - base.holder.y, offset.y, 1e-6) << c.name;
        UIObject& panel = *popup->panel();
        const Rectangle band = popup->gradient()->getBounds(&panel);
        EXPECT_NEAR(band.x, frame.x + UIPopup_Tutorial::GRADIENT_X * k, 1e-6) << c.name;
        EXPECT_NEAR(band.width, UIPopup_Tutorial::GRADIENT_WIDTH * k, 1e-6) << c.name;
        const Rectangle clip = popup->clip()->parent()->getBounds(&panel);
        // Holds for the {500, -300} case alone, and proves that its clip really reaches past the
        // art, so that the centre check above means something.
        if (c.offset && c.offset->x > 0) {
            EXPECT_GT(clip.right(), frame.right()) << c.name;
        }
        if (c.offset && c.offset->y < 0) {
            EXPECT_LT(clip.top(), frame.top()) << c.name;
        }

        popup->hide(false);
        shot.run(0.1);
    }
}

/*
 * Checks the arithmetic that aligns, fits, stretches and snaps views, mainly against a stage of
 * 1200 x 1600. A test wraps a plain quad in a container with view(), which also puts it on the
 * stage, calls a function of AlignUtils and reads back the position or size. The expected numbers
 * follow from the stage size, the visible bounds and the pivot. Two things are static and outlive
 * a test: the running tweens, which TearDown() ends, and the stage size set by hand, which the
 * test that changes it puts back.
 */
#include <gtest/gtest.h>

#include "base/time/Tweener.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "view/core/GameObject.h"
#include "view/layout/AlignUtils.h"

using namespace zu;

namespace {

class AlignUtilsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Tweens belong to the static Tweener, not to the fixture. One left running would still
        // hold its view in the next test.
        Tweener::killAll();
        stage->dispose();
    }
    // A view of one visible box w x h at (bx, by) inside it.
    GameObjectPtr view(double w, double h, double bx = 0, double by = 0) {
        auto v = GameObject::create<GameObject>("v");
        auto q = Quad::create(w, h);
        q->setPosition(bx, by);
        v->addChild(q);
        stage->addChild(v);
        return v;
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1200, 1600);
};

TEST_F(AlignUtilsTest, AlignmentAlongOneAxis) {
    struct Case {
        const char* alignment;
        double width, pivot, boxX, expected;
    };
    // The pivot is added to the place of the left edge. Centred with pivot 150: (1200 - 300) / 2 =
    // 450, plus 150 gives 600. Right with pivot 100: 1200 - 300 = 900, plus 100 gives 1000.
    const Case cases[] = {
        {"center", 300, 0, 0, 450},
        {"center", 300, 150, 0, 600},
        {"right", 300, 0, 0, 900},
        {"right", 300, 100, 0, 1000},
        {"left", 300, 40, 0, 40},
        // Any other name keeps the left edge of the visible bounds.
        {"middle", 300, 0, 25, 25},
        // Halves round upwards: 600 - 150.5 = 449.5 gives 450.
        {"center", 301, 0, 0, 450},
        {"center", 299, 0, 0, 451},  // 450.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + " " + std::to_string(c.width));
        auto v = view(c.width, 50, c.boxX);
        v->setPivotX(c.pivot);
        AlignUtils::alignToStageHoriz(*v, c.alignment);
        EXPECT_EQ(v->x(), c.expected);
    }
    struct VCase {
        const char* alignment;
        double height, pivot, expected;
    };
    // The same sums on the height of 1600: the centre is (1600 - 100) / 2 = 750, and the bottom
    // with pivot 50 is 1600 - 100 + 50 = 1550.
    const VCase vcases[] = {{"top", 100, 5, 5},
                            {"center", 100, 0, 750},
                            {"bottom", 100, 0, 1500},
                            {"bottom", 100, 50, 1550}};
    for (const VCase& c : vcases) {
        SCOPED_TRACE(c.alignment);
        auto v = view(10, c.height);
        v->setPivotY(c.pivot);
        AlignUtils::alignToStageVert(*v, c.alignment);
        EXPECT_EQ(v->y(), c.expected);
    }
}

TEST_F(AlignUtilsTest, RoundingIsHalvesUpwards) {
    struct Case {
        double in, out;
    };
    // Upwards means towards positive infinity, so -10.5 gives -10, where std::round would give
    // -11.
    const Case cases[] = {{10.5, 11}, {-10.5, -10}, {10.49, 10}, {-10.51, -11}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(AlignUtils::round(c.in), c.out) << c.in;
}

TEST_F(AlignUtilsTest, AnimatedAlignmentTweensToTheUnroundedValue) {
    auto v = view(301, 50);
    // With the flag set the call only starts a tween, so x is still 0 until the Tweener is
    // advanced. The target is (1200 - 301) / 2 = 449.5, which the direct call in the table above
    // rounds to 450.
    AlignUtils::alignToStageHoriz(*v, "center", true);
    EXPECT_EQ(v->x(), 0);
    Tweener::advanceTime(0.25);
    EXPECT_GT(v->x(), 0);
    EXPECT_LT(v->x(), 449.5);
    Tweener::advanceTime(0.25);
    EXPECT_DOUBLE_EQ(v->x(), 449.5);
}

TEST_F(AlignUtilsTest, AnObjectWithoutAParentCannotBeAligned) {
    auto loose = GameObject::create<GameObject>("loose");
    // Caught by hand because the message is checked too. FAIL() ends the test if nothing is
    // thrown.
    try {
        AlignUtils::alignToStageVert(*loose, "center");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can't align object which is not on stage");
    }
    auto ref = view(10, 10);
    EXPECT_THROW(AlignUtils::alignToObjectHoriz(*loose, *ref, "left"), std::logic_error);
    // Snapping one does nothing.
    AlignUtils::snapToObject(*loose, *ref, "right");
    EXPECT_EQ(loose->x(), 0);
}

TEST_F(AlignUtilsTest, AViewNotYetOnTheStageAlignsAgainstTheStageSizeSetAtStartUp) {
    auto popup = GameObject::create<GameObject>("popup");
    auto panel = GameObject::create<GameObject>("panel");
    panel->addChild(Quad::create(100, 100));
    popup->addChild(panel);
    // The panel has a parent, so the call does not throw, though neither of them is on a stage.
    // The size used is then the static one: 1600 - 100 = 1500, and after the change below 2000 -
    // 100 = 1900.
    AlignUtils::alignToStageVert(*panel, "bottom");
    EXPECT_EQ(panel->y(), 1500);  // the design size until start-up says otherwise
    AlignUtils::setStageSize(1200, 2000);
    AlignUtils::alignToStageVert(*panel, "bottom");
    EXPECT_EQ(panel->y(), 1900);
    // On a stage, the stage's own size counts.
    auto onStage = view(100, 100);
    AlignUtils::alignToStageVert(*onStage, "bottom");
    EXPECT_EQ(onStage->y(), 1500);
    // The size is static, so it must be put back for the tests that follow. A failed EXPECT does
    // not leave the test, so this line is still reached.
    AlignUtils::setStageSize(1200, 1600);
}

TEST_F(AlignUtilsTest, AMaskedObjectIsAlignedByItsMask) {
    auto v = view(1000, 50);
    Rectangle mask{0, 0, 200, 50};
    v->setClipRect(&mask);
    AlignUtils::alignToStageHoriz(*v, "center");
    // (1200 - 200) / 2 with the mask's width; the full width of 1000 would give 100.
    EXPECT_EQ(v->x(), 500);
}

TEST_F(AlignUtilsTest, AlignToAnObjectUsesItsReportedSize) {
    auto ref = view(400, 100);
    auto label = GameObject::create<GameObject>("label");
    label->addChild(Quad::create(100, 20));
    ref->addChild(label);
    // The label is a child of the reference, so its place is counted from the reference's own
    // origin: (400 - 100) / 2 = 150 across and 100 - 20 = 80 down.
    AlignUtils::alignToObjectHoriz(*label, *ref, "center");
    AlignUtils::alignToObjectVert(*label, *ref, "bottom");
    EXPECT_EQ(label->x(), 150);
    EXPECT_EQ(label->y(), 80);
    label->setPivotY(5);
    AlignUtils::alignToObjectVert(*label, *ref, "top");
    EXPECT_EQ(label->y(), 5);
}

TEST_F(AlignUtilsTest, FitGivesTheRectangleOfEachMode) {
    struct Case {
        const char* mode;
        bool centre, enlarging;
        Rectangle expected;
    };
    // For 100 x 50 into 400 x 400 the two factors are 4 and 8. "showAll" takes the smaller, giving
    // 400 x 200, and centring adds (400 - 200) / 2 = 100 to y. "noBorder" takes the larger, giving
    // 800 x 400. Without enlarging the factor stays at 1.
    const Case cases[] = {
        {"showAll", false, true, {0, 0, 400, 200}},  {"showAll", true, true, {0, 100, 400, 200}},
        {"noBorder", false, true, {0, 0, 800, 400}}, {"none", false, true, {0, 0, 100, 50}},
        {"showAll", false, false, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Rectangle out;
        // The result is both returned and written through the last argument, and the two have to
        // agree.
        Rectangle r = AlignUtils::fit({0, 0, 100, 50}, {0, 0, 400, 400}, c.mode, false, c.centre,
                                      c.enlarging, &out);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(out, c.expected);
    }
    try {
        AlignUtils::fit({0, 0, 1, 1}, {0, 0, 1, 1}, "stretch");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid scaleMode: stretch");
    }
}

TEST_F(AlignUtilsTest, PixelSnappingMovesTheFactorToWholeOrUnitFractions) {
    struct Case {
        const char* mode;
        double into, factor;
    };
    // "showAll" snaps downwards so that the result still fits (200 in 250), "noBorder" upwards so
    // that it still covers (300 over 250).
    const Case cases[] = {
        {"showAll", 250, 2},        // 2.5 down to 2
        {"showAll", 40, 1.0 / 3},   // 0.4 down to 1/3
        {"noBorder", 250, 3},       // 2.5 up to 3
        {"noBorder", 60, 1},        // 0.6 up to 1
        {"noBorder", 25, 1.0 / 3},  // 1/4 gives 1/3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.into));
        Rectangle r = AlignUtils::fit({0, 0, 100, 100}, {0, 0, c.into, c.into}, c.mode, true);
        EXPECT_DOUBLE_EQ(r.width, 100 * c.factor);
    }
}

TEST_F(AlignUtilsTest, FitInAndStretchSetSizeAndPlace) {
    auto target = view(400, 400, 0, 0);
    target->setPosition(300, 300);
    auto obj = view(100, 50);
    AlignUtils::fitIn(*obj, *target, true, false);
    EXPECT_DOUBLE_EQ(obj->width(), 400);
    EXPECT_DOUBLE_EQ(obj->height(), 200);
    EXPECT_EQ(obj->x(), 0);  // not centred: the origin, wherever the target is
    EXPECT_EQ(obj->y(), 0);
    // The object is 400 x 200 by now and keeps its 2:1 shape: 200 x 100, centred in the height of
    // 200 by (200 - 100) / 2 = 50 below the rectangle's top at 20.
    AlignUtils::fitInRect(*obj, {10, 20, 200, 200});
    EXPECT_DOUBLE_EQ(obj->width(), 200);
    EXPECT_DOUBLE_EQ(obj->y(), 20 + 50);

    auto bg = view(300, 900);
    // Width and height are set independently, by 4 and by 1600 / 900, so the shape is not kept.
    AlignUtils::stretchToStage(*bg);
    EXPECT_DOUBLE_EQ(bg->width(), 1200);
    EXPECT_DOUBLE_EQ(bg->height(), 1600);

    auto panel = view(600, 400);
    // The smaller of 1200 / 600 = 2 and 1600 / 400 = 4 is used, which leaves 800 of free height.
    // "top" puts all of it below the panel.
    AlignUtils::fitStage(*panel, "center", "top");
    EXPECT_DOUBLE_EQ(panel->width(), 1200);
    EXPECT_DOUBLE_EQ(panel->height(), 800);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(panel->y(), 0);
}

TEST_F(AlignUtilsTest, CoverScalesEvenlyAndCentresWhatSpillsOver) {
    struct Case {
        double artW, artH;
        Rectangle into, covered;
    };
    // The larger factor wins and the overhang is shared by both sides. Second row: 2700 / 1600 =
    // 1.6875, so the width is 2025 and x is (1200 - 2025) / 2 = -412.5. Last row: 200 / 400 = 0.5
    // beats 100 / 400, so y is (100 - 200) / 2 = -50.
    const Case cases[] = {
        {1200, 1600, {0, 0, 1200, 1600}, {0, 0, 1200, 1600}},
        // A taller stage: the sides are cut, the picture keeps its shape.
        {1200, 1600, {0, 0, 1200, 2700}, {-412.5, 0, 2025, 2700}},
        {600, 400, {0, 0, 1200, 1600}, {-600, 0, 2400, 1600}},
        {400, 400, {100, 0, 200, 100}, {100, -50, 200, 200}},
    };
    for (const Case& c : cases) {
        auto bg = view(c.artW, c.artH);
        AlignUtils::coverRect(*bg, c.into);
        EXPECT_DOUBLE_EQ(bg->scaleX(), bg->scaleY()) << c.into.height;
        EXPECT_EQ(bg->getBounds(stage.get()), c.covered) << c.into.height;
    }
}

TEST_F(AlignUtilsTest, SnapPlacesBesideTheReference) {
    auto ref = view(100, 40);
    ref->setPosition(500, 300);
    struct Case {
        const char* side;
        double x, y;
    };
    // Snapping changes one axis and copies the reference's coordinate on the other: "right" gives
    // 500 + 100 = 600 with y still 300, "bottom" gives 300 + 40 = 340 with x still 500.
    const Case cases[] = {
        {"left", 400, 300}, {"right", 600, 300}, {"top", 500, 260}, {"bottom", 500, 340}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        auto obj = view(10, 10);
        AlignUtils::snapToObject(*obj, *ref, c.side);
        EXPECT_EQ(obj->x(), c.x);
        EXPECT_EQ(obj->y(), c.y);
    }
}

}  // namespace

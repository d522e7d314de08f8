/*
 * Checks the geometry, ownership and event side of the display tree: how points and bounds map
 * between spaces, how containers keep and dispose children, and how hits, touches and frame events
 * find their objects. The tests build small trees of sprites and quads and compare the answers
 * with figures worked out by hand. The hit and touch tests share one scene whose stage coordinates
 * are fixed, so a finger position stands for a known object. Touch listeners write to a common
 * log, and the order of its entries is checked as well as their content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "support/view/StageHarness.h"
#include "support/view/TouchDriver.h"

namespace zu {
namespace {

// An absolute tolerance: the figures compared stay within a few hundred, where the rounding of
// sines and cosines is many orders smaller.
constexpr double EPS = 1e-9;

// A failure here is reported at the helper's own lines, so tests that run through a table set a
// SCOPED_TRACE to tell which row failed.
void expectPoint(Point p, double x, double y) {
    EXPECT_NEAR(p.x, x, EPS);
    EXPECT_NEAR(p.y, y, EPS);
}

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, EPS);
    EXPECT_NEAR(r.y, y, EPS);
    EXPECT_NEAR(r.width, w, EPS);
    EXPECT_NEAR(r.height, h, EPS);
}

TEST(DisplayTransform, MapsLocalPointsThroughPositionScaleRotationAndPivot) {
    struct Case {
        const char* what;
        double x, y, scaleX, scaleY, rotation, pivotX, pivotY;
        Point local, global;
    };
    // The pivot is taken off first, then come scale, rotation and position. For the turn about the
    // pivot, (10, 20) less (10, 0) is (0, 20); a quarter turn takes (x, y) to (-y, x), giving
    // (-20, 0); adding (100, 50) gives (80, 50).
    const Case cases[] = {
        {"translation", 100, 50, 1, 1, 0, 0, 0, {3, 4}, {103, 54}},
        {"scale", 10, 20, 2, 3, 0, 0, 0, {5, 5}, {20, 35}},
        {"pivot lands on the position", 100, 50, 1, 1, 0, 10, 20, {10, 20}, {100, 50}},
        {"quarter turn", 100, 50, 1, 1, M_PI / 2, 0, 0, {0, 20}, {80, 50}},
        {"quarter turn about the pivot", 100, 50, 1, 1, M_PI / 2, 10, 0, {10, 20}, {80, 50}},
        {"scale then turn", 0, 0, 2, 1, M_PI / 2, 0, 0, {5, 0}, {0, 10}},
        {"mirror", 50, 0, -1, 1, 0, 0, 0, {10, 10}, {40, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>();
        auto o = Quad::create(40, 40);
        o->setPosition(c.x, c.y);
        o->setScaleX(c.scaleX);
        o->setScaleY(c.scaleY);
        o->setRotation(c.rotation);
        o->setPivotX(c.pivotX);
        o->setPivotY(c.pivotY);
        // The stage itself has no transform set, so the global point is the quad's own mapping and
        // nothing else.
        stage->addChild(o);
        expectPoint(o->localToGlobal(c.local), c.global.x, c.global.y);
        // The same pair is used backwards, so a row also proves that the inverse undoes mirroring
        // and unequal scales.
        expectPoint(o->globalToLocal(c.global), c.local.x, c.local.y);
    }
}

TEST(DisplayTransform, NestedScalesAndRotationsCompose) {
    auto root = std::make_shared<Sprite>();
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(10, 10);
    parent->setScale(2);
    auto child = Quad::create(10, 10);
    child->setPosition(5, 5);
    child->setScale(3);
    parent->addChild(child);
    root->addChild(parent);

    // From the inside out: 1 * 3 + 5 = 8 in the parent, then 8 * 2 + 10 = 26 in the root. Applying
    // the parent first would give another figure.
    expectPoint(child->localToGlobal({1, 1}), 26, 26);
    Matrix toParent = child->getTransformationMatrix(parent.get());
    expectPoint(toParent.transform(1, 1), 8, 8);

    // Into a sibling's space: through the common root and back down.
    auto sibling = std::make_shared<Sprite>();
    sibling->setPosition(100, 0);
    sibling->setRotation(M_PI / 2);
    root->addChild(sibling);
    Point inSibling = child->getTransformationMatrix(sibling.get()).transform(1, 1);
    // With no target the matrix leads to the top of the tree. The root is not transformed, so this
    // is the same global point as above.
    Point back = sibling->getTransformationMatrix(nullptr).transform(inSibling);
    expectPoint(back, 26, 26);
    // The global (26, 26) less the sibling's (100, 0) is (-74, 26); undoing a quarter turn takes
    // (x, y) to (y, -x), which gives (26, 74).
    expectPoint(inSibling, 26, 74);
}

TEST(DisplayTransform, ATransformSetWholeIsTakenApartWithThePivotAtTheOrigin) {
    struct Case {
        const char* what;
        Matrix m;
        double rotation;
    };
    const double c = std::cos(0.5), s = std::sin(0.5);
    // Matrices are written a, b, c, d, tx, ty. The mirrored one could also be read as a half turn
    // with a flipped y scale; the expected rotation of 0 settles that the mirror goes into the
    // scale. In the quarter turn a is 0, so the angle cannot be had from b / a.
    const Case cases[] = {
        {"moved", {1, 0, 0, 1, 30, -40}, 0},
        {"zoomed about a point", {2.5, 0, 0, 2.5, -120, -80}, 0},
        {"mirrored", {-1, 0, 0, 2, 10, 0}, 0},
        {"turned and stretched", {3 * c, 3 * s, -2 * s, 2 * c, 5, 6}, 0.5},
        {"a quarter turn", {0, 1, -1, 0, 0, 0}, M_PI / 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto o = Quad::create(10, 10);
        // Pivot and rotation start out non-zero, so that anything left over from before the matrix
        // was set shows up in the checks below.
        o->setPivotX(4);
        o->setPivotY(7);
        o->setRotation(1);
        o->setTransformationMatrix(k.m);
        EXPECT_EQ(o->pivotX(), 0);
        EXPECT_EQ(o->pivotY(), 0);
        EXPECT_NEAR(o->rotation(), k.rotation, EPS);
        // The matrix is put together again from the separate properties, so a wrong split between
        // scale, rotation and position shows even where the rotation is right.
        Matrix back = o->transformationMatrix();
        // The first pair is spelled out so that the element type of the list can be deduced; the
        // bare braces after it are converted to that type.
        for (auto [got, want] : {std::pair{back.a, k.m.a},
                                 {back.b, k.m.b},
                                 {back.c, k.m.c},
                                 {back.d, k.m.d},
                                 {back.tx, k.m.tx},
                                 {back.ty, k.m.ty}})
            EXPECT_NEAR(got, want, EPS);
    }
    // The way a zoom works: read the transform relative to the stage, scale
    // it about a stage point and write it back; that point stays put.
    auto stage = std::make_shared<Sprite>();
    auto view = std::make_shared<Sprite>();
    view->addChild(Quad::create(100, 100));
    view->setPosition(20, 30);
    view->setScale(0.5);
    stage->addChild(view);
    Point fixed{45, 55};
    // Taken before the transform changes: (45 - 20) / 0.5 = 50 and (55 - 30) / 0.5 = 50, the
    // view's own point under the fixed one.
    Point under = view->globalToLocal(fixed);
    Matrix m = view->getTransformationMatrix(stage.get());
    // The steps apply from left to right: the fixed point is moved to the origin, then everything
    // is doubled and moved back. The offset goes from (20, 30) to (-25, -25) and then to (-50 +
    // 45, -50 + 55) = (-5, 5), with scale 1, so (50, 50) lands on (45, 55) again.
    m = m.then({1, 0, 0, 1, -fixed.x, -fixed.y}).then({2, 0, 0, 2, fixed.x, fixed.y});
    view->setTransformationMatrix(m);
    EXPECT_DOUBLE_EQ(view->scaleX(), 1);
    expectPoint(view->localToGlobal(under), fixed.x, fixed.y);
}

TEST(DisplayTransform, OverriddenSettersAreReachedThroughTheBase) {
    // A widget that remembers its resting scale and the place it was put,
    // and passes its alpha on to a tint; tweens set through the base.
    struct Widget : Sprite {
        double lastScale = 1, placedX = 0, placedY = 0, tintAlpha = 1;
        void setScale(double v) override {
            lastScale = v;
            Sprite::setScale(v);
        }
        void setX(double v) override {
            placedX = v;
            Sprite::setX(v);
        }
        void setY(double v) override {
            placedY = v;
            Sprite::setY(v);
        }
        void setAlpha(double v) override {
            tintAlpha = v;
            Sprite::setAlpha(v);
        }
    };
    auto w = std::make_shared<Widget>();
    DisplayObject& base = *w;
    base.setScale(1.2);
    // setPosition has to go through the virtual setX and setY; if it wrote the fields itself,
    // placedX and placedY would stay 0.
    base.setPosition(10, 20);
    base.setAlpha(0.5);
    EXPECT_EQ(w->lastScale, 1.2);
    EXPECT_EQ(w->placedX, 10);
    EXPECT_EQ(w->placedY, 20);
    EXPECT_EQ(w->tintAlpha, 0.5);
    // The override still calls Sprite::setScale, so the real scale changes along with the
    // remembered one.
    EXPECT_EQ(base.scaleY(), 1.2);
    EXPECT_EQ(base.y(), 20);
}

TEST(DisplayBounds, FollowTheTargetSpace) {
    auto root = std::make_shared<Sprite>();
    auto box = std::make_shared<Sprite>();
    box->setPosition(100, 100);
    box->setScale(0.5);
    root->addChild(box);
    auto q = Quad::create(100, 50);
    q->setRotation(M_PI / 2);
    box->addChild(q);

    // A quarter turn of 100 x 50 about its top-left corner stands it on its side, left of the
    // origin.
    expectRect(q->getBounds(q.get()), 0, 0, 100, 50);
    // The far corner (100, 50) turns to (-50, 100), so the box spans x from -50 to 0 and y from 0
    // to 100.
    expectRect(q->getBounds(box.get()), -50, 0, 50, 100);
    // Halved and moved by (100, 100): x runs from 100 - 25 to 100, y from 100 to 150.
    expectRect(q->getBounds(root.get()), 75, 100, 25, 50);
    expectRect(q->getBounds(nullptr), 75, 100, 25, 50);

    // A container unites its children; an empty one is a point at its origin.
    auto second = Quad::create(10, 10);
    second->setPosition(200, -20);
    box->addChild(second);
    // The turned quad spans x -50 to 0 and y 0 to 100, the second one x 200 to 210 and y -20 to
    // -10. Together that is -50 to 210 and -20 to 100, or 260 x 120.
    expectRect(box->getBounds(box.get()), -50, -20, 260, 120);
    auto empty = std::make_shared<Sprite>();
    empty->setPosition(7, 9);
    root->addChild(empty);
    // The empty sprite still has a place: a rectangle of no size at its own position, not at the
    // root's origin.
    expectRect(empty->getBounds(root.get()), 7, 9, 0, 0);
}

TEST(DisplayBounds, WidthAndHeightSetTheScale) {
    auto root = std::make_shared<Sprite>();
    auto q = Quad::create(100, 50);
    root->addChild(q);
    q->setWidth(200);
    q->setHeight(25);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    EXPECT_DOUBLE_EQ(q->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(q->width(), 200);
    EXPECT_DOUBLE_EQ(q->height(), 25);

    // A mirrored object stays mirrored.
    q->setScaleX(-1);
    q->setWidth(50);
    // The width is a size without a sign: 50 of 100 makes a factor of 0.5, and the sign of the old
    // scale is carried over.
    EXPECT_DOUBLE_EQ(q->scaleX(), -0.5);
    q->setScaleX(2);

    // A resized quad keeps its scale; the scale still applies on top.
    q->setSize(10, 10);
    // setSize changes the quad's own geometry to 10 wide, and the scale of 2 set above makes 20 of
    // it. setWidth, by contrast, changes the scale.
    EXPECT_DOUBLE_EQ(q->width(), 20);
}

TEST(DisplayBounds, TrimmedImageMeasuresItsWholeFrame) {
    auto sheet = Texture::fromColor(64, 64, 0xFFFFFFFF);
    // 20 x 10 stored pixels of a 30 x 16 frame, 4 in from the left, 2 down.
    auto frame = Texture::fromTexture(sheet, {8, 8, 20, 10}, {-4, -2, 30, 16});
    auto img = Image::create(frame);
    expectRect(img->getBounds(img.get()), 0, 0, 30, 16);
    // The corners sit where the stored pixels are, not at the edge of the frame: (4, 2) to (4 +
    // 20, 2 + 10) = (24, 12). The bounds above still take in the trimmed margin.
    expectPoint(img->vertexPosition(0), 4, 2);
    expectPoint(img->vertexPosition(3), 24, 12);
}

TEST(DisplayTree, DisposeIsIdempotentAndReachesChildren) {
    auto parent = std::make_shared<Sprite>();
    auto child = Quad::create(1, 1);
    int heard = 0;
    child->addEventListener("ping", [&](Event&) { ++heard; });
    parent->addChild(child);
    parent->dispose();
    parent->dispose();
    EXPECT_TRUE(parent->isDisposed());
    EXPECT_TRUE(child->isDisposed());
    // Disposing the parent must also have dropped the child's listeners; the counter would go up
    // if one were still attached.
    child->dispatchEventWith("ping");
    EXPECT_EQ(heard, 0);
}

TEST(DisplayTree, DisposingAContainerHandsPooledChildrenBack) {
    auto parent = std::make_shared<Sprite>();
    auto lent = std::make_shared<Sprite>();
    auto lentChild = Quad::create(1, 1);
    lent->addChild(lentChild);
    // The pooled mark means the sprite belongs to someone else, so its container must let go of it
    // without disposing it.
    lent->setPooled(true);
    parent->addChild(lent);
    parent->dispose();
    EXPECT_FALSE(lent->isDisposed());
    EXPECT_FALSE(lentChild->isDisposed());
    EXPECT_EQ(lent->parent(), nullptr);
    // The pooled sprite comes back whole: detached from the container but with its own child still
    // in it.
    EXPECT_EQ(lent->numChildren(), 1);
}

TEST(DisplayTree, AContainerMaySendItsChildrenElsewhere) {
    // A pane whose callers' children go into its content, as a scroll pane's do.
    struct Pane : Sprite {
        std::shared_ptr<Sprite> content = std::make_shared<Sprite>();
        // The call is qualified because a plain addChild here would be the override below, which
        // would try to add the content to itself.
        Pane() { DisplayObjectContainer::addChild(content); }
        DisplayObject* addChild(DisplayObjectPtr child) override {
            return content->addChild(std::move(child));
        }
        // Both directions have to be redirected: a child added through addChild lives in the
        // content, so a removal that looked in the pane would not find it.
        DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false) override {
            return content->removeChild(child, dispose);
        }
    };
    auto pane = std::make_shared<Pane>();
    DisplayObjectContainer& asContainer = *pane;
    auto item = Quad::create(1, 1);
    asContainer.addChild(item);
    EXPECT_EQ(item->parent(), pane->content.get());
    EXPECT_EQ(pane->numChildren(), 1);
    asContainer.removeChild(item.get());
    EXPECT_EQ(item->parent(), nullptr);

    // The plain addition and the tree's own moves reach the pane itself.
    auto overlay = Quad::create(1, 1);
    pane->DisplayObjectContainer::addChild(overlay);
    EXPECT_EQ(overlay->parent(), pane.get());
    // The overlay hangs on the pane itself, so this must not go through the overridden
    // removeChild, which searches the content. The count falls from 2 to 1, leaving the content.
    overlay->removeFromParent();
    EXPECT_EQ(pane->numChildren(), 1);
    auto elsewhere = std::make_shared<Sprite>();
    // Adding the content elsewhere takes it out of its old parent first. The pane still holds it
    // through its member, so it is alive while it changes hands.
    elsewhere->addChild(pane->content);
    EXPECT_EQ(pane->numChildren(), 0);
    EXPECT_EQ(pane->content->parent(), elsewhere.get());
}

TEST(DisplayTree, ChangesRaiseTheRevisionUpTheTree) {
    auto parent = std::make_shared<Sprite>();
    auto child = Quad::create(1, 1);
    parent->addChild(child);
    uint64_t before = parent->revision();
    child->setVertexColor(0, 0xFF0000);
    // Only the child was touched, yet the parent's counter must rise, so that a result made from
    // the whole subtree can be told to be out of date.
    EXPECT_GT(parent->revision(), before);
}

// ---- hit testing ----

struct HitScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1200, 1600);
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    QuadPtr back = Quad::create(400, 400);
    QuadPtr button = Quad::create(100, 100);
    // On the stage the background covers 100 to 500 both ways and the button 150 to 250. The
    // button is added last and so lies on top.
    HitScene() {
        panel->setPosition(100, 100);
        stage->addChild(panel);
        panel->addChild(back);
        button->setPosition(50, 50);
        panel->addChild(button);
    }
};

TEST(DisplayHitTest, HonoursVisibleAndTouchableButNotAlpha) {
    struct Case {
        const char* what;
        std::function<void(HitScene&)> setup;
        const char* expected;  // "button", "back", "stage"
    };
    // The panel's clip of 60 x 60 ends at 160 on the stage, short of the probe at 175, so even the
    // background is missed there. Putting the button at index 0 places it behind the background,
    // which then takes the hit.
    const Case cases[] = {
        {"plain", [](HitScene&) {}, "button"},
        {"alpha 0 is still hit", [](HitScene& s) { s.button->setAlpha(0); }, "button"},
        {"invisible is skipped", [](HitScene& s) { s.button->setVisible(false); }, "back"},
        {"untouchable is skipped", [](HitScene& s) { s.button->setTouchable(false); }, "back"},
        {"untouchable parent hides its children", [](HitScene& s) { s.panel->setTouchable(false); },
         "stage"},
        {"invisible parent hides its children", [](HitScene& s) { s.panel->setVisible(false); },
         "stage"},
        {"a clip cuts the hit area",
         [](HitScene& s) {
             Rectangle r{0, 0, 60, 60};
             s.panel->setClipRect(&r);
         },
         "stage"},
        {"the top-most child wins", [](HitScene& s) { s.panel->addChildAt(s.button, 0); }, "back"},
        {"text is untouchable by default",
         [](HitScene& s) {
             auto t = TextField::create(400, 400, "x");
             // The text covers the whole panel and lies on top of the button, so it would take the
             // hit if it could be touched.
             s.panel->addChild(t);
         },
         "button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitScene s;
        c.setup(s);
        // The probe is (75, 75) in the panel and (25, 25) in the button, inside both unless a row
        // changes something.
        DisplayObject* hit = s.stage->hitTest({175, 175});
        // The last answer also stands for no hit at all and for the panel itself, neither of which
        // a row expects.
        const char* got = hit == s.button.get()  ? "button"
                          : hit == s.back.get()  ? "back"
                          : hit == s.stage.get() ? "stage"
                                                 : "other";
        EXPECT_STREQ(got, c.expected);
    }
}

TEST(DisplayHitTest, RotatedAndScaledObjectsAreHitInTheirOwnSpace) {
    auto stage = std::make_shared<Stage>();
    auto q = Quad::create(100, 20);
    q->setPosition(500, 500);
    q->setRotation(M_PI / 2);  // now covers x 480..500, y 500..600
    q->setScaleY(1);
    stage->addChild(q);
    // Relative to the position this is (-10, 90), which turned back is (90, 10), inside 100 x 20.
    EXPECT_EQ(stage->hitTest({490, 590}), q.get());
    // The quad would cover this point if it were not turned, so the miss shows that the rotation
    // counts.
    EXPECT_EQ(stage->hitTest({550, 510}), stage.get());
    EXPECT_EQ(stage->hitTest({-5, 10}), nullptr);  // off the stage
}

// ---- touches ----

struct TouchLog {
    std::vector<std::string> entries;
    void listen(const std::shared_ptr<DisplayObject>& o, const std::string& name) {
        DisplayObject* self = o.get();
        // The listener keeps a plain pointer to its object, since a shared one would make the
        // object own itself. It also writes through this, so the log has to be alive while events
        // arrive.
        o->addEventListener(Event::TOUCH, [this, self, name](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            if (Touch* t = te.getTouch(self))
                entries.push_back(name + ":" + touchPhaseName(t->phase()));
        });
    }
};

TEST(DisplayTouch, LaterPhasesGoWhereTheTouchBegan) {
    HitScene s;
    test::TouchDriver fingers(s.stage);
    TouchLog log;
    log.listen(s.button, "button");
    log.listen(s.back, "back");

    // Press the button, slide off onto the background, lift there.
    fingers.press(175, 175);
    // (400, 400) lies on the background, well off the button, yet the background's listener must
    // log nothing: the target was fixed when the finger went down.
    fingers.move(400, 400);
    fingers.release(450, 450);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
    EXPECT_EQ(fingers.processor().numActiveTouches(), 0);
}

TEST(DisplayTouch, BubblesToAncestorsWithPositions) {
    HitScene s;
    test::TouchDriver fingers(s.stage);
    TouchLog log;
    log.listen(s.button, "button");
    log.listen(s.panel, "panel");
    // A start value that no tap inside the button can give, so a listener that never ran would be
    // noticed.
    Point local{-1, -1};
    s.button->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (Touch* t = te.getTouch(s.button.get(), TouchPhase::Ended))
            local = t->getLocation(s.button.get());
    });
    fingers.tap(160, 170);
    // Within one phase the target hears first and its ancestor after it; the next phase begins
    // only when that is done.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"button:began", "panel:began", "button:ended",
                                                     "panel:ended"}));
    // The button's corner is at (150, 150) on the stage, so the tap at (160, 170) is (10, 20) in
    // it.
    expectPoint(local, 10, 20);
}

TEST(DisplayTouch, FingersTrackTheirOwnTargets) {
    HitScene s;
    test::TouchDriver fingers(s.stage);
    TouchLog log;
    log.listen(s.button, "button");
    log.listen(s.back, "back");
    fingers.press(175, 175, 1);
    // The second finger lands on the background, beyond the button's edge at 250. From here on the
    // ids keep the two apart, and the first can lift without ending the second.
    fingers.press(450, 450, 2);
    fingers.move(460, 460, 2);
    fingers.release(180, 180, 1);
    fingers.release(460, 460, 2);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"button:began", "back:began", "back:moved",
                                                     "button:ended", "back:ended"}));
}

TEST(DisplayTouch, TargetRemovedMidTouchGetsNothingMoreAndNothingBreaks) {
    HitScene s;
    test::TouchDriver fingers(s.stage);
    TouchLog log;
    log.listen(s.button, "button");
    fingers.press(175, 175);
    // The button is disposed as well as removed while a finger still rests on it; the handles the
    // test has on it go next.
    s.button->removeFromParent(true);
    QuadPtr keep = s.button;
    s.button.reset();
    keep.reset();  // gone entirely
    fingers.move(180, 180);
    fingers.release(180, 180);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"button:began"}));
}

TEST(DisplayTouch, AListenerThatThrowsOnTheEndStillEndsTheTouch) {
    HitScene s;
    test::TouchDriver fingers(s.stage);
    // Only the end throws, so the press goes through normally and the finger is down when the
    // failure comes.
    s.button->addEventListener(Event::TOUCH, [&](Event& e) {
        if (static_cast<TouchEvent&>(e).getTouch(s.button.get(), TouchPhase::Ended))
            throw std::runtime_error("handler failed");
    });
    fingers.press(175, 175);
    EXPECT_THROW(fingers.release(175, 175), std::runtime_error);
    // The exception passes through the code that ends the touch, which must still forget the
    // finger on the way out.
    EXPECT_EQ(fingers.processor().numActiveTouches(), 0);
    // Hover works again, as it only does with no finger down.
    std::string phase;
    s.back->addEventListener(Event::TOUCH, [&](Event& e) {
        if (Touch* t = static_cast<TouchEvent&>(e).getTouch(s.back.get()))
            phase = touchPhaseName(t->phase());
    });
    fingers.hover(450, 450);
    EXPECT_EQ(phase, "hover");
}

TEST(DisplayTouch, RepeatedTapsOnOneSpotCountUp) {
    HitScene s;
    test::TouchDriver fingers(s.stage);
    std::vector<int> counts;
    s.button->addEventListener(Event::TOUCH, [&](Event& e) {
        if (Touch* t = static_cast<TouchEvent&>(e).getTouch(s.button.get(), TouchPhase::Began))
            counts.push_back(t->tapCount());
    });
    fingers.tap(175, 175);
    fingers.advance(0.1);
    fingers.tap(176, 175);
    fingers.advance(1.0);
    fingers.tap(175, 175);
    // 0.1 seconds and one point away still count as the same spot, so the second tap is number 2.
    // After another whole second the count starts at 1 again.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

// ---- frames ----

TEST(DisplayFrame, EnterFrameReachesListenersOnTheStageOnly) {
    test::StageHarness h;
    auto& stage = h.stage;
    auto on = Quad::create(1, 1), off = Quad::create(1, 1), removed = Quad::create(1, 1);
    stage->addChild(on);
    stage->addChild(removed);
    std::vector<std::string> heard;
    on->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        // to_string writes six decimals, which is why 0.25 is expected as 0.250000.
        heard.push_back("on " + std::to_string(static_cast<EnterFrameEvent&>(e).passedTime()));
        // This changes the tree in the middle of the dispatch. The removed quad was added after
        // this one, so its turn had not come and it must hear nothing.
        removed->removeFromParent();  // taken off before its turn
    });
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { heard.push_back("off"); });
    removed->addEventListener(Event::ENTER_FRAME, [&](Event&) { heard.push_back("removed"); });
    h.frame(0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"on 0.250000"}));
    // The harness moves the touch clock by the same step as the frame.
    EXPECT_DOUBLE_EQ(h.fingers.time(), 0.25);
}

TEST(DisplayTree, AChildThatOutlivesItsContainerForgetsIt) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    stage->addChild(parent);
    // Shows that the links were there to begin with; without it the null checks below could pass
    // on a tree that was never joined.
    ASSERT_EQ(child->stage(), stage.get());
    parent->removeFromParent();
    parent->dispose();
    parent.reset();  // the last reference but the child's own
    // The test still holds the child after giving up the container, so the link up must have been
    // cleared and not left pointing at an object that is gone.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}

}  // namespace
}  // namespace zu

TEST(DisplayTransform, ARotationOfAnySizeIsBroughtIntoOneTurnAndOneThatIsNoNumberIsNone) {
    // Whole turns are taken off: 3 pi / 2 less 2 pi is -pi / 2. At 1e300 subtracting one turn at a
    // time would not change the number, so a loop would never end; std::remainder gets there in
    // one step. At 1e18 doubles lie 128 apart, so the extra 0.5 is rounded away.
    const struct {
        double given, kept;
    } cases[] = {
        {3 * M_PI / 2, -M_PI / 2},
        {-5 * M_PI / 2, -M_PI / 2},
        {1e300, std::remainder(1e300, 2 * M_PI)},
        {-1e18 - 0.5, std::remainder(-1e18 - 0.5, 2 * M_PI)},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        auto o = std::make_shared<zu::Sprite>();
        o->setRotation(c.given);
        EXPECT_NEAR(o->rotation(), c.kept, 1e-9) << c.given;
        // A rotation kept as NaN would fail both checks, as comparisons with NaN are false.
        EXPECT_LE(std::abs(o->rotation()), M_PI) << c.given;
    }
}

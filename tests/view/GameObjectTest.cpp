/*
 * Checks the life of a GameObject: creation, model messages, stage events, disposal, bounds,
 * change of parent, the registry and touches. The probe views and the probe model write their
 * hooks into one global journal, and most tests compare it with an exact list, so a hook that is
 * missing, doubled or out of order fails. The fixture empties the journal before each of its
 * tests, and tests empty it again after their own set-up when only later steps matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/render/FragmentFilter.h"
#include "support/base/LogCapture.h"
#include "view/core/GameObject.h"

using namespace zu;
using zu::test::LogCapture;

namespace viewtest {

// What the hooks of the views and models below saw, in order.
std::vector<std::string> journal;

// A view that journals its hooks; onMessage, when set, runs after the
// message is journalled.
class Probe : public GameObject {
  public:
    // A finalName, when given, replaces the name inside construct(), so journal lines from then on
    // show whether construct() could already read a member of the subclass.
    explicit Probe(std::string name, std::string finalName = "")
        : GameObject(std::move(name)), finalName_(std::move(finalName)) {}

    void onModelMessage(GameEvent& e) override {
        // Journalled before the handler runs, so a message stands ahead of whatever its handler
        // sets off, as "a:x" does before "b.destruct".
        journal.push_back(name() + ":" + e.result()->get("id").asString());
        if (onMessage) onMessage(e);
    }
    void update() override { journal.push_back(name() + ".update"); }
    void onObjectAddedToStage(Event&) override { journal.push_back(name() + ".added"); }
    void onObjectRemovedFromStage(Event&) override { journal.push_back(name() + ".removed"); }

    std::function<void(GameEvent&)> onMessage;
    // Stays -1 if construct() never ran, a value no real count can be mistaken for.
    int refCountSeenByConstruct = -1;
    bool modelSeenByDestruct = false;
    int destructCalls = 0;

  protected:
    void construct() override {
        // Only what the constructors stored is there yet.
        if (!finalName_.empty()) setName(finalName_);
        // Taken here because the view being made must not be counted yet; the first test compares
        // it with the count from before create().
        refCountSeenByConstruct = refCount();
        journal.push_back(name() + ".construct");
    }
    void init() override {
        GameObject::init();
        journal.push_back(name() + ".init");
    }
    void destruct() override {
        ++destructCalls;
        // Read inside the hook, since model() is null again once dispose() has returned.
        modelSeenByDestruct = model() != nullptr;
        journal.push_back(name() + ".destruct");
    }

  private:
    std::string finalName_;
};

class ProbeChild : public Probe {
  public:
    using Probe::Probe;

  protected:
    void init() override {
        // The base goes first, which puts ".init" ahead of ".childInit" in the journal.
        Probe::init();
        journal.push_back(name() + ".childInit");
    }
};

class ProbeModel : public GameModel {
  public:
    // Does not call the base version, so the isDisposed() mark the disposal test expects on the
    // model has to be set outside this override.
    void dispose() override { journal.push_back("model.dispose"); }
};

// A leaf of a fixed local size, so bounds have something to measure.
class Box : public DisplayObject {
  public:
    Box(double w, double h) : w_(w), h_(h) {}
    Rectangle getBounds(const DisplayObject* targetSpace) override {
        // Measures the local rectangle from (0, 0) in the target's space: a 20 x 30 box at (10,
        // 10) in a view at (100, 50) comes out as (110, 60, 20, 30) in the view's parent.
        return getTransformationMatrix(targetSpace).transformRect({0, 0, w_, h_});
    }

  private:
    double w_, h_;
};

std::shared_ptr<Box> box(double x, double y, double w, double h) {
    auto b = std::make_shared<Box>(w, h);
    b->setPosition(x, y);
    return b;
}

class GameObjectTest : public ::testing::Test {
  protected:
    // The journal is global and outlives a test, so lines left by the one before would break the
    // exact comparisons.
    void SetUp() override { journal.clear(); }
    std::shared_ptr<Probe> probe(const std::string& name) {
        return GameObject::create<Probe>(name);
    }
};

}  // namespace viewtest

using namespace viewtest;

TEST_F(GameObjectTest, ConstructRunsInsideTheBaseBeforeTheSubclassSetUp) {
    int before = GameObject::refCount();
    auto view = GameObject::create<ProbeChild>("draft", "final");
    // The name is "final" from the first entry on, so construct() ran after the constructors had
    // stored finalName_ and before either init().
    EXPECT_EQ(journal,
              (std::vector<std::string>{"final.construct", "final.init", "final.childInit"}));
    EXPECT_EQ(view->refCountSeenByConstruct, before);
    EXPECT_EQ(GameObject::refCount(), before + 1);
    EXPECT_EQ(view->eventHub()->id(), view->oid());
    auto next = probe("next");
    // Ids are handed out in sequence, so no other view may be created between these two.
    EXPECT_EQ(next->oid(), view->oid() + 1);
    view->dispose();
    next->dispose();
    // Both pointers are still held here: it is dispose() that lowers the count, not the end of the
    // object.
    EXPECT_EQ(GameObject::refCount(), before);
}

TEST(GameObjectIds, TheFirstViewAndTheFirstModelAreNumberedZero) {
    // A fresh process, so no view or model exists yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary anew for this block, so the id counters start
    // fresh whatever tests ran earlier. The result comes back as the exit code, 0 when both ids
    // are zero.
    EXPECT_EXIT(
        {
            auto view = GameObject::create<GameObject>("first");
            auto model = std::make_shared<GameModel>();
            bool zero = view->oid() == 0 && model->mId() == 0;
            view.reset();
            model.reset();
            std::exit(zero ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GameObjectTest, ConnectedViewsHearTheModelInConnectionOrder) {
    auto model = std::make_shared<GameModel>();
    auto first = probe("first"), second = probe("second");
    first->setModel(model);
    second->setModel(model);
    first->setModel(model);  // again: still one connection
    // The result says whether a view heard the message: true here, false in the test where the
    // only view is gone.
    EXPECT_TRUE(model->sendViewMessage("ping", rec({{"n", 1}})));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.construct", "first.init", "second.construct",
                                        "second.init", "first:ping", "second:ping"}));
    // A null model is refused with an exception and the model set before stays in place.
    EXPECT_THROW(first->setModel(nullptr), std::invalid_argument);
    EXPECT_EQ(first->model(), model);
}

TEST_F(GameObjectTest, WritingAnotherModelKeepsTheEarlierConnection) {
    auto older = std::make_shared<GameModel>(), newer = std::make_shared<GameModel>();
    auto view = probe("v");
    view->setModel(older);
    // The second setModel() changes what model() returns but does not disconnect the first model,
    // so the view hears both below.
    view->setModel(newer);
    EXPECT_EQ(view->model(), newer);
    journal.clear();
    older->sendViewMessage("old");
    newer->sendViewMessage("new");
    EXPECT_EQ(journal, (std::vector<std::string>{"v:old", "v:new"}));
}

TEST_F(GameObjectTest, StageEventsRunUpdateThenTheHook) {
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Sprite>();
    auto view = probe("v");
    parent->addChild(view);
    journal.clear();
    stage->addChild(parent);
    stage->removeChild(parent.get());
    stage->addChild(parent);
    // Adding the parent is enough to reach the view. Each arrival gives an update and then the
    // added hook, while leaving gives the removed hook alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"v.update", "v.added", "v.removed", "v.update",
                                                 "v.added"}));
    // A disposed view no longer reacts to the stage, so the same moves of the parent leave the
    // journal empty.
    view->dispose();
    journal.clear();
    stage->removeChild(parent.get());
    stage->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{}));
}

TEST_F(GameObjectTest, DisposalRunsInOrderAndOnlyOnce) {
    LogCapture log;
    auto model = std::make_shared<ProbeModel>();
    auto view = probe("v");
    auto child = probe("child");
    view->addChild(child);
    view->setModel(model);
    // Files the view in the object list, without which the check below that disposal takes it out
    // would prove nothing.
    view->updateObjectDetails();
    int before = GameObject::refCount();
    journal.clear();
    log.clear();

    view->dispose();
    view->dispose();

    // The model is gone from the view's side before destruct, but destruct
    // can still call it.
    EXPECT_EQ(journal, (std::vector<std::string>{"model.dispose", "v.destruct", "child.destruct"}));
    EXPECT_EQ(log.indexOf("Disposing model ("), 0);
    EXPECT_TRUE(view->modelSeenByDestruct);
    EXPECT_EQ(view->destructCalls, 1);
    EXPECT_TRUE(view->isDisposed());
    EXPECT_TRUE(child->isDisposed());
    EXPECT_EQ(view->model(), nullptr);
    EXPECT_TRUE(model->isDisposed());
    EXPECT_FALSE(model->hubConnected(view->eventHub()));
    // Two fewer, because disposing the view disposes its child as well.
    EXPECT_EQ(GameObject::refCount(), before - 2);
    EXPECT_EQ(GameObject::allObjects().count("o_" + std::to_string(view->oid())), 0u);
    // No messages after disposal.
    journal.clear();
    view->eventHub()->sendEvent("late");
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameObjectTest, DisposalDisposesAndRemovesTheFilter) {
    auto view = probe("v");
    auto filter = std::make_shared<FragmentFilter>();
    // Cached first, so that the check below shows disposal clearing the cache too.
    filter->cache();
    view->setFilter(filter);
    view->dispose();
    EXPECT_TRUE(filter->isDisposed());
    EXPECT_FALSE(filter->isCached());
    EXPECT_EQ(view->filter(), nullptr);
}

TEST_F(GameObjectTest, DisposalOnlyDetachesAPooledFilter) {
    auto view = probe("v");
    auto lent = std::make_shared<FragmentFilter>();
    // A pooled filter belongs to someone else: the view has to let go of it without disposing it,
    // so it can be attached again.
    lent->setPooled(true);
    view->setFilter(lent);
    EXPECT_EQ(lent->attachedObject(), view);
    view->dispose();
    EXPECT_FALSE(lent->isDisposed());
    EXPECT_EQ(view->filter(), nullptr);
    EXPECT_EQ(lent->attachedObject(), nullptr);
}

TEST_F(GameObjectTest, ASharedModelOutlivesAViewThatDoesNotOwnIt) {
    auto model = std::make_shared<ProbeModel>();
    auto leaving = probe("leaving"), staying = probe("staying");
    // Without this, disposing the leaving view would dispose the model as well, and the staying
    // view still uses it.
    leaving->setAutoDisposeModel(false);
    leaving->setModel(model);
    staying->setModel(model);
    leaving->dispose();
    journal.clear();
    EXPECT_TRUE(model->sendViewMessage("still"));
    EXPECT_FALSE(model->isDisposed());
    EXPECT_EQ(journal, std::vector<std::string>{"staying:still"});
}

// Handlers that change views and models while a message is delivered.
TEST_F(GameObjectTest, AHandlerThatDisposesTheNextViewKeepsTheMessageFromIt) {
    auto model = std::make_shared<GameModel>();
    auto a = probe("a"), b = probe("b"), c = probe("c");
    for (auto& v : {a, b, c}) {
        // Ownership is off for all three, so disposing b in the middle of the delivery leaves the
        // model alive for c.
        v->setAutoDisposeModel(false);
        v->setModel(model);
    }
    a->onMessage = [&](GameEvent&) {
        b->dispose();
        b.reset();
    };
    journal.clear();
    model->sendViewMessage("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:x", "b.destruct", "c:x"}));
}

TEST_F(GameObjectTest, AHandlerThatDropsTheNextViewWithoutDisposingIt) {
    auto model = std::make_shared<GameModel>();
    auto a = probe("a"), b = probe("b");
    a->setModel(model);
    b->setModel(model);
    a->onMessage = [&](GameEvent&) { b.reset(); };
    journal.clear();
    model->sendViewMessage("x");
    // Dropping a view without dispose() runs no destruct hook, so nothing but the first message is
    // in the journal.
    EXPECT_EQ(journal, std::vector<std::string>{"a:x"});
    // The hub of the dropped view is off the model's list once the delivery is over.
    EXPECT_EQ(model->objectHubs().size(), 1u);
}

TEST_F(GameObjectTest, AViewConnectedMidDeliveryHearsFromTheNextMessage) {
    auto model = std::make_shared<GameModel>();
    auto a = probe("a");
    a->setModel(model);
    std::shared_ptr<Probe> late;
    a->onMessage = [&](GameEvent&) {
        // Only the first message creates the view; "y" finds it in place and goes to both.
        if (!late) {
            late = probe("late");
            late->setModel(model);
        }
    };
    journal.clear();
    model->sendViewMessage("x");
    model->sendViewMessage("y");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:x", "late.construct", "late.init", "a:y", "late:y"}));
}

TEST_F(GameObjectTest, AViewDisposingItselfAndItsModelMidDelivery) {
    auto model = std::make_shared<ProbeModel>();
    auto a = probe("a"), b = probe("b");
    a->setModel(model);
    // b must not own the model, which a alone disposes here.
    b->setAutoDisposeModel(false);
    b->setModel(model);
    a->onMessage = [&](GameEvent&) {
        a->dispose();
        a.reset();
        model.reset();  // the delivery holds the last reference now
    };
    journal.clear();
    // Kept from before the delivery, since the handler empties the test's own pointer to the
    // model.
    std::weak_ptr<GameModel> weakModel = b->model();
    b->model()->sendViewMessage("x");
    // Disposing the model does not cut short the delivery under way: b still gets "x" after
    // "model.dispose".
    EXPECT_EQ(journal, (std::vector<std::string>{"a:x", "model.dispose", "a.destruct", "b:x"}));
    EXPECT_FALSE(weakModel.expired());  // b still holds it
}

TEST_F(GameObjectTest, AViewDroppedWhileItsModelStillListsIt) {
    auto model = std::make_shared<GameModel>();
    {
        auto gone = probe("gone");
        gone->setModel(model);
        // Proves that the model did list the view, so the empty list at the end means it was
        // cleared out.
        ASSERT_EQ(model->objectHubs().size(), 1u);
    }
    // The view held the model; the model never held the view.
    EXPECT_FALSE(model->sendViewMessage("x"));
    EXPECT_TRUE(model->objectHubs().empty());
}

TEST_F(GameObjectTest, VisibleBoundsLeaveOutInvisibleChildren) {
    auto root = std::make_shared<Sprite>();
    auto view = probe("v");
    view->setPosition(100, 50);
    root->addChild(view);
    auto shown = box(10, 10, 20, 30);
    auto hidden = box(-500, -500, 10, 10);
    hidden->setVisible(false);
    view->addChild(shown);
    view->addChild(hidden);
    // The shown box sits at 100 + 10 and 50 + 10. Had the hidden one counted, the left edge would
    // be at -400.
    EXPECT_EQ(view->getVisibleBounds(root.get()), (Rectangle{110, 60, 20, 30}));
    EXPECT_EQ(view->getVisibleBounds(root.get()), shown->getBounds(root.get()));

    // A nested view is measured by its own visible bounds, recursively.
    auto inner = probe("inner");
    inner->setPosition(40, 0);
    inner->addChild(box(0, 0, 5, 5));
    auto innerHidden = box(0, 0, 1000, 1000);
    innerHidden->setVisible(false);
    inner->addChild(innerHidden);
    view->addChild(inner);
    Rectangle out;
    Rectangle r = view->getVisibleBounds(root.get(), &out);
    // The inner box covers x 140 to 145 and y 50 to 55, the shown one x 110 to 130 and y 60 to 90,
    // so the union is 35 wide and 40 high.
    EXPECT_EQ(r, (Rectangle{110, 50, 35, 40}));
    EXPECT_EQ(out, r);

    auto empty = probe("empty");
    empty->setPosition(7, 8);
    root->addChild(empty);
    // With nothing to measure, the result is an empty rectangle at the view's own position, not at
    // the origin.
    EXPECT_EQ(empty->getVisibleBounds(root.get()), (Rectangle{7, 8, 0, 0}));
}

TEST_F(GameObjectTest, GivingAViewAwayKeepsItsPlaceOnScreen) {
    auto root = std::make_shared<Sprite>();
    auto from = std::make_shared<Sprite>();
    from->setPosition(100, 200);
    // The old parent is scaled and both sides are offset differently, so a view that just kept its
    // x and y would jump on the screen.
    from->setScale(2);
    auto to = GameObject::create<GameObject>("to");
    auto toParent = std::make_shared<Sprite>();
    toParent->setPosition(-30, 40);
    root->addChild(from);
    root->addChild(toParent);
    toParent->addChild(to);
    auto view = probe("v");
    view->setPosition(10, 20);
    view->setPivotX(3);
    from->addChild(view);
    Point before = view->localToGlobal({view->pivotX(), view->pivotY()});

    view->giveToObject(to);
    EXPECT_EQ(view->parent(), to.get());
    EXPECT_EQ(view->localToGlobal({view->pivotX(), view->pivotY()}), before);
}

TEST_F(GameObjectTest, DetailsAndTheObjectList) {
    LogCapture log;
    auto view = probe("hero");
    EXPECT_EQ(view->getObjectDetails(), "class: viewtest::Probe name: hero");
    // The list entry is written by this call, under "o_" and the view's id, and dispose() takes it
    // out again.
    view->updateObjectDetails();
    std::string key = "o_" + std::to_string(view->oid());
    EXPECT_EQ(GameObject::allObjects().at(key), "class: viewtest::Probe name: hero");
    GameObject::listAllObjects();
    EXPECT_TRUE(log.contains("[Game] Object " + key + ": class: viewtest::Probe name: hero"));
    view->dispose();
    EXPECT_EQ(GameObject::allObjects().count(key), 0u);
}

TEST_F(GameObjectTest, LookupsFindOnlyRegisteredLiveViews) {
    auto hero = probe("hero");
    auto other = probe("other");
    // Being constructed does not register a view.
    EXPECT_EQ(GameObject::getObjectByName("hero"), nullptr);
    EXPECT_EQ(GameObject::getObjectByID(hero->oid()), nullptr);

    GameObject::registerObject(hero);
    // Registered twice on purpose: after one dispose() the name must not turn up through a second
    // entry.
    GameObject::registerObject(hero);
    GameObject::registerObject(other);
    EXPECT_EQ(GameObject::getObjectByName("hero"), hero);
    EXPECT_EQ(GameObject::getObjectByID(other->oid()), other);
    EXPECT_EQ(GameObject::getObjectByName("nobody"), nullptr);

    // A disposed view leaves the registry; a dropped one is never found.
    hero->dispose();
    EXPECT_EQ(GameObject::getObjectByName("hero"), nullptr);
    // The id is read while the pointer is still set, as the view is dropped without dispose() on
    // the next line.
    int otherId = other->oid();
    other.reset();
    EXPECT_EQ(GameObject::getObjectByID(otherId), nullptr);
}

TEST_F(GameObjectTest, ProcessTouchNamesThePhaseOfTheTouchOnTheStage) {
    auto stage = std::make_shared<Stage>();
    auto view = probe("v");
    auto touch = std::make_shared<Touch>(1);
    touch->setPhase(TouchPhase::Moved);
    touch->setTarget(view);
    TouchEvent event({touch});
    // Off the stage, the touch is not on its stage.
    EXPECT_EQ(view->processTouch(event), "");
    // The same event now yields a phase name, so the result depends on where the view is and not
    // on the touch alone.
    stage->addChild(view);
    EXPECT_EQ(view->processTouch(event), "moved");
    EXPECT_EQ(view->processTouch(TouchEvent({})), "");
}

TEST_F(GameObjectTest, DisplaySetsTheDisplayedMark) {
    auto view = probe("v");
    EXPECT_FALSE(view->isDisplayed());
    view->display();
    EXPECT_TRUE(view->isDisplayed());
}

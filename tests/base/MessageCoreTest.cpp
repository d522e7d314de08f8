/*
 * Exercises the message path between models and views: a message posted on a model's hub reaches
 * the model's hook, whose default passes it on to the connected view hubs. Journal probes play the
 * views and write down what arrives, and RecordingModel notes what the hooks receive, so a test
 * can compare both ends. The later tests change connections, send again or drop the model from
 * inside a handler, and pin down the delivery order that results.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/message/GameEvent.h"
#include "base/message/GameModel.h"
#include "base/message/GameModelEventHub.h"
#include "base/message/GameObjectEventHub.h"
#include "support/base/LogCapture.h"

using namespace zu;
using zu::test::LogCapture;

namespace {

// Stands in for a view: a hub whose messages are written to a shared journal
// as "<name>:<id>", with an optional extra action run after recording.
struct HubProbe {
    // The probe is the hub's lasting owner; tests release the probe to make the hub disappear.
    GameObjectEventHubPtr hub;
    // Looked up at each delivery, so a test may set it after the probe has been made and
    // connected.
    std::function<void(GameEvent&)> action;
};

// Collects the deliveries of all its probes in one list, which makes the order between views
// visible. The listeners keep a plain pointer to the journal, so it has to outlive every hub that
// may still send.
class Journal {
  public:
    std::shared_ptr<HubProbe> probe(const std::string& name, int id) {
        auto p = std::make_shared<HubProbe>();
        p->hub = std::make_shared<GameObjectEventHub>(id);
        // The hub owns the listener and the probe owns the hub. A shared pointer captured here
        // would close that circle, and resetting a probe would then never release its hub.
        std::weak_ptr<HubProbe> weak = p;
        p->hub->addEventListener(GameEvent::OBJECT_MESSAGE, [this, name, weak](Event& e) {
            auto& ge = static_cast<GameEvent&>(e);
            // Recorded before the action runs, so an outer message stands ahead of the messages
            // its action sends.
            entries.push_back(name + ":" + ge.result()->get("id").asString());
            lastParams = ge.result()->get("params").asRecord();
            // The locked pointer keeps the probe, and with it the running action, alive until the
            // action returns, even if the action drops the test's own pointer.
            if (auto p = weak.lock(); p && p->action) p->action(ge);
        });
        return p;
    }
    std::vector<std::string> entries;
    RecordPtr lastParams;
};

// A model that records what its hooks receive.
class RecordingModel : public GameModel {
  public:
    // Records first and then calls the base hook, which does the forwarding to the views; without
    // that call the views would hear nothing.
    void onModelMessage(GameEvent& e) override {
        received.push_back("model:" + e.result()->get("id").asString());
        GameModel::onModelMessage(e);
    }
    void onDataMessage(GameEvent& e) override {
        received.push_back("data:" + e.result()->get("id").asString());
        GameModel::onDataMessage(e);
    }
    // Only counts. Detaching and logging are expected from _dispose(), which calls this hook.
    void dispose() override { ++disposeCalls; }
    std::vector<std::string> received;
    int disposeCalls = 0;
};

}  // namespace

TEST(GameEvent, TypeTextsAreTheSystemsOwn) {
    const std::pair<const char*, const char*> types[] = {
        {GameEvent::BUTTON_TOUCH, "buttonTouch"},
        {GameEvent::OBJECT_MESSAGE, "objectMessage"},
        {GameEvent::MODEL_MESSAGE, "modelMessage"},
        {GameEvent::VIEW_EVENT, "viewEvent"},
        {GameEvent::SPIN, "spin"},
        {GameEvent::COLLECT_FLASK, "collectFlask"},
        {GameEvent::COLLECT_ANIMAL, "collectAnimal"},
        {GameEvent::CHECK_VICTORY, "checkForVictory"},
        {GameEvent::CHANGE_TIME, "changeTime"},
        {GameEvent::CHANGE_COINS, "changeCoins"},
        {GameEvent::LOAD_SCENE, "loadScene"},
        {GameEvent::THROW_ITEM, "throwItem"},
        {GameEvent::THROW_ITEM_START, "throwItemStart"},
        {GameEvent::QUEST_GIVE_REWARD, "questGiveReward"},
        {GameEvent::QUEST_HAGGLING, "questHaggling"},
        {GameEvent::QUEST_CHANGE_PROGRESS, "questChangeProgress"},
        {GameEvent::QUEST_FINISH, "questFinish"},
        {GameEvent::ITEM_FLY_AWAY, "itemFlyAway"},
        {GameEvent::FINISH_LEVEL, "finishLevel"},
        {GameEvent::SET_GAMEDATA, "setGameData"},
        {GameEvent::CRAFTED_ITEM, "craftedItem"},
        {GameEvent::ADD_ITEM_TO_INVENTORY, "addItemToInventory"},
        {GameEvent::REMOVE_ITEM_FROM_INVENTORY, "removeItemFromInventory"},
        {GameEvent::CONFIRM_PIECE, "confirmPiece"},
        {GameEvent::USE_HINT, "useHint"},
        {GameEvent::ACCEPT_QUEST, "acceptQuest"},
        {GameEvent::TRIGGER_SPEED_BONUS, "triggerSpeedBonus"},
        {GameEvent::STORY_EVENT, "storyEvent"},
        {GameEvent::REMOVE_QUEST, "removeQuest"},
        {GameEvent::WATCHED_VIDEO, "watchedVideo"},
        {GameEvent::UI_UPDATE_PROGRESS_BAR, "updateProgressBar"},
    };
    // Compares the characters, not the addresses of the two literals.
    for (const auto& [constant, text] : types) EXPECT_STREQ(constant, text);
}

TEST(GameEvent, CarriesItsResultRecordWithoutCopying) {
    auto payload = rec({{"percent", 0.5}});
    GameEvent e(GameEvent::UI_UPDATE_PROGRESS_BAR, payload);
    EXPECT_EQ(e.result(), payload);
    // Both flags are off unless passed, as the flagged event below does.
    EXPECT_FALSE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    // No result still reads as an (empty) record.
    GameEvent bare(GameEvent::SPIN);
    ASSERT_NE(bare.result(), nullptr);
    EXPECT_TRUE(bare.result()->empty());
    GameEvent flagged(GameEvent::SPIN, nullptr, true, true);
    EXPECT_TRUE(flagged.bubbles());
    EXPECT_TRUE(flagged.cancelable());
}

TEST(Hubs, ViewHubSendsIdAndParams) {
    Journal j;
    auto view = j.probe("v", 7);
    EXPECT_EQ(view->hub->id(), 7);
    // A hub made without an id reports -1.
    EXPECT_EQ(GameObjectEventHub().id(), -1);
    auto params = rec({{"x", 1}});
    view->hub->sendEvent("tick", params);
    EXPECT_EQ(j.entries, std::vector<std::string>{"v:tick"});
    EXPECT_EQ(j.lastParams, params);
}

TEST(Hubs, ModelHubAddsItsKindAndRefusesTheReservedId) {
    GameModelEventHub hub(12, GameModelEventHub::KIND_MODEL);
    RecordPtr seen;
    hub.addEventListener(GameEvent::MODEL_MESSAGE,
                         [&](Event& e) { seen = static_cast<GameEvent&>(e).result(); });
    auto params = rec({{"n", 2}});
    hub.sendEvent("go", params);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->get("id"), Value("go"));
    EXPECT_EQ(seen->get("params"), Value(params));
    EXPECT_EQ(seen->get("type"), Value("model"));
    // Cleared so that the last check proves the refused message never reached the listener, rather
    // than seeing the record of "go".
    seen = nullptr;
    try {
        hub.sendEvent("setData", rec());
        FAIL() << "setData went through";
    } catch (const std::exception& e) {
        // The text ends with the id the hub was built with, here 12.
        EXPECT_STREQ(e.what(),
                     "setData message reserved for GameData, choose a different id for sending "
                     "messages to model 12");
    }
    EXPECT_EQ(seen, nullptr);
}

TEST(GameModel, IdsCountUpAndNameItsHubs) {
    auto a = std::make_shared<GameModel>();
    auto b = std::make_shared<GameModel>();
    // Only the difference is checked, because models made by earlier tests have already moved the
    // counter.
    EXPECT_EQ(b->mId(), a->mId() + 1);
    EXPECT_EQ(b->modelHub()->id(), b->mId());
    EXPECT_EQ(b->dataHub()->id(), b->mId());
    EXPECT_EQ(b->modelHub()->kind(), "model");
    EXPECT_EQ(b->dataHub()->kind(), "data");
    EXPECT_TRUE(b->modelEventListenersAttached());
}

TEST(GameModel, ConnectionsAreKeptOncePerIdInConnectionOrder) {
    Journal j;
    auto model = std::make_shared<GameModel>();
    // The result tells whether a hub received the message; with none connected it is false.
    EXPECT_FALSE(model->sendViewMessage("lost"));
    auto first = j.probe("first", 1), second = j.probe("second", 2);
    EXPECT_TRUE(model->addGameObjectConnection2(first->hub));
    EXPECT_TRUE(model->addGameObjectConnection2(second->hub));
    EXPECT_FALSE(model->addGameObjectConnection2(first->hub));
    // Another hub with a connected id counts as connected.
    auto twin = j.probe("twin", 1);
    EXPECT_TRUE(model->hubConnected(twin->hub));
    EXPECT_FALSE(model->addGameObjectConnection2(twin->hub));

    EXPECT_TRUE(model->sendViewMessage("a"));
    EXPECT_EQ(j.entries, (std::vector<std::string>{"first:a", "second:a"}));

    // Matching goes by id, so the twin, which was never added, takes out the first hub's
    // connection through their common id 1. Removing the first hub afterwards finds nothing and
    // returns false.
    EXPECT_TRUE(model->removeGameObjectConnection(twin->hub));
    EXPECT_FALSE(model->removeGameObjectConnection(first->hub));
    j.entries.clear();
    model->sendViewMessage("b");
    EXPECT_EQ(j.entries, std::vector<std::string>{"second:b"});

    model->removeGameObjectConnections();
    EXPECT_FALSE(model->sendViewMessage("c"));
    EXPECT_TRUE(model->objectHubs().empty());
}

TEST(GameModel, DefaultHooksEchoMessagesAndForwardTableChanges) {
    Journal j;
    auto model = std::make_shared<RecordingModel>();
    auto view = j.probe("v", 1);
    model->addGameObjectConnection2(view->hub);

    auto params = rec({{"p", 1}});
    // The post goes to the model hub, on to onModelMessage, and from its base version to the view
    // with the same id and params.
    EXPECT_TRUE(model->sendModelMessage("x", params));
    EXPECT_EQ(model->received, std::vector<std::string>{"model:x"});
    EXPECT_EQ(j.entries, std::vector<std::string>{"v:x"});
    EXPECT_EQ(j.lastParams, params);

    // A table dispatches its change straight on the data hub, so the reserved
    // id gets through there.
    auto change = rec({{"id", "setData"}, {"name", "coins"}, {"value", 5}});
    GameEvent e(GameEvent::MODEL_MESSAGE, change);
    // Bypasses sendEvent and its check of the id. The data hook then sends the view the whole
    // change record as params, so name and value can be read straight from it.
    model->dataHub()->dispatchEvent(e);
    EXPECT_EQ(model->received, (std::vector<std::string>{"model:x", "data:setData"}));
    EXPECT_EQ(j.entries, (std::vector<std::string>{"v:x", "v:setData"}));
    EXPECT_EQ(j.lastParams, change);
    EXPECT_EQ(j.lastParams->get("name"), Value("coins"));

    EXPECT_THROW(model->sendModelMessage("setData"), std::logic_error);
    // The refusal comes before dispatch, so the hook's list still holds just the two earlier
    // entries.
    EXPECT_EQ(model->received.size(), 2u);
}

TEST(GameModel, DetachedListenersHearNothingAndAttachOnlyOnce) {
    auto model = std::make_shared<RecordingModel>();
    model->removeModelEventListeners();
    // A second removal has to be harmless.
    model->removeModelEventListeners();
    model->sendModelMessage("m");
    GameEvent change(GameEvent::MODEL_MESSAGE, rec({{"id", "setData"}}));
    model->dataHub()->dispatchEvent(change);
    EXPECT_TRUE(model->received.empty());

    model->addModelEventListeners();
    // If the second call registered the listeners again, each message below would be recorded
    // twice.
    model->addModelEventListeners();
    model->sendModelMessage("m");
    model->dataHub()->dispatchEvent(change);
    EXPECT_EQ(model->received, (std::vector<std::string>{"model:m", "data:setData"}));
}

TEST(GameModel, DisposalLogsDetachesAndRunsTheHookOnce) {
    LogCapture log;
    auto model = std::make_shared<RecordingModel>();
    model->_dispose();
    // Neither the hook nor the log line may repeat, so a second disposal changes nothing.
    model->_dispose();
    EXPECT_EQ(model->disposeCalls, 1);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"[Game] Disposing model (" + model->className() + ") id " +
                                       std::to_string(model->mId()) + ""});
    // Looks for a part of the name only, so any qualification around it does not matter.
    EXPECT_NE(model->className().find("RecordingModel"), std::string::npos);
    // Still holds its hubs; posts are no longer handled.
    ASSERT_TRUE(model->modelHub());
    model->sendModelMessage("late");
    EXPECT_TRUE(model->received.empty());
}

TEST(GameModel, HandlerErrorsReachTheSender) {
    Journal j;
    auto model = std::make_shared<GameModel>();
    auto view = j.probe("v", 1);
    // The exception has to pass through the hub's dispatch and the model's loop without being
    // swallowed.
    view->action = [](GameEvent&) { throw std::runtime_error("handler failed"); };
    model->addGameObjectConnection2(view->hub);
    EXPECT_THROW(model->sendViewMessage("x"), std::runtime_error);
}

// Delivery while handlers change the connections.
TEST(GameModelDelivery, ADroppedHubIsSkipped) {
    Journal j;
    auto model = std::make_shared<GameModel>();
    auto kept = j.probe("kept", 1);
    auto dropped = j.probe("dropped", 2);
    model->addGameObjectConnection2(dropped->hub);
    model->addGameObjectConnection2(kept->hub);
    // Releases the hub while it is still connected. The model's connection does not keep it alive,
    // so delivery has to step over the dead entry and go on to the next hub.
    dropped.reset();
    EXPECT_TRUE(model->sendViewMessage("x"));
    EXPECT_EQ(j.entries, std::vector<std::string>{"kept:x"});
    kept.reset();
    // With both hubs gone nobody receives the message, and the result is false although neither
    // was disconnected.
    EXPECT_FALSE(model->sendViewMessage("y"));
}

TEST(GameModelDelivery, DisconnectingTheNextHubMidDeliveryKeepsTheMessageFromIt) {
    Journal j;
    auto model = std::make_shared<GameModel>();
    auto a = j.probe("a", 1), b = j.probe("b", 2), c = j.probe("c", 3);
    for (auto* p : {&a, &b, &c}) model->addGameObjectConnection2((*p)->hub);
    a->action = [&](GameEvent&) {
        // Disconnects before the reset, since b is still needed to name the hub. That c is still
        // reached shows that removing an entry during delivery neither ends the walk nor skips the
        // hub after it.
        model->removeGameObjectConnection(b->hub);
        b.reset();
    };
    model->sendViewMessage("x");
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a:x", "c:x"}));
}

TEST(GameModelDelivery, AHubConnectedMidDeliveryHearsTheNextMessage) {
    Journal j;
    auto model = std::make_shared<GameModel>();
    auto a = j.probe("a", 1);
    auto late = j.probe("late", 2);
    model->addGameObjectConnection2(a->hub);
    // Runs for both messages. During "x" it connects the late hub, which misses that message;
    // during "y" the id is already connected, so the add is refused and the hub hears "y" once.
    a->action = [&](GameEvent&) { model->addGameObjectConnection2(late->hub); };
    model->sendViewMessage("x");
    model->sendViewMessage("y");
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a:x", "a:y", "late:y"}));
}

TEST(GameModelDelivery, NestedSendsAreDeliveredDepthFirst) {
    Journal j;
    auto model = std::make_shared<GameModel>();
    auto a = j.probe("a", 1), b = j.probe("b", 2);
    model->addGameObjectConnection2(a->hub);
    model->addGameObjectConnection2(b->hub);
    a->action = [&](GameEvent& e) {
        // The id test stops the recursion, because a also hears "inner". The nested send finishes
        // for a and b before the outer loop moves on, which puts b:inner ahead of b:outer.
        if (e.result()->get("id") == Value("outer")) model->sendModelMessage("inner");
    };
    model->sendViewMessage("outer");
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a:outer", "a:inner", "b:inner", "b:outer"}));
}

TEST(GameModelDelivery, AModelDroppedByItsOwnHandlerFinishesSafely) {
    Journal j;
    auto model = std::make_shared<RecordingModel>();
    auto a = j.probe("a", 1), b = j.probe("b", 2);
    model->addGameObjectConnection2(a->hub);
    model->addGameObjectConnection2(b->hub);
    // Gives up the test's only owning pointer in the middle of delivery. The hub b still has to
    // get "x", so the rest of the delivery must not depend on that pointer.
    a->action = [&](GameEvent&) { model.reset(); };
    // A separate owner for the hub, so that it can be used again once the model is gone.
    GameModelEventHubPtr hub = model->modelHub();
    hub->sendEvent("x");
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"a:x", "b:x"}));
    // The hub outlives the model and no longer calls into it.
    hub->sendEvent("y");
    // Still the two entries from "x": with the model gone, nothing forwards "y" to the views.
    EXPECT_EQ(j.entries.size(), 2u);
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/message/GameEvent.h"
#include "base/message/GameModelEventHub.h"
#include "base/message/GameObjectEventHub.h"
#include "base/core/Object.h"
#include "base/core/Value.h"

namespace zu {

// The base of every model. A model never calls a view: it answers with
// messages sent to the hubs of the views connected to it. It receives on its
// own two hubs: modelHub (messages addressed to it) and dataHub (change
// records of the tables it is connected to; the database lives in a higher
// layer and is reached as GameDatabase::getInstance()).
//
// A model is ready to receive from construction on, so it may be made with
// std::make_shared (or zu::make) directly; it must be held by a shared_ptr
// for its handlers to be safe against being dropped mid-delivery.
//
// View hubs are held weakly: a view that dies without disposing simply drops
// out of the list. Delivery walks a snapshot of the list, so handlers may
// connect, disconnect or dispose views and models while a message is on its
// way; a hub disconnected meanwhile does not get the message, a hub connected
// meanwhile gets the next one.
class GameModel : public Object {
  public:
    GameModel();
    ~GameModel() override;

    std::string className() const override;

    int mId() const { return mId_; }
    void setMId(int id) { mId_ = id; }

    const GameModelEventHubPtr& modelHub() const { return modelHub_; }
    const GameModelEventHubPtr& dataHub() const { return dataHub_; }

    // True when a connected hub has the same id.
    virtual bool hubConnected(const GameObjectEventHubPtr& hub) const;
    // Removes the first connected hub with the same id; true when one was removed.
    virtual bool removeGameObjectConnection(const GameObjectEventHubPtr& hub);
    // Attach or detach the model's listeners on its two hubs; both are
    // no-ops when the listeners already are in the asked state.
    virtual void addModelEventListeners();
    virtual void removeModelEventListeners();
    bool modelEventListenersAttached() const { return listening_; }

    // Default: echoes {id, params} of the message to the views.
    virtual void onModelMessage(GameEvent& event);
    // Default: forwards the change record to the views, under its own id and
    // as the whole params.
    virtual void onDataMessage(GameEvent& event);

    // Sends {id, params} on every connected view hub in connection order;
    // false (and the message is lost) when no view is connected.
    virtual bool sendViewMessage(const std::string& id, RecordPtr params = nullptr);
    // Posts on the model's own hub; throws for the reserved id "setData".
    virtual bool sendModelMessage(const std::string& id, RecordPtr params = nullptr);

    // Appends the hub unless one with its id is connected; true when appended.
    virtual bool addGameObjectConnection2(const GameObjectEventHubPtr& hub);
    virtual void removeGameObjectConnections();

    // The live connected hubs, in connection order.
    std::vector<GameObjectEventHubPtr> objectHubs() const;

    // Hook: models close their table connections here.
    virtual void dispose() {}
    // The disposal entry an owning view calls: logs, detaches the hub
    // listeners, runs dispose(). A second call does nothing.
    virtual void _dispose();
    bool isDisposed() const { return disposed_; }

  private:
    struct Connection {
        int id;
        std::weak_ptr<GameObjectEventHub> hub;
    };
    void pruneExpired() const;
    void handle(Event& event, bool fromDataHub);

    static int nextModelId_;

    int mId_;
    GameModelEventHubPtr modelHub_;
    GameModelEventHubPtr dataHub_;
    ListenerId modelListener_ = 0;
    ListenerId dataListener_ = 0;
    bool listening_ = false;
    bool disposed_ = false;
    mutable std::vector<Connection> objectHubs_;
};

using GameModelPtr = std::shared_ptr<GameModel>;

}  // namespace zu

/*
 * Connects a model's two incoming hubs to the hubs of its views. An event on either incoming hub
 * passes through handle() to onModelMessage or onDataMessage, which by default pass it on through
 * sendViewMessage. View hubs are kept as weak references with their ids, and expired ones are
 * dropped when connections are looked up.
 */
#include "base/message/GameModel.h"

#include <algorithm>

#include "base/core/Debug.h"
#include "base/utils/ClassName.h"

namespace zu {

int GameModel::nextModelId_ = 0;

GameModel::GameModel()
    : mId_(nextModelId_),
      modelHub_(std::make_shared<GameModelEventHub>(mId_, GameModelEventHub::KIND_MODEL)),
      dataHub_(std::make_shared<GameModelEventHub>(mId_, GameModelEventHub::KIND_DATA)) {
    // The hubs above have already taken the current number, so the model and both hubs share one
    // id; the first model gets 0.
    ++nextModelId_;
    // The qualified name spells out that the base version runs: virtual calls do not reach a
    // derived class during construction.
    GameModel::addModelEventListeners();
}

GameModel::~GameModel() {
    // The hubs may outlive us (a table or a delivery in progress holds them).
    GameModel::removeModelEventListeners();
}

std::string GameModel::className() const {
    return qualifiedClassName(typeid(*this));
}

void GameModel::handle(Event& event, bool fromDataHub) {
    // A handler may drop the last outside reference to this model.
    auto keep = weak_from_this().lock();
    GameEvent::deliver(event, [&](GameEvent& e) {
        if (fromDataHub)
            onDataMessage(e);
        else
            onModelMessage(e);
    });
}

void GameModel::addModelEventListeners() {
    if (listening_) return;
    listening_ = true;
    // The lambdas capture a bare this, so they must be detached before the model is gone; the
    // destructor sees to that.
    modelListener_ = modelHub_->addEventListener(GameEvent::MODEL_MESSAGE,
                                                 [this](Event& e) { handle(e, false); });
    dataListener_ =
        dataHub_->addEventListener(GameEvent::MODEL_MESSAGE, [this](Event& e) { handle(e, true); });
}

void GameModel::removeModelEventListeners() {
    if (!listening_) return;
    listening_ = false;
    // Removes by id, so listeners that others added to the hubs stay.
    modelHub_->removeEventListener(GameEvent::MODEL_MESSAGE, modelListener_);
    dataHub_->removeEventListener(GameEvent::MODEL_MESSAGE, dataListener_);
}

void GameModel::onModelMessage(GameEvent& event) {
    const RecordPtr& r = event.result();
    const Value& params = r->get("params");
    // Params that are not a record are passed as null, which sendViewMessage turns into an empty
    // record.
    sendViewMessage(r->get("id").toString(), params.isRecord() ? params.asRecord() : nullptr);
}

void GameModel::onDataMessage(GameEvent& event) {
    sendViewMessage(event.result()->get("id").toString(), event.result());
}

void GameModel::pruneExpired() const {
    // Runs from const lookups too, which is why objectHubs_ is mutable.
    std::erase_if(objectHubs_, [](const Connection& c) { return c.hub.expired(); });
}

bool GameModel::hubConnected(const GameObjectEventHubPtr& hub) const {
    if (!hub) return false;
    pruneExpired();
    // Compares ids, not pointers: a second hub with the id of a live connected one counts as
    // connected and is not added.
    return std::any_of(objectHubs_.begin(), objectHubs_.end(),
                       [&](const Connection& c) { return c.id == hub->id(); });
}

bool GameModel::addGameObjectConnection2(const GameObjectEventHubPtr& hub) {
    if (!hub || hubConnected(hub)) return false;
    objectHubs_.push_back({hub->id(), hub});
    return true;
}

bool GameModel::removeGameObjectConnection(const GameObjectEventHubPtr& hub) {
    if (!hub) return false;
    pruneExpired();
    auto it = std::find_if(objectHubs_.begin(), objectHubs_.end(),
                           [&](const Connection& c) { return c.id == hub->id(); });
    if (it == objectHubs_.end()) return false;
    objectHubs_.erase(it);
    return true;
}

void GameModel::removeGameObjectConnections() {
    objectHubs_.clear();
}

std::vector<GameObjectEventHubPtr> GameModel::objectHubs() const {
    std::vector<GameObjectEventHubPtr> live;
    for (const auto& c : objectHubs_)
        if (auto h = c.hub.lock()) live.push_back(std::move(h));
    return live;
}

bool GameModel::sendViewMessage(const std::string& id, RecordPtr params) {
    auto keep = weak_from_this().lock();
    // These strong references keep each hub alive until the loop ends, even if a handler disposes
    // its view.
    auto snapshot = objectHubs();
    if (snapshot.empty()) return false;
    if (!params) params = rec();
    for (const auto& hub : snapshot) {
        // Skip a hub that a handler disconnected while the message was on its way.
        bool stillConnected = std::any_of(objectHubs_.begin(), objectHubs_.end(),
                                          [&](const Connection& c) { return c.hub.lock() == hub; });
        if (stillConnected) hub->sendEvent(id, params);
    }
    return true;
}

bool GameModel::sendModelMessage(const std::string& id, RecordPtr params) {
    if (!modelHub_) return false;
    modelHub_->sendEvent(id, std::move(params));
    return true;
}

void GameModel::_dispose() {
    if (disposed_) return;
    // Set before the steps below, so a call made from within dispose() returns at once.
    disposed_ = true;
    Debug::log("Disposing model (" + className() + ") id " + std::to_string(mId_));
    // Detached before the hook runs, so messages sent while dispose() works no longer reach this
    // model.
    removeModelEventListeners();
    dispose();
}

}  // namespace zu

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/message/GameEvent.h"
#include "base/message/GameModel.h"
#include "base/message/GameObjectEventHub.h"
#include "base/core/ValueJson.h"
#include "model/core/Inventory.h"
#include "model/core/ItemsDatabase.h"
#include "model/core/Quests.h"
#include "model/core/Tutorial.h"
#include "model/core/MyPlayer.h"
#include "model/DatabaseFixture.h"

namespace zu::test {

// Stands in for a view: connects a hub to a model and keeps every message
// the model sends it, in order.
class ViewProbe {
  public:
    explicit ViewProbe(GameModel& model) : hub_(std::make_shared<GameObjectEventHub>(nextId_++)) {
        hub_->addEventListener(GameEvent::OBJECT_MESSAGE, [this](Event& e) {
            RecordPtr r = GameEvent::resultOf(e);
            const Value& params = r->get("params");
            messages.push_back(
                {r->get("id").toString(), params.isRecord() ? params.asRecord() : rec()});
        });
        model.addGameObjectConnection2(hub_);
    }
    ViewProbe(const ViewProbe&) = delete;
    ViewProbe& operator=(const ViewProbe&) = delete;

    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.first);
        return out;
    }
    // "id" alone, or "id name" for table changes, which is what tests of
    // message order compare.
    std::vector<std::string> trace() const {
        std::vector<std::string> out;
        for (const auto& [id, params] : messages) {
            const Value& name = params->get("name");
            out.push_back(name.isString() ? id + " " + name.asString() : id);
        }
        return out;
    }
    size_t count(const std::string& id) const {
        size_t n = 0;
        for (const auto& m : messages) n += m.first == id;
        return n;
    }

    std::vector<std::pair<std::string, RecordPtr>> messages;

  private:
    static inline int nextId_ = 9000;
    GameObjectEventHubPtr hub_;
};

// Listens on the quest registry's hub for one game-wide event id.
class QuestHubListener {
  public:
    explicit QuestHubListener(const std::string& type) {
        Quests::getInstance()->modelHub()->addEventListener(
            type, [this](Event& e) { heard.push_back(GameEvent::resultOf(e)); }, token_);
    }
    std::vector<RecordPtr> heard;

  private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// A fresh database, player and engine registries for every test.
class EngineModelFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        resetRegistries();
    }
    void TearDown() override {
        resetRegistries();
        DatabaseFixture::TearDown();
    }
    // As after a restart: a new database with the player and the registries
    // connected to it again.
    void restart() {
        db = GameDatabase::resetInstance();
        resetRegistries();
    }

  private:
    static void resetRegistries() {
        Quests::resetInstance();
        Inventory::resetInstance();
        Tutorial::resetInstance();
        ItemsDatabase::resetInstance();
        MyPlayer::resetInstance();
    }
};

}  // namespace zu::test

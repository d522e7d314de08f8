#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/core/ValueJson.h"
#include "base/time/Clock.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/Backends.h"
#include "services/sdk/OfflineBackends.h"
#include "support/base/LogCapture.h"

namespace zu::test {

// Analytics that keeps what it is sent.
class RecordingAnalytics : public AnalyticsSdk {
  public:
    struct Event {
        std::string name;
        std::string params;  // as JSON
        std::string userId;
    };
    void logEvent(const std::string& name, const Record& params) override {
        events.push_back({name, stringifyJson(std::make_shared<Record>(params)), userId});
    }
    void setUserId(const std::string& id) override {
        userId = id;
        ++userIdCalls;
    }
    void setUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }
    std::vector<Event> events;
    std::string userId;
    int userIdCalls = 0;
    std::vector<std::pair<std::string, std::string>> properties;
};

// A private storage directory, offline backends, a captured log and a fake
// clock; every wrapper instance is gone before and after each test.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main-thread tasks until none are left.
    void runTasks();
    // Makes fresh wrapper instances over the same storage, as a later launch does.
    void relaunch();
    static void destroyInstances();

    std::filesystem::path dir_;
    std::shared_ptr<FakeWallClock> clock_ = std::make_shared<FakeWallClock>();
    std::unique_ptr<ScopedWallClock> scopedClock_;
    std::unique_ptr<LogCapture> log_;
    std::shared_ptr<RecordingAnalytics> analytics_;
    std::shared_ptr<OfflineAuth> auth_;
    std::shared_ptr<OfflineDatabase> database_;
};

}  // namespace zu::test

#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/message/GameModel.h"
#include "base/core/ValueJson.h"
#include "model/database/GameDatabase.h"
#include "model/core/MyPlayer.h"
#include "base/time/Clock.h"
#include "base/core/Storage.h"
#include "support/base/LogCapture.h"

namespace zu::test {

// A model that keeps every change record its data hub hears, as JSON text so
// that a test can compare whole records.
class RecordingModel : public GameModel {
  public:
    void onDataMessage(GameEvent& event) override {
        heard.push_back(stringifyJson(event.result()));
        if (onHeard) onHeard(event);
    }
    std::vector<std::string> heard;
    std::function<void(GameEvent&)> onHeard;
};

// Each test starts on an empty database, a private storage directory of its
// own, a fake wall clock and a captured log.
class DatabaseFixture : public ::testing::Test {
  protected:
    // 2026-03-14 12:00:00 UTC.
    static constexpr double NOW = 1773489600000.0;

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zu_db_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        previousDir_ = Storage::directory();
        Storage::setDirectory(dir_.string());
        db = GameDatabase::resetInstance();
    }
    void TearDown() override {
        // Whatever runs next starts on a new database and a new player.
        MyPlayer::destroyInstance();
        GameDatabase::resetInstance();
        Storage::setDirectory(previousDir_);
        std::filesystem::remove_all(dir_);
    }

    // The names of the files in the storage directory, sorted.
    std::vector<std::string> storedFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>(NOW);
    ScopedWallClock scopedClock{clock};
    LogCapture log;
    std::shared_ptr<GameDatabase> db;

  private:
    std::filesystem::path dir_;
    std::string previousDir_;
};

}  // namespace zu::test

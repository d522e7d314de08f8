// A save cut short, as a crash or a disk losing a file's tail leaves it, and
// a process killed while it saves: the next start must find the last good
// save or the one being written, never the defaults while a good one was
// there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/DatabaseFixture.h"
#include "model/core/Quests.h"

using namespace zu;
using namespace zu::test;

namespace {

class DatabaseTornSaveTest : public DatabaseFixture {
  protected:
    void TearDown() override {
        Quests::resetInstance();
        DatabaseFixture::TearDown();
    }

    // The start-up's part of the database: the player and the quest records
    // make their tables, then the save is loaded. The launches the save
    // held; 0 is the default.
    int32_t start() {
        db = GameDatabase::resetInstance();
        MyPlayer::resetInstance();
        Quests::resetInstance();
        Quests::getInstance()->loadQuestsDatabase();
        int32_t launches = -1;
        db->load([&] { launches = MyPlayer::getInstance()->numLaunches(); });
        return launches;
    }

    // A big save: many tutorial flags beside the player's own keys.
    void addTutorials(int count) {
        GameDataPtr t = db->createConnection("tutorial", *model_);
        for (int i = 0; i < count; ++i) {
            const std::string key = "tutorialShownFor_" + std::to_string(i);
            t->setStorageDef(key, rec({{"save", true}}));
            t->update(key, true);
        }
    }

    std::string file(const std::string& name) const { return Storage::read(name).value_or(""); }
    // Straight into place, unflushed: these are what a crash left.
    void put(const std::string& name, const std::string& text) {
        std::ofstream out(Storage::pathOf(name), std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good()) << name;
    }

    // For each cut of the new save, the files as each moment of a crash
    // leaves them, then a start: the save before (launches 5) or the new one
    // (6). cutsOf gives the cuts for the new save's size.
    void checkCuts(int tutorials, const std::function<std::vector<size_t>(size_t)>& cutsOf) {
        const std::string save = GameDatabase::SAVE_FILE;
        const std::string backup = GameDatabase::backupOf(save);
        ASSERT_EQ(start(), 0);
        addTutorials(tutorials);
        MyPlayer::getInstance()->setNumLaunches(5);
        db->save(false);
        const std::string before = file(save);
        ASSERT_EQ(file(backup), before);
        MyPlayer::getInstance()->setNumLaunches(6);
        db->save(false);
        const std::string after = file(save);
        ASSERT_NE(after, before);
        const std::vector<size_t> cuts = cutsOf(after.size());

        struct Moment {
            const char* name;
            std::function<void(size_t)> leave;
            int32_t expected;
        } moments[] = {
            {"killed while writing the save",
             [&](size_t cut) {
                 put(save, before);
                 put(backup, before);
                 put(Storage::temporaryOf(save), after.substr(0, cut));
             },
             5},
            {"the disk lost the tail of the renamed save",
             [&](size_t cut) {
                 put(save, after.substr(0, cut));
                 put(backup, before);
             },
             5},
            {"killed while writing the copy",
             [&](size_t cut) {
                 put(save, after);
                 put(backup, before);
                 put(Storage::temporaryOf(backup), after.substr(0, cut));
             },
             6},
            {"the disk lost the tail of the copy",
             [&](size_t cut) {
                 put(save, after);
                 put(backup, after.substr(0, cut));
             },
             6},
        };
        for (const Moment& moment : moments) {
            for (size_t cut : cuts) {
                for (const auto& name : storedFiles()) Storage::remove(name);
                moment.leave(cut);
                log.clear();
                ASSERT_EQ(start(), moment.expected) << moment.name << ", cut at " << cut;
            }
        }
    }

    std::shared_ptr<RecordingModel> model_ = make<RecordingModel>();
};

}  // namespace

TEST_F(DatabaseTornSaveTest, ASaveCutAtAnyByteStartsOnTheLastGoodSave) {
    checkCuts(0, [](size_t size) {
        EXPECT_GT(size, 100u);
        std::vector<size_t> cuts;
        for (size_t cut = 0; cut < size; ++cut) cuts.push_back(cut);
        return cuts;
    });
}

TEST_F(DatabaseTornSaveTest, ABigSaveCutAtRandomPlacesStartsOnTheLastGoodSave) {
    checkCuts(500, [](size_t size) {
        EXPECT_GT(size, 12000u) << size;
        std::mt19937 random(20261231);
        std::vector<size_t> cuts{0, 1, size / 2, size - 1};
        for (int i = 0; i < 16; ++i) cuts.push_back(random() % size);
        return cuts;
    });
}

TEST_F(DatabaseTornSaveTest, TheSaveTakenByTheRealWriteCutAtAnyByteLeavesThePreviousOne) {
    // The storage's own torn write, at every length of the new save.
    ASSERT_EQ(start(), 0);
    MyPlayer::getInstance()->setNumLaunches(5);
    db->save(false);
    MyPlayer::getInstance()->setNumLaunches(6);
    db->save(false);
    const size_t size = file(GameDatabase::SAVE_FILE).size();
    MyPlayer::getInstance()->setNumLaunches(5);
    db->save(false);
    for (size_t cut = 0; cut < size; ++cut) {
        MyPlayer::getInstance()->setNumLaunches(6);
        Storage::failNextWriteAfter(static_cast<long>(cut));
        db->save(false);
        log.clear();
        ASSERT_EQ(start(), 5) << "cut at " << cut;
    }
}

TEST_F(DatabaseTornSaveTest, AProcessKilledWhileSavingRestartsOnTheLastOrTheNewSave) {
    std::mt19937 random(7);
    int32_t launches = start();
    ASSERT_EQ(launches, 0);
    // Rounds whose kill left a save half written: the probe must hit some.
    int midSave = 0;
    for (int round = 0; round < 50; ++round) {
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Starts as the game does, then saves one launch more each time
            // and says so once the save returned, until it is killed.
            ::close(reports[0]);
            int32_t saved = start();
            for (;;) {
                MyPlayer::getInstance()->setNumLaunches(++saved);
                db->save(false);
                if (::write(reports[1], &saved, sizeof saved) != sizeof saved) ::_exit(1);
            }
        }
        ::close(reports[1]);
        // A few saves in, at a random moment of the next one.
        int32_t reported = -1;
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
            ASSERT_EQ(::read(reports[0], &reported, sizeof reported), ssize_t(sizeof reported));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (int32_t more; ::read(reports[0], &more, sizeof more) == sizeof more;) reported = more;
        ::close(reports[0]);
        // The child's temporary files, named after its process.
        for (const auto& name : storedFiles()) {
            if (name.find(".tmp-") != std::string::npos) {
                ++midSave;
                break;
            }
        }

        log.clear();
        launches = start();
        ASSERT_TRUE(launches == reported || launches == reported + 1)
            << "round " << round << ": started on " << launches << " after " << reported
            << " was saved";
    }
    EXPECT_GT(midSave, 0);
    std::cout << "killed in the middle of a save in " << midSave << " of 50 rounds\n";
}

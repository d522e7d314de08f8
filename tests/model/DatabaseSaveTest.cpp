/*
 * Checks saving and loading the game database through a stored file: what a save writes, how a
 * load puts it back, and what becomes of a file that can't be read, parsed or applied. The tests
 * declare tables on a RecordingModel, fill GameDatabase::SAVE_FILE through the database or
 * straight through Storage, load, and then look at table values, log lines and the names of the
 * stored files. Where a second run of the game is needed, GameDatabase::resetInstance gives a
 * fresh database that loads what the earlier one saved. Names of files kept aside carry the
 * clock's time, so tests that expect exact names rely on the clock standing still.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "model/DatabaseFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class DatabaseSaveTest : public DatabaseFixture {
  protected:
    // A table as its owning model would declare it.
    GameDataPtr declareTutorial(GameDatabase& database, GameModel& owner) {
        // Neither key gets a default, so any value written to one goes into the save, and a key
        // that was not written has no value at all.
        GameDataPtr t = database.createConnection("tutorial", owner);
        t->setStorageDef("dominoGame", rec({{"save", true}}));
        t->setStorageDef("towerGame", rec({{"save", true}}));
        return t;
    }

    // Reads the file past the database, so expectations see what is stored and not what the tables
    // hold in memory. A missing file gives a default Value.
    Value savedFile() const {
        auto text = Storage::read(GameDatabase::SAVE_FILE);
        return text ? parseJson(*text) : Value();
    }

    // Returns how often the load called back by the time it returned. Expecting 1 therefore
    // demands a callback that is made exactly once and before load returns, on failure too; a
    // later one would write to a local that is gone.
    int loadCounting(GameDatabase& database) {
        int calls = 0;
        database.load([&] { ++calls; });
        return calls;
    }
};

}  // namespace

// The quiet table has a save flag, but its key still sits on its default of 1, so the first save
// leaves the whole table out instead of writing an empty record. Once k is 2 it differs from the
// default and is written.
TEST_F(DatabaseSaveTest, SaveWritesOnlyTablesWithWrittenKeys) {
    auto model = make<RecordingModel>();
    GameDataPtr quiet = db->createConnection("quiet", *model);
    quiet->setDefault("k", 1);
    quiet->setStorageDef("k", rec({{"save", true}}));
    db->save(false);

    Value saved = savedFile();
    EXPECT_EQ(stringifyJson(saved["tables"]), "{}");
    EXPECT_EQ(saved["time"].toNumber(), NOW);
    EXPECT_EQ(saved["version"].toString(), "1.0.4");

    quiet->update("k", 2);
    // The other key of this table, towerGame, has the save flag but no value, so the expected JSON
    // lacks it.
    declareTutorial(*db, *model)->update("dominoGame", true);
    clock->advance(5000);
    db->save(false);
    saved = savedFile();
    EXPECT_EQ(stringifyJson(saved["tables"]),
              R"({"quiet":{"k":2},"tutorial":{"dominoGame":true}})");
    EXPECT_EQ(saved["time"].toNumber(), NOW + 5000);
    // Both positions need checking: without this line, a missing local message could still let the
    // comparison below pass.
    EXPECT_GE(log.indexOf("Saving local"), 0);
    EXPECT_GT(log.indexOf("Saving remote"), log.indexOf("Saving local"));
}

// Start-up order: the models declare their tables, then the save is loaded
// over them; a table nobody has made yet is made by the load.
TEST_F(DatabaseSaveTest, LoadRestoresValuesIntoDeclaredAndUndeclaredTables) {
    auto model = make<RecordingModel>();
    declareTutorial(*db, *model)->update("dominoGame", true);
    GameDataPtr lives = db->createConnection("player", *model);
    // The value must differ from the default to reach the file: 4 against 1 is written, while 1
    // would be left out and the load would prove nothing.
    lives->setDefault("lives", 1);
    lives->setStorageDef("lives", rec({{"save", true}, {"min", 0}}));
    lives->update("lives", 4);
    db->save(false);

    // Stands for the next start of the game: the new database begins without tables, and a new
    // model declares the player table before the load.
    auto fresh = GameDatabase::resetInstance();
    auto later = make<RecordingModel>();
    GameDataPtr player = fresh->createConnection("player", *later);
    player->setDefault("lives", 1);
    later->heard.clear();
    EXPECT_EQ(loadCounting(*fresh), 1);
    EXPECT_TRUE(later->heard.empty()) << "a load sends no change records";
    EXPECT_EQ(player->select("lives").toNumber(), 4);

    // Nobody declared this table in the fresh database, so the load made it: it has no model
    // connected and comes last, after the player table.
    GameDataPtr tutorial = fresh->getData("tutorial");
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->getNumConnections(), 0);
    EXPECT_EQ(fresh->tables().back(), tutorial);

    // The owner connecting after the load sees the loaded flag, not a default.
    auto owner = make<RecordingModel>();
    // Connecting to a table that the load already made attaches the owner to that same table, so
    // the pointer taken above stays good for the checks below.
    declareTutorial(*fresh, *owner);
    // A default set after the load must not replace the loaded true. If it did, models that
    // connect late would wipe saved progress.
    tutorial->setDefault("dominoGame", false);
    EXPECT_TRUE(tutorial->select("dominoGame").toBool());
    EXPECT_FALSE(tutorial->hasValue("towerGame"));
}

// The first start of a game: having no file is not an error, so nothing is logged as failed, no
// table is made, and the defaults stand.
TEST_F(DatabaseSaveTest, LoadWithoutASaveFileOnlyCallsBack) {
    auto model = make<RecordingModel>();
    db->createConnection("player", *model)->setDefault("lives", 1);
    EXPECT_EQ(loadCounting(*db), 1);
    EXPECT_EQ(db->getData("player")->select("lives").toNumber(), 1);
    EXPECT_EQ(db->tables().size(), 1u);
    EXPECT_FALSE(log.contains("Couldn't load JSON save"));
}

// The first hook must run before the saved tables are applied and the second after them. Each hook
// notes whether the tutorial table exists at that moment, which shows its place in the order.
TEST_F(DatabaseSaveTest, QuestRecordsAreResetBeforeAndReloadedAfterTheTables) {
    std::vector<std::string> steps;
    db->setQuestHooks(
        [&] {
            steps.push_back(std::string("reset, tutorial ") +
                            (db->dataExists("tutorial") ? "there" : "absent"));
        },
        [&] {
            steps.push_back(std::string("reload, tutorial ") +
                            (db->dataExists("tutorial") ? "there" : "absent"));
        });
    // Written directly instead of by db->save, so that the tutorial table does not exist until the
    // load makes it.
    ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE,
                               R"({"tables":{"tutorial":{"dominoGame":true}},"time":1})"));
    db->load(nullptr);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"reset, tutorial absent", "reload, tutorial there"}));

    // A save object without tables still resets and reloads the quests.
    steps.clear();
    ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE, R"({"time":1})"));
    db->load(nullptr);
    EXPECT_EQ(steps.size(), 2u);
}

// A save that breaks off halfway must not damage the one before it. The value 3 is saved whole,
// the write of 4 fails, and the next start must still find 3.
TEST_F(DatabaseSaveTest, ATornWriteLeavesThePreviousSaveLoadable) {
    auto model = make<RecordingModel>();
    GameDataPtr t = db->createConnection("player", *model);
    t->setStorageDef("numLaunches", rec({{"save", true}}));
    t->update("numLaunches", 3);
    db->save(false);

    t->update("numLaunches", 4);
    // The process dies ten bytes into writing the new save; the caller
    // hears of it (the exit save makes it the exit status).
    Storage::failNextWriteAfter(10);
    // The injected failure covers one write, which is why the save at the end of the test succeeds
    // without anything being reset.
    EXPECT_FALSE(db->save(false));
    EXPECT_TRUE(log.contains("Couldn't save JSON to file: "));

    auto fresh = GameDatabase::resetInstance();
    EXPECT_EQ(loadCounting(*fresh), 1);
    ASSERT_TRUE(fresh->dataExists("player"));
    EXPECT_EQ(fresh->getData("player")->select("numLaunches").toNumber(), 3);
    // A damaged main file would have logged this message before the load turned to the copy, so
    // its absence shows that the main file itself is intact.
    EXPECT_FALSE(log.contains("Couldn't load JSON save"));

    // And the next save goes through again.
    EXPECT_TRUE(db->save(false));
    // `db` is still the database from before the reset. Its table holds 4, while the fresh one
    // loaded 3.
    EXPECT_EQ(savedFile()["tables"]["player"]["numLaunches"].toNumber(), 4);
}

TEST_F(DatabaseSaveTest, AnUnreadableSaveIsKeptAsideAndTheGameStartsOnDefaults) {
    // Valid JSON up to the point where it stops, as a file that was cut off would be.
    const std::string garbage = "{\"tables\":{\"player\":{\"numLaunches\":";
    auto model = make<RecordingModel>();
    GameDataPtr t = db->createConnection("player", *model);
    t->setDefault("numLaunches", 0);
    t->setStorageDef("numLaunches", rec({{"save", true}}));

    ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE, garbage));
    EXPECT_EQ(loadCounting(*db), 1);
    EXPECT_TRUE(log.contains("Couldn't load JSON save: "));
    EXPECT_EQ(t->select("numLaunches").toNumber(), 0);

    const std::string aside = "save_v1_0.unreadable-20260314-120000.json";
    // The bad file is moved, not copied: its old name is free again, so the next save can't
    // overwrite the evidence.
    EXPECT_EQ(storedFiles(), std::vector<std::string>{aside});
    EXPECT_EQ(Storage::read(aside).value_or(""), garbage);

    // A second bad file in the same second gets a name of its own.
    ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE, "not json at all"));
    EXPECT_EQ(loadCounting(*db), 1);
    // The clock has not moved, so the plain name is taken and the second file gets \"-2\". It
    // sorts first because '-' comes before '.' in the character order.
    EXPECT_EQ(storedFiles(),
              (std::vector<std::string>{"save_v1_0.unreadable-20260314-120000-2.json", aside}));
    EXPECT_EQ(Storage::read(aside).value_or(""), garbage);

    // Playing on saves a fresh file and its copy next to the kept ones.
    t->update("numLaunches", 1);
    db->save(false);
    EXPECT_EQ(savedFile()["tables"]["player"]["numLaunches"].toNumber(), 1);
    // Two files kept aside, the new save and its copy.
    EXPECT_EQ(storedFiles().size(), 4u);
}

// Each text is tried twice, without and with a good copy beside it. The bad file must be kept
// unchanged both times; the copy decides whether the game starts on the default 0 or on the saved
// 5.
TEST_F(DatabaseSaveTest, SavesThatCannotBeUsedAreKeptAsideWithTheReason) {
    // 40000 nested lists, far past the limit of 256. A parser that recursed without a limit could
    // run out of stack here instead of reporting an error.
    const std::string tooDeep =
        R"({"tables":)" + std::string(40000, '[') + std::string(40000, ']') + "}";
    struct Case {
        const char* name;
        std::string text;
        // The text expected right after the message prefix. It may be just the start of the
        // reason, as with \"parse error\".
        const char* reason;
    } cases[] = {
        {"nested far too deep", tooDeep, "JSON nested deeper than 256 levels"},
        {"tables renamed", R"({"tablez":{"player":{"numLaunches":7}},"time":1})",
         "the save has no \"tables\" object"},
        {"wrapped in a list", R"([{"tables":{"player":{"numLaunches":7}},"time":1}])",
         "the save is not a JSON object"},
        {"under another key", R"({"save":{"tables":{"player":{"numLaunches":7}},"time":1}})",
         "the save has no \"tables\" object"},
        {"a second, empty tables", R"({"tables":{"player":{"numLaunches":7}},"tables":{}})",
         "the key \"tables\" appears twice in one object"},
        {"tables a list", R"({"tables":[{"numLaunches":7}],"time":1})",
         "the save has no \"tables\" object"},
        {"just a number", "7", "the save is not a JSON object"},
        {"cut short", R"({"tables":{"player":{"numLaunches":7)", "parse error"},
    };
    auto model = make<RecordingModel>();
    GameDataPtr t = db->createConnection("player", *model);
    t->setDefault("numLaunches", 0);
    t->setStorageDef("numLaunches", rec({{"save", true}}));
    const std::string aside = "save_v1_0.unreadable-20260314-120000.json";
    const std::string backup = GameDatabase::backupOf(GameDatabase::SAVE_FILE);
    for (const auto& c : cases) {
        for (bool goodCopy : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (goodCopy ? ", a good copy beside it" : ""));
            // The clock stands still, so a file left from the round before would push this round's
            // kept file to a name ending in \"-2\".
            for (const auto& name : storedFiles()) Storage::remove(name);
            // All rounds share one table, and a round with a good copy leaves 5 in it. Without
            // this reset the next check for 0 would fail.
            t->update("numLaunches", 0);
            if (goodCopy) {
                ASSERT_TRUE(
                    Storage::write(backup, R"({"tables":{"player":{"numLaunches":5}},"time":1})"));
            }
            ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE, c.text));
            log.clear();
            EXPECT_EQ(loadCounting(*db), 1);
            const int failed = log.indexOf(std::string("Couldn't load JSON save: ") + c.reason);
            EXPECT_GE(failed, 0);
            // The reason has to be logged before the line that names the kept file, hence the
            // comparison of positions.
            EXPECT_GT(log.indexOf("Kept the unreadable save as " + aside), failed);
            EXPECT_EQ(Storage::read(aside).value_or(""), c.text);
            if (!goodCopy) {
                EXPECT_EQ(t->select("numLaunches").toNumber(), 0);
                EXPECT_EQ(storedFiles(), std::vector<std::string>{aside});
                continue;
            }
            // The game starts on the copy, and the next save keeps its
            // progress in both files instead of replacing it with defaults.
            EXPECT_EQ(t->select("numLaunches").toNumber(), 5);
            EXPECT_EQ(storedFiles(), (std::vector<std::string>{backup, aside}));
            // Saving straight after the recovery is the risky step: it rewrites the main file and
            // the copy, so defaults in memory would destroy the last good progress.
            db->save(false);
            EXPECT_EQ(savedFile()["tables"]["player"]["numLaunches"].toNumber(), 5);
            EXPECT_EQ(
                parseJson(Storage::read(backup).value_or(""))["tables"]["player"]["numLaunches"]
                    .toNumber(),
                5);
        }
    }
}

// The malformed player entry comes before the tutorial entry, so this also shows that one bad
// table does not stop the loop. The file is still kept aside, since part of its content was not
// applied.
TEST_F(DatabaseSaveTest, ATableOfTheWrongShapeKeepsTheFileAsideButTheRestApplies) {
    const std::string text = R"({"tables":{"player":5,"tutorial":{"dominoGame":true}},"time":1})";
    ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE, text));
    EXPECT_EQ(loadCounting(*db), 1);
    EXPECT_TRUE(log.contains("Couldn't load JSON save: the saved table 'player' is not an object"));
    ASSERT_TRUE(db->dataExists("tutorial"));
    EXPECT_TRUE(db->getData("tutorial")->select("dominoGame").toBool());
    EXPECT_EQ(Storage::read("save_v1_0.unreadable-20260314-120000.json").value_or(""), text);
}

// Covers files whose content can't even be fetched, as opposed to content that makes no sense.
// Such a file may hold good progress, so a save must not replace it.
TEST_F(DatabaseSaveTest, ASaveThatIsThereButCannotBeReadIsNeverSavedOver) {
    const std::filesystem::path save = Storage::pathOf(GameDatabase::SAVE_FILE);
    const std::string aside = "save_v1_0.unreadable-20260314-120000.json";
    auto model = make<RecordingModel>();
    GameDataPtr t = db->createConnection("player", *model);
    t->setStorageDef("numLaunches", rec({{"save", true}}));
    t->update("numLaunches", 2);

    struct Case {
        const char* name;
        // Puts the obstacle at the save's path and returns false if that is not possible here; the
        // case is then skipped.
        std::function<bool()> make;
        const char* error;
    } cases[] = {
        {"a directory", [&] { return std::filesystem::create_directory(save); },
         "a directory, not a file"},
        {"a FIFO", [&] { return ::mkfifo(save.c_str(), 0600) == 0; }, "not a regular file"},
        {"no permission",
         [&] {
             // The superuser reads it anyway: nothing to show then.
             return ::geteuid() != 0 && Storage::write(GameDatabase::SAVE_FILE, "{}") &&
                    ::chmod(save.c_str(), 0) == 0;
         },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all is needed because an entry may be a directory, including one that an earlier
        // case had moved aside.
        for (const auto& name : storedFiles()) std::filesystem::remove_all(Storage::pathOf(name));
        log.clear();
        if (!c.make()) continue;
        // Opening a FIFO to read normally waits for a writer, so the load has to notice the file
        // type first or this call would hang.
        EXPECT_EQ(loadCounting(*db), 1);
        EXPECT_TRUE(log.contains(std::string("Couldn't load JSON save: could not read "
                                             "save_v1_0.json: ") +
                                 c.error));
        // Renaming needs rights on the directory and not on the file, so even the file without
        // permissions can be moved aside.
        EXPECT_EQ(storedFiles(), std::vector<std::string>{aside});
        // The exit save goes to a fresh file (and its copy) beside it.
        db->save(false);
        EXPECT_EQ(savedFile()["tables"]["player"]["numLaunches"].toNumber(), 2);
        EXPECT_EQ(storedFiles(),
                  (std::vector<std::string>{GameDatabase::backupOf(GameDatabase::SAVE_FILE),
                                            GameDatabase::SAVE_FILE, aside}));
    }

    // When it cannot even be moved aside, it is left alone for the run.
    for (const auto& name : storedFiles()) std::filesystem::remove_all(Storage::pathOf(name));
    ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE, "{\"tables\":"));
    Storage::failNextRename();
    EXPECT_EQ(loadCounting(*db), 1);
    EXPECT_FALSE(db->save(false));
    // The injected rename failure was meant for one rename. A second refusal shows that the
    // database itself remembers not to write for the rest of the run.
    EXPECT_FALSE(db->save(false));
    EXPECT_TRUE(log.contains("Couldn't save JSON to file: save_v1_0.json could not be read"));
    EXPECT_EQ(Storage::read(GameDatabase::SAVE_FILE).value_or(""), "{\"tables\":");
    EXPECT_EQ(storedFiles(), std::vector<std::string>{GameDatabase::SAVE_FILE});
}

TEST_F(DatabaseSaveTest, AFailureWhileApplyingKeepsWhatWasAppliedAndStillCallsBack) {
    // The reload hook runs after the tables are applied, so when it throws, the tutorial table is
    // already in place and must stay.
    db->setQuestHooks([] {}, [] { throw std::runtime_error("achievement table broken"); });
    ASSERT_TRUE(Storage::write(GameDatabase::SAVE_FILE,
                               R"({"tables":{"tutorial":{"dominoGame":true}},"time":1})"));
    EXPECT_EQ(loadCounting(*db), 1);
    EXPECT_TRUE(log.contains("Couldn't load JSON save: achievement table broken"));
    ASSERT_TRUE(db->dataExists("tutorial"));
    EXPECT_TRUE(db->getData("tutorial")->select("dominoGame").toBool());
    // A file that parsed stays where it is.
    EXPECT_EQ(storedFiles(), std::vector<std::string>{GameDatabase::SAVE_FILE});
}

/*
 * Pins down the rules of a GameData table and of the GameDatabase that hands tables out: which
 * keys are worth saving, how amounts are clamped, what connected models are told, and how
 * defaults, flags and connections are kept. Tests of value rules mostly use a bare table from
 * GameData::create, with a RecordingModel attached by hand where messages matter; tests of
 * connections go through the database. A RecordingModel stores each change record it receives as
 * JSON text in `heard`, so several tests clear that list after their setup and then compare exact
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "model/DatabaseFixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class DatabaseTableTest : public DatabaseFixture {
  protected:
    // The returned pointer is the sole owner of the model, as the table does not keep it alive. A
    // caller that drops the result has in effect disconnected the model.
    std::shared_ptr<RecordingModel> connect(const std::string& table = "t") {
        auto model = make<RecordingModel>();
        db->createConnection(table, *model);
        return model;
    }
};

RecordPtr flags(std::initializer_list<Record::Entry> entries) {
    return rec(entries);
}

}  // namespace

// Which values the save file takes: flagged `save`, and either without a
// default or not loosely equal to it.
TEST_F(DatabaseTableTest, SaveRuleComparesLooselyWithTheDefault) {
    // NaN is not equal to itself, so a key that sits on a NaN default still counts as changed and
    // is written.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Kept outside the case so that one list object serves as both the default and the value.
    ListPtr sharedList = list({1});
    struct Case {
        const char* what;
        // Sets up the key \"k\", whose save flag is already set when this runs.
        std::function<void(GameData&)> fill;
        bool written;
    };
    const Case cases[] = {
        {"false over default 0",
         [](GameData& t) {
             // Loose comparison turns false into 0, so the two are equal and nothing is written.
             // In the same way true equals 1, and the text \"5\" equals the number 5.
             t.setDefault("k", 0);
             t.update("k", false);
         },
         false},
        {"true over default 1",
         [](GameData& t) {
             t.setDefault("k", 1);
             t.update("k", true);
         },
         false},
        {"0 over default \"0\"",
         [](GameData& t) {
             t.setDefault("k", "0");
             t.update("k", 0);
         },
         false},
        {"\"5\" over default 5",
         [](GameData& t) {
             t.setDefault("k", 5);
             t.update("k", "5");
         },
         false},
        {"the default itself", [](GameData& t) { t.setDefault("k", "base"); }, false},
        {"true over default 0",
         [](GameData& t) {
             // Here true counts as 1, which differs from 0.
             t.setDefault("k", 0);
             t.update("k", true);
         },
         true},
        {"\"abc\" over default \"\"",
         [](GameData& t) {
             t.setDefault("k", "");
             t.update("k", "abc");
         },
         true},
        {"NaN over default NaN", [&](GameData& t) { t.setDefault("k", nan); }, true},
        {"empty record without default", [](GameData& t) { t.update("k", rec()); }, true},
        {"empty list without default", [](GameData& t) { t.update("k", list()); }, true},
        {"default list changed in place",
         [&](GameData& t) {
             // The value and the default are the same list, so changes in place reach both: [1]
             // becomes [1,2] and then [7,2] on either side, and no difference is left to save.
             t.setDefault("k", sharedList);
             t.pushToArray("k", 2);
             t.updateObject("k", 0, 7);
         },
         false},
        {"equal list put in by update",
         [](GameData& t) {
             // Lists are compared by identity, not by content. These are two objects that both
             // hold 1, so the key is written although the contents match.
             t.setDefault("k", list({1}));
             t.update("k", list({1}));
         },
         true},
    };
    for (const auto& c : cases) {
        auto table = GameData::create("t");
        table->setStorageDef("k", flags({{"save", true}}));
        c.fill(*table);
        RecordPtr saved = table->toObject();
        // toObject gives null, not an empty record, when no key qualifies.
        EXPECT_EQ(saved != nullptr, c.written) << c.what;
        // The second condition keeps a failed case from dereferencing null, so the remaining cases
        // still run.
        if (c.written && saved) {
            EXPECT_TRUE(saved->has("k")) << c.what;
        }
    }

    // Without the save flag nothing is written, whatever the value.
    auto unflagged = GameData::create("t");
    // Two ways to lack the save flag: \"a\" has no definition at all, and \"b\" has one that holds
    // just a bound.
    unflagged->update("a", 3);
    unflagged->setStorageDef("b", flags({{"min", 0}}));
    unflagged->update("b", 3);
    EXPECT_EQ(unflagged->toObject(), nullptr);
}

// The amount is applied first, then the result is cut to max, then raised to min. With 2 + 15 and
// bounds 0 to 10, 17 becomes 10. With min 5 above max 3, 4 is first cut to 3 and then raised to 5.
TEST_F(DatabaseTableTest, IncAndDecApplyMaxThenMin) {
    struct Case {
        // Null means that the key gets no definition, so the result is unbounded: 2 + 15 stays 17.
        RecordPtr defs;
        double start;
        double amount;  // positive: inc, negative: dec by its magnitude
        double expected;
    };
    const Case cases[] = {
        {flags({{"min", 0}, {"max", 10}}), 2, 15, 10},
        {flags({{"min", 0}, {"max", 10}}), 3, -5, 0},
        {flags({{"min", 0}, {"max", 10}}), 3, 4, 7},
        {flags({{"min", 5}, {"max", 3}}), 4, 0, 5},  // max first, then min wins
        {flags({{"save", true}}), 3, -5, -2},
        {nullptr, 2, 15, 17},
    };
    for (const auto& c : cases) {
        auto table = GameData::create("t");
        auto model = make<RecordingModel>();
        table->addModelConnection(model->dataHub());
        if (c.defs) table->setStorageDef("k", c.defs);
        table->update("k", c.start);
        // Drops the record of the update that set the start value, so that the one left to count
        // comes from inc or dec.
        model->heard.clear();
        // dec takes a positive amount, so the sign is removed for it; an amount of 0 goes through
        // inc.
        if (c.amount >= 0)
            table->inc("k", c.amount);
        else
            table->dec("k", -c.amount);
        EXPECT_EQ(table->select("k").toNumber(), c.expected);
        ASSERT_EQ(model->heard.size(), 1u);
        // The record carries the clamped result and the value before the change. For 2 + 15 it
        // says 10 and 2, not 17.
        EXPECT_EQ(model->heard[0],
                  "{\"id\":\"setData\",\"name\":\"k\",\"value\":" + numberToString(c.expected) +
                      ",\"oldValue\":" + numberToString(c.start) + "}");
    }
}

TEST_F(DatabaseTableTest, IncCreatesAMissingKeyButUpdateIgnoresBounds) {
    auto table = GameData::create("t");
    table->setStorageDef("k", flags({{"min", 0}, {"max", 10}}));
    // A missing key counts from 0, so adding 3 gives 3.
    table->inc("fresh", 3);
    EXPECT_EQ(table->select("fresh").toNumber(), 3);
    // A definition alone does not give the key a value: it also starts from 0, and 30 is cut to
    // the max of 10.
    table->inc("k", 30);
    EXPECT_EQ(table->select("k").toNumber(), 10);
    // update stores the value as given. Bounds apply to inc and dec, so a caller that needs them
    // must not use update.
    table->update("k", 99);
    EXPECT_EQ(table->select("k").toNumber(), 99);
    table->update("k", -4);
    EXPECT_EQ(table->select("k").toNumber(), -4);
}

// Unlike inc, these operations need the key to exist. They must throw before they touch the
// storage or tell a model, which is why size and messages are checked after each one.
TEST_F(DatabaseTableTest, OperationsOnAMissingKeyThrowAndChangeNothing) {
    const std::vector<std::pair<const char*, std::function<void(GameData&)>>> ops = {
        {"dec", [](GameData& t) { t.dec("gone", 1); }},
        {"updateObject", [](GameData& t) { t.updateObject("gone", 0, 1); }},
        {"pushToArray", [](GameData& t) { t.pushToArray("gone", 1); }},
        {"removeFromArray", [](GameData& t) { t.removeFromArray("gone", 0); }},
    };
    for (const auto& [name, op] : ops) {
        auto table = GameData::create("t");
        auto model = make<RecordingModel>();
        table->addModelConnection(model->dataHub());
        // Another key makes the table non-empty, so the size check below would notice both an
        // added key and a lost one.
        table->update("other", 1);
        model->heard.clear();
        try {
            op(*table);
            // A non-fatal failure, so the operations after this one are still tried.
            ADD_FAILURE() << name << " did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Storage gone doesn't exist!") << name;
        }
        EXPECT_FALSE(table->hasValue("gone")) << name;
        EXPECT_EQ(table->storage().size(), 1u) << name;
        EXPECT_TRUE(model->heard.empty()) << name;
    }
}

// Runs six operations on two models and compares the full text of the records. The list goes from
// [1,2] to [1,9], [1,9,3] and [9,3], while n goes from 4 to 6 to 5.
TEST_F(DatabaseTableTest, EveryOperationSendsItsChangeRecordToEachModelInConnectionOrder) {
    auto first = connect();
    auto second = connect();
    std::vector<std::string> order;
    first->onHeard = [&](GameEvent&) { order.push_back("first"); };
    second->onHeard = [&](GameEvent&) { order.push_back("second"); };

    GameDataPtr t = db->getData("t");
    t->setDefault("list", list({1, 2}));  // defaults are silent
    t->update("n", 4);
    t->updateObject("list", 1, 9);
    t->pushToArray("list", 3);
    t->removeFromArray("list", 0);
    t->inc("n", 2);
    t->dec("n", 1);

    // The shapes differ: updateObject sends the whole list plus the changed index as \"key\",
    // pushToArray sends just the new element, and inc and dec add the old value, which update
    // leaves out. The text is taken at delivery, so the first list record still reads [1,9] after
    // later changes.
    const std::vector<std::string> expected = {
        R"({"id":"setData","name":"n","value":4})",
        R"({"id":"setData","name":"list","key":1,"value":[1,9]})",
        R"({"id":"pushToArray","name":"list","value":3})",
        R"({"id":"removeFromArray","name":"list","index":0})",
        R"({"id":"setData","name":"n","value":6,"oldValue":4})",
        R"({"id":"setData","name":"n","value":5,"oldValue":6})",
    };
    EXPECT_EQ(first->heard, expected);
    EXPECT_EQ(second->heard, expected);
    // Six operations times two models. The pairs must alternate, as each change goes to both
    // models before the next operation starts.
    ASSERT_EQ(order.size(), 12u);
    for (size_t i = 0; i < order.size(); i += 2) {
        EXPECT_EQ(order[i], "first");
        EXPECT_EQ(order[i + 1], "second");
    }
    EXPECT_EQ(stringifyJson(t->select("list")), "[9,3]");
    EXPECT_TRUE(log.contains("[t] Set data 'n' to value '4'"));
    EXPECT_TRUE(log.contains("[t] Set object / array data 'list' key '1' to value '9'"));
    EXPECT_TRUE(log.contains("[t] Push to array 'list' value '3'"));
    EXPECT_TRUE(log.contains("[t] Delete from array 'list' at index '0'"));
    EXPECT_TRUE(log.contains("[t] Inc data 'n' to value '6' by +2"));
    EXPECT_TRUE(log.contains("[t] Dec data 'n' to value '5' by -1"));
}

TEST_F(DatabaseTableTest, DisconnectedAndDestroyedModelsHearNothing) {
    auto kept = connect();
    auto closed = connect();
    auto destroyed = connect();
    std::weak_ptr<RecordingModel> gone = destroyed;
    // Destroyed without closing its connection first. The table must notice this by itself, or the
    // update below would reach a dead object.
    destroyed.reset();
    ASSERT_TRUE(gone.expired());

    EXPECT_TRUE(db->closeConnection("t", *closed));
    db->getData("t")->update("k", 1);

    EXPECT_EQ(kept->heard.size(), 1u);
    EXPECT_TRUE(closed->heard.empty());
    // Of three connections one was closed and one belongs to a destroyed model, and neither is
    // counted.
    EXPECT_EQ(db->getData("t")->getNumConnections(), 1);
}

// The first model's handler closes the second connection and destroys the third model while the
// change is still being handed out. Delivery therefore has to check each connection just before
// using it; a list fixed at the start would still reach the second model.
TEST_F(DatabaseTableTest, AModelDisconnectedDuringDeliveryMissesThatChange) {
    auto first = connect();
    auto second = connect();
    auto third = connect();
    first->onHeard = [&](GameEvent&) {
        db->closeConnection("t", *second);
        third.reset();  // dropped mid-delivery as well
    };
    db->getData("t")->update("k", 1);
    EXPECT_EQ(first->heard.size(), 1u);
    EXPECT_TRUE(second->heard.empty());
    EXPECT_EQ(db->getData("t")->getNumConnections(), 1);
}

TEST_F(DatabaseTableTest, ConnectionsAreUniquePerModel) {
    auto model = connect();
    db->createConnection("t", *model);
    EXPECT_EQ(db->getData("t")->getNumConnections(), 1);
    const std::string line =
        "Connection already exists for 't' --> " + std::to_string(model->mId()) + ", doing nothing";
    // The message must also be the last line of the log, so nothing further happens after a
    // repeated connection is refused.
    EXPECT_EQ(log.indexOf(line), static_cast<int>(log.lines().size()) - 1);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "[Game] " + line), 1);

    db->getData("t")->update("k", 1);
    // A duplicate connection would have delivered this change twice.
    EXPECT_EQ(model->heard.size(), 1u);

    auto stranger = make<RecordingModel>();
    EXPECT_FALSE(db->closeConnection("none", *model));
    // The result tells whether the table exists, not whether the model was connected to it: a
    // stranger gets true here, and the unknown table above gives false.
    EXPECT_TRUE(db->closeConnection("t", *stranger));
    EXPECT_FALSE(db->dataExists("none"));

    // The returned models are dropped at once, so these two connections are already dead. The live
    // one that closeConnections has to remove belongs to `model`.
    connect("t");
    connect("t");
    db->getData("t")->closeConnections();
    EXPECT_EQ(db->getData("t")->getNumConnections(), 0);
}

TEST_F(DatabaseTableTest, TablesKeepTheOrderTheyWereMadeIn) {
    auto model = make<RecordingModel>();
    for (const char* name : {"player", "achievements", "tutorial"})
        db->createConnection(name, *model);
    // Connecting to an existing table neither adds a table nor moves it. The temporary model dies
    // at the end of this statement, so the listing below counts one connection for the player
    // table.
    db->createConnection("player", *make<RecordingModel>());
    ASSERT_EQ(db->tables().size(), 3u);
    EXPECT_EQ(db->tables()[0]->id(), "player");
    EXPECT_EQ(db->tables()[2]->id(), "tutorial");

    log.clear();
    db->listConnections();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[Game] Listing database connections (data --> models)",
                               "[Game] " + std::string(45, '-'),
                               "[Game] 'player': 1 model connection(s)",
                               "[Game] 'achievements': 1 model connection(s)",
                               "[Game] 'tutorial': 1 model connection(s)",
                               "[Game] " + std::string(45, '-'),
                               "[Game] 3 connections total.",
                           }));
    // The second model on "player" died with its temporary.
    db->dispose();
    EXPECT_TRUE(db->tables().empty());
    EXPECT_TRUE(log.contains("Disposing database"));
}

TEST_F(DatabaseTableTest, DefaultsAndFlagsNeverReplaceWhatIsThere) {
    auto table = GameData::create("t");
    table->update("k", 7);
    // The value 7 stays, but the default is still recorded and counts for later comparisons.
    table->setDefault("k", 1);
    EXPECT_EQ(table->select("k").toNumber(), 7);
    EXPECT_EQ(table->storageDefaults().get("k").toNumber(), 1);

    table->setStorageDef("k", flags({{"min", 0}}));
    // Definitions merge flag by flag: min keeps its first value of 0 and logs a warning, while max
    // and save are new and get added.
    table->setStorageDef("k", flags({{"min", 5}, {"max", 9}, {"save", true}}));
    const Record& defs = *table->storageDefs().get("k").asRecord();
    EXPECT_EQ(defs.get("min").toNumber(), 0);
    EXPECT_EQ(defs.get("max").toNumber(), 9);
    EXPECT_TRUE(defs.get("save").toBool());
    EXPECT_TRUE(log.contains("Warning: Tried to override already existing storage def min for k"));
}

// A loaded key carries only the save flag: bounds set before the load are
// gone, and come back only through a later setStorageDef.
TEST_F(DatabaseTableTest, LoadedKeysLoseTheirBoundsUntilDeclaredAgain) {
    auto table = GameData::create("t");
    table->setDefault("lives", 1);
    table->setStorageDef("lives", flags({{"min", 0}, {"save", true}}));
    // Loading replaces the key's definition, so min is gone although it was set before.
    table->fromObject(*rec({{"lives", 2}}));
    table->dec("lives", 5);
    EXPECT_EQ(table->select("lives").toNumber(), -3);

    // Because the load dropped min, this adds it anew instead of being refused as an override.
    // Then -3 - 1 gives -4, which is raised to 0.
    table->setStorageDef("lives", flags({{"min", 0}}));
    table->dec("lives", 1);
    EXPECT_EQ(table->select("lives").toNumber(), 0);
}

// The rule differs from the one for saving: any definition will do, so \"changed\" is sent with
// just a min. \"same\" stays silent because it equals its default, and \"unflagged\" because it
// has no definition.
TEST_F(DatabaseTableTest, TriggerUpdatesSendsOnlyFlaggedKeysAwayFromTheirDefault) {
    auto model = connect();
    GameDataPtr t = db->getData("t");
    t->setDefault("same", 0);
    t->setStorageDef("same", flags({{"save", true}}));
    t->setDefault("changed", 0);
    t->setStorageDef("changed", flags({{"min", 0}}));
    t->update("changed", 3);
    t->setStorageDef("noDefault", flags({{"save", true}}));
    t->update("noDefault", "x");
    t->update("unflagged", 5);
    model->heard.clear();

    t->triggerUpdatesOnNonDefaultValues();
    EXPECT_EQ(model->heard, (std::vector<std::string>{
                                R"({"id":"setData","name":"changed","value":3})",
                                R"({"id":"setData","name":"noDefault","value":"x"})",
                            }));
}

TEST_F(DatabaseTableTest, SetDefaultInObjectAddsOnlyMissingSubKeys) {
    auto table = GameData::create("t");
    RecordPtr def = rec({{"a", 1}});
    table->setDefault("r", def);
    // The sub-key b is missing and gets added, whereas a is already there, so it keeps 1 and the
    // attempt to make it 5 is just logged.
    table->setDefaultInObject("r", "b", 2);
    table->setDefaultInObject("r", "a", 5);
    EXPECT_EQ(stringifyJson(table->select("r")), R"({"a":1,"b":2})");
    EXPECT_TRUE(log.contains("[t] Set data default for 'r' key 'b' to value '2'"));
    // The two spaces before \"to\" are part of the logged text and must match.
    EXPECT_TRUE(log.contains(
        "[t] Can't set data default for 'r' key 'a'  to value '5', data already exists."));
}

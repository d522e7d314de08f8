/*
 * Checks the lending rules of ObjectPool with numbered objects, so that identity and creation
 * count can be followed. A Counter supplies the factory; the pool calls it up front and again when
 * it runs empty.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ObjectPool.h"

using namespace zu;

namespace {

struct Thing {
    int serial;
    bool disposed = false;
};

struct Counter {
    int made = 0;
    ObjectPool<Thing>::Factory factory() {
        // Captures this, so a Counter must outlive its pools. Serials start at 0 in order of
        // creation.
        return [this] { return std::make_shared<Thing>(Thing{made++}); };
    }
};

}  // namespace

TEST(RuntimeObjectPool, MakesAheadLendsNewestReturnedFirstAndGrows) {
    Counter c;
    ObjectPool<Thing> pool(c.factory(), 2);
    EXPECT_EQ(c.made, 2);
    auto a = pool.borrow(), b = pool.borrow(), extra = pool.borrow();
    EXPECT_EQ(c.made, 3);  // grew when empty
    EXPECT_EQ(extra->serial, 2);
    pool.giveBack(a);
    pool.giveBack(extra);
    // Last returned, first lent: extra went back after a.
    EXPECT_EQ(pool.borrow(), extra);
    EXPECT_EQ(pool.borrow(), a);
    EXPECT_EQ(c.made, 3);
}

TEST(RuntimeObjectPool, ReturnsOfObjectsNotOutAreIgnored) {
    Counter c;
    ObjectPool<Thing> pool(c.factory(), 1);
    ObjectPool<Thing> other(c.factory(), 1);
    auto lent = pool.borrow();
    auto stranger = other.borrow();
    auto neverLent = std::make_shared<Thing>(Thing{99});

    EXPECT_FALSE(pool.giveBack(stranger));
    EXPECT_FALSE(pool.giveBack(neverLent));
    EXPECT_FALSE(pool.giveBack(nullptr));
    EXPECT_TRUE(pool.giveBack(lent));
    EXPECT_FALSE(pool.giveBack(lent));  // a second return of the same object
    // The repeated return added no second entry, which would have let two borrowers receive the
    // same object.
    EXPECT_EQ(pool.numIdle(), 1u);

    // So one object is never lent to two borrowers at once.
    auto first = pool.borrow(), second = pool.borrow();
    EXPECT_NE(first, second);
}

TEST(RuntimeObjectPool, DisposeGoesThroughTheNamedOperationForIdleObjectsOnly) {
    Counter c;
    // Declared outside the block because the pool's destructor may still call the lambda that
    // writes to it.
    std::vector<int> disposed;
    {
        ObjectPool<Thing> pool(c.factory(), 3, [&](Thing& t) { disposed.push_back(t.serial); });
        auto lent = pool.borrow();
        pool.dispose();
        // Three were made and one is out, which leaves two to dispose.
        EXPECT_EQ(disposed.size(), 2u);
        EXPECT_EQ(pool.numIdle(), 0u);
        pool.dispose();
    }
    EXPECT_EQ(disposed.size(), 2u);  // the destructor found nothing more to dispose
}

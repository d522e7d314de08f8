/*
 * Checks that filter chains are lent, returned and disposed by their pool without one borrower
 * disturbing another. A borrow hands out a chain together with an id, and the return needs both,
 * matched to the same loan. Chains are separate objects built over the same shared filters, and
 * they are reused after a return. Ending the scene with clearAll disposes lent and idle chains
 * alike and drops the pools, while the id counter runs on.
 */
#include <gtest/gtest.h>

#include "platform/render/ColorMatrixFilter.h"
#include "view/anim/FilterPool.h"
#include "view/core/GameObject.h"

using namespace zu;

namespace {

class FilterPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        glow = std::make_shared<GlowFilter>(0xFFFF00);
        filters->poolFilterChain("itemGlow", {glow}, 2);
    }
    FilterPoolPtr filters = std::make_shared<FilterPool>();
    std::shared_ptr<GlowFilter> glow;
    // Dereferences the lookup, so it is valid only while the pool exists; after clearAll the
    // lookup gives null.
    FilterPool::Pool& pool() { return *filters->pool("itemGlow"); }

    // An empty result means nothing was thrown. Only runtime_error is caught:
    // std::invalid_argument is a logic_error and would pass straight through.
    static std::string errorOf(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(FilterPoolTest, ChainsAreLentOverTheSameFiltersAndComeBack) {
    auto view = GameObject::create<GameObject>("item");
    auto a = filters->borrowFilterChain("itemGlow");
    auto b = filters->borrowFilterChain("itemGlow");
    auto c = filters->borrowFilterChain("itemGlow");  // the pool grows
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(c.id, 2);
    EXPECT_EQ(a.filter->getFilterAt(0), glow);
    EXPECT_EQ(c.filter->getFilterAt(0), glow);
    EXPECT_NE(a.filter, b.filter);
    view->setFilter(a.filter);
    a.filter->cache();

    // Returning also takes the chain off the object that shows it and drops its cache, so the next
    // borrower gets it unattached.
    filters->returnFilterChain(a.filter, "itemGlow", a.id);
    EXPECT_EQ(view->filter(), nullptr);
    EXPECT_FALSE(a.filter->isCached());
    EXPECT_EQ(pool().numOut(), 2u);
    EXPECT_EQ(filters->numBorrowed(), 2);
    // The newest returned is lent first.
    EXPECT_EQ(filters->borrowFilterChain("itemGlow").filter, a.filter);
}

TEST_F(FilterPoolTest, ASecondReturnThrowsAndLeavesTheNextBorrowerAlone) {
    auto first = filters->borrowFilterChain("itemGlow");
    filters->returnFilterChain(first.filter, "itemGlow", first.id);
    // The same chain comes back under a new id, 1. The stale id 0 must therefore be refused, or
    // the late return would strip the filter from its new user.
    auto next = filters->borrowFilterChain("itemGlow");
    ASSERT_EQ(next.filter, first.filter);
    auto view = GameObject::create<GameObject>("now lit");
    view->setFilter(next.filter);

    const std::string expected =
        "Couldn't fully erase filter with id: 0, not found in borrowedFilters vector";
    EXPECT_EQ(errorOf([&] { filters->returnFilterChain(first.filter, "itemGlow", first.id); }),
              expected);
    // Another borrower's id with the wrong chain is refused as well.
    auto other = filters->borrowFilterChain("itemGlow");
    EXPECT_EQ(errorOf([&] { filters->returnFilterChain(other.filter, "itemGlow", next.id); }),
              "Couldn't fully erase filter with id: 1, not found in borrowedFilters vector");
    EXPECT_EQ(view->filter(), next.filter);
    EXPECT_EQ(pool().numOut(), 2u);
    EXPECT_EQ(errorOf([&] { filters->removeBorrowedFilterById(7); }),
              "Couldn't fully erase filter with id: 7, not found in borrowedFilters vector");
}

TEST_F(FilterPoolTest, ALentChainSurvivesItsObjectsDisposalAndIsDisposedOnceByThePool) {
    auto parent = GameObject::create<GameObject>("tile");
    auto child = GameObject::create<GameObject>("highlight");
    parent->addChild(child);
    auto lent = filters->borrowFilterChain("itemGlow");
    child->setFilter(lent.filter);
    // Disposing the parent reaches the child and detaches its filter, but the chain itself still
    // belongs to the pool and has to stay usable for the return.
    parent->dispose();
    EXPECT_FALSE(lent.filter->isDisposed());
    EXPECT_EQ(child->filter(), nullptr);
    filters->returnFilterChain(lent.filter, "itemGlow", lent.id);
    EXPECT_EQ(pool().numOut(), 0u);

    auto stillOut = filters->borrowFilterChain("itemGlow");
    // Borrowing straight from the pool bypasses the id counter. Only `lent` (0) and `stillOut` (1)
    // have used ids, which is why the borrow after clearAll gets 2.
    auto idle = pool().borrow();
    pool().giveBack(idle);
    filters->clearAll();
    EXPECT_TRUE(stillOut.filter->isDisposed());
    EXPECT_TRUE(idle->isDisposed());
    EXPECT_EQ(filters->numBorrowed(), 0);
    EXPECT_EQ(filters->pool("itemGlow"), nullptr);
    // The next scene starts with no pools.
    EXPECT_THROW(filters->borrowFilterChain("itemGlow"), std::invalid_argument);
    filters->poolFilterChain("itemGlow", {std::make_shared<GlowFilter>()});
    EXPECT_EQ(filters->borrowFilterChain("itemGlow").id, 2);  // ids never start over
}

}  // namespace

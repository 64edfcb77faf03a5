/*
 * Checks a fixed-size pool whose objects carry their slot number and are found by a circular
 * search for a free slot. A table test replays scripts of gets, returns and resets, then compares
 * the slots handed out and the final usage count. The other tests show that objects are neither
 * replaced nor cleared between users, and that a wrong return or a second initialisation is
 * refused with an error and leaves the pool as it was.
 */
#include "game/foundation/util/object_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/test_world.h"

namespace {

struct Link : PooledObject {
    // Gives the tests a value of their own to follow through a return and a reset.
    int payload = 0;
};

enum class Op { Get, Return, Reset };
struct Step {
    Op op;
    int slot = -1;  ///< Return: the slot whose object goes back
};

}  // namespace

TEST(ObjectPool, HandsOutSlotsByACircularSearch) {
    const struct {
        const char* name;
        int size;  ///< -1: never initialised
        std::vector<Step> steps;
        std::vector<int> handedOut;  ///< slot of each Get in order, -1 for nothing
        int usage;
    } cases[] = {
        {"after a reset, in order",
         4,
         {{Op::Get}, {Op::Get}, {Op::Reset}, {Op::Get}, {Op::Get}, {Op::Get}},
         {0, 1, 0, 1, 2},
         3},
        {"a full pool gives nothing", 2, {{Op::Get}, {Op::Get}, {Op::Get}}, {0, 1, -1}, 2},
        {"a return right after the hand-out is reused",
         3,
         {{Op::Get}, {Op::Return, 0}, {Op::Get}, {Op::Get}},
         {0, 0, 1},
         2},
        {"one return in a full pool is the next hand-out",
         3,
         {{Op::Get}, {Op::Get}, {Op::Get}, {Op::Return, 1}, {Op::Get}, {Op::Get}},
         {0, 1, 2, 1, -1},
         3},
        {"the search wraps from the last slot",
         5,
         {{Op::Get}, {Op::Get}, {Op::Get}, {Op::Get}, {Op::Get}, {Op::Return, 1}, {Op::Get}},
         {0, 1, 2, 3, 4, 1},
         5},
        {"never initialised", -1, {{Op::Get}}, {-1}, 0},
        {"size 0", 0, {{Op::Get}}, {-1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectPool<Link> pool;
        // Size -1 leaves InitPool uncalled, whereas 0 calls it with nothing to hold; both pools
        // must give null.
        if (c.size >= 0) pool.InitPool(c.size);
        // A negative size is turned into 0 first, since the cast would make it a huge count.
        std::vector<Link*> bySlot(static_cast<std::size_t>(c.size > 0 ? c.size : 0), nullptr);
        std::vector<int> handedOut;
        for (const Step& step : c.steps) {
            if (step.op == Op::Reset) pool.ResetPool();
            // A script may only return a slot that an earlier Get handed out, because its entry
            // here is null until then.
            if (step.op == Op::Return) pool.ReturnObjectToPool(bySlot[static_cast<std::size_t>(step.slot)]);
            if (step.op != Op::Get) continue;
            Link* link = pool.GetObjectFromPool();
            handedOut.push_back(link != nullptr ? link->position : -1);
            if (link == nullptr) continue;
            // The same object lives in a slot for the pool's whole life.
            Link*& known = bySlot[static_cast<std::size_t>(link->position)];
            if (known == nullptr) known = link;
            EXPECT_EQ(known, link);
        }
        EXPECT_EQ(handedOut, c.handedOut);
        // Usage counts what is still out: the first case makes five Gets but ends at 3, as the
        // reset freed the first two.
        EXPECT_EQ(pool.PoolUsage(), c.usage);
    }
}

TEST(ObjectPool, ObjectsComeBackAsTheirLastUserLeftThem) {
    ObjectPool<Link> pool;
    pool.InitPool(3);
    Link* first = pool.GetObjectFromPool();
    first->payload = 42;
    pool.ReturnObjectToPool(first);
    Link* again = pool.GetObjectFromPool();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->payload, 42);
    pool.ResetPool();
    // After the reset the first hand-out is slot 0 again, the object that was given 42.
    EXPECT_EQ(pool.GetObjectFromPool()->payload, 42);
}

TEST(ObjectPool, RefusesReturnsOfObjectsItDoesNotHoldAsTaken) {
    testkit::TestWorld world;
    world.log().ExpectError("ReturnObjectToPool");
    ObjectPool<Link> pool, other;
    pool.InitPool(5);
    other.InitPool(5);
    std::vector<Link*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(pool.GetObjectFromPool());
    // This object's slot number, 0, is also taken in the first pool, so a check of the number
    // alone would accept it; the object itself has to be compared.
    Link* foreign = other.GetObjectFromPool();
    Link stranger;  // never handed out: position -1

    pool.ReturnObjectToPool(taken[2]);
    pool.ReturnObjectToPool(taken[2]);  // twice
    pool.ReturnObjectToPool(&stranger);
    pool.ReturnObjectToPool(foreign);  // slot 0 of another pool
    pool.ReturnObjectToPool(nullptr);
    // The first return is valid and takes usage from 5 to 4. The repeat, the stranger, the foreign
    // object and null make the four errors.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "ReturnObjectToPool"), 4);
    EXPECT_EQ(pool.PoolUsage(), 4);

    // The count still matches the taken slots: one hand-out finds slot 2, the next finds none (an
    // unguarded count would promise a free slot and search for ever).
    EXPECT_EQ(pool.GetObjectFromPool(), taken[2]);
    EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
    EXPECT_EQ(stranger.position, -1);
}

TEST(ObjectPool, ASecondInitIsRefusedSoHandedOutObjectsStayValid) {
    testkit::TestWorld world;
    world.log().ExpectError("already initialised");
    ObjectPool<Link> pool;
    pool.InitPool(2);
    Link* held = pool.GetObjectFromPool();
    // Building ten new objects here would leave the held pointer dangling, so the size must stay 2
    // and the object must still be returnable.
    pool.InitPool(10);
    EXPECT_EQ(pool.PoolSize(), 2);
    pool.ReturnObjectToPool(held);
    EXPECT_EQ(pool.GetObjectFromPool(), held);
}

/*
 * Tests a per-type register of one scene component, and a plain object made on first use. A
 * service enters the register in its Awake, which runs inside AddComponent, and the latest to do
 * so is what Instance returns. The service classes differ in what Instance does when the register
 * is empty: log an error, return nothing in silence, or search the scene and keep what it finds.
 */
#include "tavik-common/core/General/service.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "tavik-common/core/General/singleton.h"
#include "testkit/test_world.h"

namespace servicetest {

class ProbeService : public Service<ProbeService> {};

/// Logs nothing when missing, as the component register does.
class QuietService : public Service<QuietService> {
  public:
    static engine::Ref<QuietService> Instance() { return LiveInstance(); }
};

/// Registers only when first asked for, as a service whose set-up step skips the base's would.
class LazyService : public Service<LazyService> {
  public:
    static engine::Ref<LazyService> Instance() { return LiveOrFoundInstance(); }
    void Awake() override {}
};

/// Removes itself when one is already registered, as a persistent service's later copies do.
class PersistentService : public Service<PersistentService> {
  public:
    void Awake() override {
        // Comes before the registration: a later copy that called the base first would take the
        // first one's place. The return keeps a copy that is on its way out from registering too.
        if (IsValid()) {
            engine::Object::Destroy(gameObject());
            return;
        }
        Service::Awake();
    }
};

class Counter : public TavikCommon::Singleton<Counter> {
  public:
    Counter() { ++constructed; }
    static inline int constructed = 0;
};

}  // namespace servicetest

using namespace servicetest;

TEST(Service, MissingInstanceLogsOneLinePerAccessAndIsValidStaysSilent) {
    testkit::TestWorld world;
    world.log().ExpectError("Service is null!");
    // Three steps put the frame count at 3, the number that opens the log line.
    world.Step(3);

    EXPECT_FALSE(ProbeService::IsValid());
    EXPECT_EQ(world.log().Lines().size(), 0u);

    EXPECT_EQ(ProbeService::Instance(), nullptr);
    // A second access, hence the second error line with the same text.
    EXPECT_FALSE(ProbeService::Instance().WasSet());
    const auto errors = world.log().Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "3 BRASKET_COMMON: Service is null! servicetest.ProbeService");
    EXPECT_EQ(errors[1], errors[0]);
}

TEST(Service, MissingLineNamesTheRegisteredFullTypeName) {
    testkit::TestWorld world;
    world.log().ExpectError("Service is null!");
    // Without this the line would name servicetest.ProbeService, as in the test above. No step has
    // run, so it starts with 0.
    engine::TypeRegistry::Register<ProbeService>("Probes.ProbeService", "tests").Base<engine::Behaviour>();

    ProbeService::Instance();
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Error).at(0),
              "0 BRASKET_COMMON: Service is null! Probes.ProbeService");
}

TEST(Service, AttachedByCodeIsReachableWhenAddComponentReturns) {
    testkit::TestWorld world;
    auto* service = world.Spawn<ProbeService>("Services");
    // No step in between: the registration must be done by the time Spawn returns.
    EXPECT_TRUE(ProbeService::IsValid());
    EXPECT_EQ(ProbeService::Instance().Get(), service);
}

TEST(Service, LastSetUpWinsAndDestroyingAnOlderOneKeepsTheNewer) {
    testkit::TestWorld world;
    auto* first = world.Spawn<ProbeService>("First");
    auto* second = world.Spawn<ProbeService>("Second");
    EXPECT_EQ(ProbeService::Instance().Get(), second);

    // The older one is no longer registered, so its removal must leave the register alone;
    // clearing it regardless would lose the second.
    engine::Object::Destroy(first->gameObject());
    world.Step();
    EXPECT_EQ(ProbeService::Instance().Get(), second);

    world.log().ExpectError("Service is null!");
    engine::Object::Destroy(second->gameObject());
    world.Step();
    EXPECT_FALSE(ProbeService::IsValid());
    EXPECT_EQ(ProbeService::Instance(), nullptr);
    // IsValid does not log, so the one error comes from Instance.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "Service is null!"), 1);
}

TEST(Service, ADuplicateThatRemovesItselfLeavesTheFirstRegistered) {
    testkit::TestWorld world;
    auto* first = world.Spawn<PersistentService>("First");
    // A Ref compares equal to null once its object is destroyed; a raw pointer would dangle.
    engine::Ref<engine::GameObject> duplicate = world.Create("Duplicate");
    duplicate->AddComponent<PersistentService>();
    world.Step();
    EXPECT_EQ(duplicate, nullptr);
    EXPECT_EQ(PersistentService::Instance().Get(), first);
}

TEST(Service, QuietPolicyGivesNothingWithoutALogLine) {
    testkit::TestWorld world;
    EXPECT_EQ(QuietService::Instance(), nullptr);

    auto* service = world.Spawn<QuietService>();
    EXPECT_EQ(QuietService::Instance().Get(), service);
    // Destroys the component alone and leaves its object in place.
    engine::Object::Destroy(service);
    world.Step();
    EXPECT_EQ(QuietService::Instance(), nullptr);
    EXPECT_FALSE(QuietService::Instance().WasSet());
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(Service, FindingPolicyFindsAndStoresTheScenesComponent) {
    testkit::TestWorld world;
    EXPECT_EQ(LazyService::Instance(), nullptr);

    auto* inactive = world.Create("Inactive");
    inactive->SetActive(false);
    inactive->AddComponent<LazyService>();
    // The search skips a component on an inactive object.
    EXPECT_EQ(LazyService::Instance(), nullptr);

    auto* parent = world.Create("Level");
    auto* service = world.Create("Nav", parent)->AddComponent<LazyService>();
    // The empty Awake registered nothing; the Instance call between the two checks finds the
    // nested component and stores it.
    EXPECT_FALSE(LazyService::IsValid());
    EXPECT_EQ(LazyService::Instance().Get(), service);
    EXPECT_TRUE(LazyService::IsValid());
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(Singleton, ConstructsOnceAndKeepsTheObject) {
    Counter& first = Counter::Instance();
    Counter& second = Counter::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Counter::constructed, 1);
}

/*
 * Checks which behaviours InterfaceCollectorService lists for each interface, and when those lists
 * change. CollectedScene creates drivers and hoverables first and the collector last, because the
 * search runs once, when the collector is set up. The tests then add, destroy or restore
 * behaviours and compare the lists, order included. Lists are held by reference across these
 * steps, since a list handed out must remain the stored one.
 */
#include "game/foundation/services/interface_collector_service.h"

#include <gtest/gtest.h>

#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_touch_driver.h"
#include "testkit/test_world.h"

namespace collectortest {

// The input methods are empty because only the type matters to the collector.
class Driver : public engine::Behaviour, public ITouchDriver {
  public:
    void TouchBegan(GameTouch&) override {}
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch&) override {}
    void TouchEnded(GameTouch&) override {}
    void OnTap(GameTouch&) override {}
    bool Enabled() override { return enabled(); }
    bool CanHandleTap(GameTouch&) override { return true; }
    bool CanHandleDrag(GameTouch&) override { return true; }
    std::string GetDriverName() override { return "Driver"; }
};

class Hover : public engine::Behaviour, public QNCommon::IHoverable {
  public:
    void OnHover() override {}
    void OnHoverEnd() override {}
};

// Implements both collected interfaces, so a single object has to appear in both lists.
class DriverWithHover : public Driver, public QNCommon::IHoverable {
  public:
    void OnHover() override {}
    void OnHoverEnd() override {}
};

class Plain : public engine::Behaviour {};

// An interface outside the collector's listTypes, used to ask for a list that is not stored.
class INotCollected {
  public:
    virtual ~INotCollected() = default;
};

}  // namespace collectortest

using namespace collectortest;

namespace {

// Turns entries into raw pointers one for one. A destroyed behaviour stays in the result as null,
// so the number of entries can still be checked.
std::vector<engine::Behaviour*> Live(const InterfaceCollectorService::BehaviourList& list) {
    std::vector<engine::Behaviour*> out;
    for (const auto& entry : list) out.push_back(entry.Get());
    return out;
}

/// Roots A (driver) with child B (driver and hoverable), inactive C (driver), D (plain, hoverable),
/// then the collector.
struct CollectedScene {
    testkit::TestWorld world;
    Driver* a = nullptr;
    DriverWithHover* b = nullptr;
    Driver* c = nullptr;
    Hover* d = nullptr;
    InterfaceCollectorService* collector = nullptr;

    CollectedScene() {
        a = world.Spawn<Driver>("A");
        b = world.Spawn<DriverWithHover>("B", a->gameObject());
        auto* inactive = world.Create("C");
        // Made inactive before the driver is added, so that C is never active while the collector
        // searches.
        inactive->SetActive(false);
        c = inactive->AddComponent<Driver>();
        auto* plain = world.Spawn<Plain>("D");
        // D carries two behaviours, of which only the Hover may be collected.
        d = plain->gameObject()->AddComponent<Hover>();
        // Must remain last: whatever is spawned after the collector is not found by its search.
        collector = world.Spawn<InterfaceCollectorService>("Collector");
    }
};

}  // namespace

TEST(InterfaceCollectorService, CollectsDriversAndHoverablesAtSetUpInSearchOrder) {
    CollectedScene scene;
    auto& collector = *scene.collector;
    EXPECT_EQ(InterfaceCollectorService::Instance().Get(), &collector);
    ASSERT_EQ(collector.listTypes.size(), 2u);
    EXPECT_EQ(collector.listTypes[0], typeid(ITouchDriver));
    EXPECT_EQ(collector.listTypes[1], typeid(QNCommon::IHoverable));

    // A comes before its child B; C is left out as inactive, and D is no driver.
    EXPECT_EQ(Live(collector.GetListOfBehavioursForInterface<ITouchDriver>()),
              (std::vector<engine::Behaviour*>{scene.a, scene.b}));
    EXPECT_EQ(Live(collector.GetListOfBehavioursForInterface<QNCommon::IHoverable>()),
              (std::vector<engine::Behaviour*>{scene.b, scene.d}));
}

TEST(InterfaceCollectorService, LaterDriverIsAbsentUntilRegisteredAndThenListedOnce) {
    CollectedScene scene;
    auto& collector = *scene.collector;
    // Becoming active does not list C, and neither does spawning a driver; the size below is still
    // 2.
    scene.c->gameObject()->SetActive(true);
    auto* made = scene.world.Spawn<Driver>("Made");
    auto& drivers = collector.GetListOfBehavioursForInterface<ITouchDriver>();
    EXPECT_EQ(drivers.size(), 2u);

    collector.RegisterInterface<ITouchDriver>(scene.c);
    // The repeated call adds nothing, so C appears once, between B and the driver made later.
    collector.RegisterInterface<ITouchDriver>(scene.c);
    collector.RegisterInterface<ITouchDriver>(made);
    EXPECT_EQ(Live(drivers), (std::vector<engine::Behaviour*>{scene.a, scene.b, scene.c, made}));
}

TEST(InterfaceCollectorService, HandsOutTheStoredListAndAFreshEmptyOneForOthers) {
    CollectedScene scene;
    auto& collector = *scene.collector;
    // Spawned after the search, so it is in no list until it is added by hand.
    auto* late = scene.world.Spawn<Driver>("Late");

    // Drivers made later add themselves to the list they are given.
    collector.GetListOfBehavioursForInterface<ITouchDriver>().emplace_back(late);
    EXPECT_EQ(collector.GetListOfBehavioursForInterface<ITouchDriver>().back().Get(), late);

    // For an interface that is not collected, each call gives a new empty list, so what is added
    // to it is lost by the next call.
    collector.GetListOfBehavioursForInterface<INotCollected>().emplace_back(late);
    EXPECT_TRUE(collector.GetListOfBehavioursForInterface<INotCollected>().empty());
}

TEST(InterfaceCollectorService, DestroyedDriverStaysListedAndReadsNull) {
    CollectedScene scene;
    engine::Object::Destroy(scene.a->gameObject());  // takes child B with it
    scene.world.Step();
    const auto& drivers = scene.collector->GetListOfBehavioursForInterface<ITouchDriver>();
    // Destruction leaves both entries in place and reading null. Code that walks the list has to
    // check each entry before using it.
    EXPECT_EQ(Live(drivers), (std::vector<engine::Behaviour*>{nullptr, nullptr}));
}

TEST(InterfaceCollectorService, RestoredCollectorRegistersAndRebuildsInPlace) {
    CollectedScene scene;
    auto& drivers = scene.collector->GetListOfBehavioursForInterface<ITouchDriver>();

    auto* holder = scene.world.Create("Restored");
    holder->SetActive(false);  // no set-up: only the restore notice runs
    auto* restored = holder->AddComponent<InterfaceCollectorService>();
    // Stands for the state read from saved data: D's Hover and C's driver, from which the
    // interface lists must be rebuilt.
    restored->allSceneBehaviours = {scene.d, scene.c};
    restored->OnAfterDeserialize();
    // The restore notice also makes this collector the current instance, although its object is
    // inactive and an earlier collector still exists.
    EXPECT_EQ(InterfaceCollectorService::Instance().Get(), restored);
    // Only C implements ITouchDriver. Its inactive object does not matter here, because the
    // rebuild goes by the saved list and not by a search of the scene.
    EXPECT_EQ(Live(restored->GetListOfBehavioursForInterface<ITouchDriver>()),
              (std::vector<engine::Behaviour*>{scene.c}));

    scene.collector->allSceneBehaviours = {scene.b};
    scene.collector->OnAfterDeserialize();
    // The rebuild refills the same list object, so a reference taken before it remains valid and
    // shows the new contents, B alone.
    EXPECT_EQ(&scene.collector->GetListOfBehavioursForInterface<ITouchDriver>(), &drivers);
    EXPECT_EQ(Live(drivers), (std::vector<engine::Behaviour*>{scene.b}));
}

TEST(InterfaceCollectorService, RefusesABehaviourWithoutTheInterface) {
    CollectedScene scene;
    scene.world.log().ExpectError("does not implement");
    auto* plain = scene.world.Spawn<Plain>("Plain");
    // Plain converts to the behaviour parameter, so this compiles; the missing interface is found
    // at run time, and the list keeps its two drivers.
    scene.collector->RegisterInterface<ITouchDriver>(plain);
    EXPECT_EQ(scene.collector->GetListOfBehavioursForInterface<ITouchDriver>().size(), 2u);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "does not implement"), 1);
}

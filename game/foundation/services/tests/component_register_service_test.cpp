/*
 * Checks how ComponentRegisterService keeps one list for each component type and how
 * DynamicRegister enters and leaves those lists by itself. The service tests register by hand and
 * read the lists through views. The DynamicRegister tests only spawn, enable, disable and destroy
 * a component and watch the effect. Several checks depend on a view following its list, so one
 * taken early is read again later.
 */
#include "game/foundation/services/component_register_service.h"

#include <gtest/gtest.h>

#include "game/foundation/services/dynamic_register.h"
#include "testkit/test_world.h"

namespace registertest {
// Adds nothing to its base, but being a type of its own it can be listed both as AttachPoint and
// as DynamicRegister.
class AttachPoint : public DynamicRegister {};
class Other : public engine::Behaviour {};
}  // namespace registertest

using registertest::AttachPoint;
using registertest::Other;

TEST(ComponentRegisterService, ViewTakenBeforeRegistrationSeesLaterRegistrations) {
    testkit::TestWorld world;
    auto* service = world.Spawn<ComponentRegisterService>();
    // Asking for a type without registrations still gives a view tied to a list, so the
    // registration below appears in it.
    const auto view = service->GetComponentsForType<Other>();
    EXPECT_TRUE(view.empty());

    auto* other = world.Spawn<Other>();
    service->RegisterComponent(other);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0].Get(), other);

    // The view keeps its list readable after the service is gone.
    engine::Object::Destroy(service->gameObject());
    // Destroy only marks the object; the step carries it out.
    world.Step();
    EXPECT_EQ(view.size(), 1u);
}

TEST(ComponentRegisterService, ListsFollowTheStaticTypeAndCountDuplicates) {
    testkit::TestWorld world;
    auto* service = world.Spawn<ComponentRegisterService>();
    auto* other = world.Spawn<Other>();

    // Removing a component of a type that has no list does nothing and must not create an empty
    // list.
    service->UnregisterComponent(other);
    EXPECT_TRUE(service->typeToActiveComponents.empty());

    service->RegisterComponent(other);
    service->RegisterComponent(other);
    // One removal takes out one of the two equal entries, which leaves 1.
    service->UnregisterComponent(other);
    EXPECT_EQ(service->GetComponentsForType<Other>().size(), 1u);

    auto* point = world.Create("Point")->AddComponent<AttachPoint>();  // registers as DynamicRegister
    service->RegisterComponent<AttachPoint>(point);
    EXPECT_EQ(service->GetComponentsForType<AttachPoint>().size(), 1u);
    // The template argument picks the list, not the object's real type: the point leaves the
    // DynamicRegister list and stays in the AttachPoint list.
    service->UnregisterComponent<DynamicRegister>(point);
    EXPECT_EQ(service->GetComponentsForType<DynamicRegister>().size(), 0u);
    EXPECT_EQ(service->GetComponentsForType<AttachPoint>().size(), 1u);
}

TEST(ComponentRegisterService, UntypedListRefusesAnotherType) {
    testkit::TestWorld world;
    world.log().ExpectError("holds only that type");
    auto* service = world.Spawn<ComponentRegisterService>();
    service->GetComponentsForType<Other>();
    // Only Other has a list at this point, so begin() is sure to be it. Spawning the AttachPoint
    // below makes it register itself, which can add another list to the map.
    ComponentRegisterService::IList& list = *service->typeToActiveComponents.begin()->second;

    EXPECT_FALSE(list.Add(world.Spawn<AttachPoint>()));
    EXPECT_TRUE(list.Add(world.Spawn<Other>()));
    EXPECT_EQ(service->GetComponentsForType<Other>().size(), 1u);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "holds only that type"), 1);
}

TEST(DynamicRegister, RegistersWhileEnabled) {
    testkit::TestWorld world;
    auto* service = world.Spawn<ComponentRegisterService>();
    // The view is taken before the point exists; each size below is therefore the live state of
    // the list.
    const auto registered = service->GetComponentsForType<DynamicRegister>();
    auto* point = world.Spawn<AttachPoint>("Point");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].Get(), point);

    // Disabling removes the entry and enabling adds it back once, so repeated switching does not
    // pile up entries.
    point->SetEnabled(false);
    EXPECT_TRUE(registered.empty());
    point->SetEnabled(true);
    EXPECT_EQ(registered.size(), 1u);

    engine::Object::Destroy(point->gameObject());
    world.Step();
    EXPECT_TRUE(registered.empty());
}

TEST(DynamicRegister, WithoutTheServiceLogsAndCarriesOn) {
    testkit::TestWorld world;
    world.log().ExpectError("No ComponentRegisterService in the scene");
    // Looking for the service is silent when there is none; the error comes only from a component
    // that needed it.
    EXPECT_EQ(ComponentRegisterService::Instance(), nullptr);
    EXPECT_TRUE(world.log().Lines().empty());

    auto* point = world.Spawn<AttachPoint>("Point");
    // Enabling and disabling without the service give one error line between them, not one each.
    point->SetEnabled(false);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

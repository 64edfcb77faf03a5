
/*
 * Registers the service types twice and then uses them only through the type registry, as scene
 * data would: finding types by name, invoking methods and writing a field.
 */
#include "game/foundation/services/register_services_types.h"

#include <gtest/gtest.h>

#include "engine/reflect/type_registry.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/static_id_behaviour.h"
#include "testkit/test_world.h"

TEST(RegisterFoundationTypes, SceneDataCanNameTheTypesTheirFieldsAndMethods) {
    testkit::TestWorld world;
    RegisterServicesTypes();
    RegisterServicesTypes();  // a second call changes nothing and logs nothing

    // A type added to RegisterServicesTypes needs its name here to be covered.
    for (const char* name :
         {"ComponentRegisterService", "InterfaceCollectorService", "FinalUpdateService", "DynamicRegister",
          "StaticIDBehaviour", "ProxyComponentReference", "DoNotDestroy"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
    }
    EXPECT_NE(engine::TypeRegistry::Find("InterfaceCollectorService")->FindField("allSceneBehaviours"),
              nullptr);

    auto* pass = world.Spawn<FinalUpdateService>();
    const engine::TypeInfo* passType = engine::TypeRegistry::Find("FinalUpdateService");
    // The result tells whether the call was made; the flag is checked apart from it, to show that
    // the name leads to the right method.
    ASSERT_TRUE(passType->Invoke("DisableFinalUpdateService", pass, {}));
    EXPECT_FALSE(pass->active);
    ASSERT_TRUE(passType->Invoke("EnableFinalUpdateService", pass, {}));
    EXPECT_TRUE(pass->active);

    auto* node = world.Spawn<StaticIDBehaviour>();
    const engine::TypeInfo* idType = engine::TypeRegistry::Find("StaticIDBehaviour");
    // The pointer leads into the node itself, so the value written through it is what Id() then
    // returns. Private access does not hide the field from the registry.
    ASSERT_NE(idType->FieldValue<std::string>(node, "_id"), nullptr);
    *idType->FieldValue<std::string>(node, "_id") = "lever-7";
    EXPECT_EQ(node->Id(), "lever-7");
}

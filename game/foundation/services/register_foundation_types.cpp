/*
 * Describes the foundation components to the engine's type registry, each under a fixed name with
 * its base and the members that data may reach. Each block tests the registry first, so a repeated
 * call, or one after a partial registration, adds just what is absent.
 */
#include "game/foundation/services/register_foundation_types.h"

#include "engine/reflect/type_registry.h"
#include "game/foundation/services/component_register_service.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/services/dynamic_register.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/foundation/services/proxy_component_reference.h"
#include "game/foundation/services/static_id_behaviour.h"

namespace {

// Asks the registry itself and keeps no flag, so the answer stays right if the registry's contents
// change between calls.
template <class T>
bool Unregistered() {
    return engine::TypeRegistry::FindFor<T>() == nullptr;
}

}  // namespace

void RegisterFoundationTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    if (Unregistered<ComponentRegisterService>())
        TypeRegistry::Register<ComponentRegisterService>("ComponentRegisterService", kGameModule)
            .Base<Behaviour>();
    // The behaviour list is exposed because the interface lists are rebuilt from it after loading;
    // those derived lists are left out.
    if (Unregistered<InterfaceCollectorService>())
        TypeRegistry::Register<InterfaceCollectorService>("InterfaceCollectorService", kGameModule)
            .Base<Behaviour>()
            .Field("allSceneBehaviours", &InterfaceCollectorService::allSceneBehaviours);
    // The two methods are registered by name so that data can switch the final pass on and off;
    // the mover list is not exposed.
    if (Unregistered<FinalUpdateService>())
        TypeRegistry::Register<FinalUpdateService>("FinalUpdateService", kGameModule)
            .Base<Behaviour>()
            .Field("active", &FinalUpdateService::active)
            .Method("EnableFinalUpdateService", &FinalUpdateService::EnableFinalUpdateService)
            .Method("DisableFinalUpdateService", &FinalUpdateService::DisableFinalUpdateService);
    if (Unregistered<DynamicRegister>())
        TypeRegistry::Register<DynamicRegister>("DynamicRegister", kGameModule).Base<Behaviour>();
    // The builder is kept in a variable because the type adds its own members through it after the
    // base is set.
    if (Unregistered<StaticIDBehaviour>()) {
        auto builder = TypeRegistry::Register<StaticIDBehaviour>("StaticIDBehaviour", kGameModule);
        builder.Base<Behaviour>();
        StaticIDBehaviour::RegisterType(builder);
    }
    if (Unregistered<ProxyComponentReference>())
        TypeRegistry::Register<ProxyComponentReference>("ProxyComponentReference", kGameModule)
            .Base<Behaviour>();
    if (Unregistered<DoNotDestroy>())
        TypeRegistry::Register<DoNotDestroy>("DoNotDestroy", kGameModule).Base<Behaviour>();
}

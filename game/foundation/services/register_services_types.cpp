/*
 * Makes seven components known to the type registry in module "game", under the names by which
 * scene data refers to them. A describe callback is passed only where fields or methods must also
 * be reachable by name.
 */
#include "game/foundation/services/register_services_types.h"

#include "game/foundation/services/component_register_service.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/services/dynamic_register.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/foundation/services/proxy_component_reference.h"
#include "game/foundation/services/registration.h"
#include "game/foundation/services/static_id_behaviour.h"

void RegisterServicesTypes() {
    RegisterComponent<ComponentRegisterService>("ComponentRegisterService");
    RegisterComponent<InterfaceCollectorService>("InterfaceCollectorService", [](auto& t) {
        t.Field("allSceneBehaviours", &InterfaceCollectorService::allSceneBehaviours);
    });
    // The two switch methods are registered beside the field, so a caller holding only the type's
    // name can invoke them.
    RegisterComponent<FinalUpdateService>("FinalUpdateService", [](auto& t) {
        t.Field("active", &FinalUpdateService::active)
            .Method("EnableFinalUpdateService", &FinalUpdateService::EnableFinalUpdateService)
            .Method("DisableFinalUpdateService", &FinalUpdateService::DisableFinalUpdateService);
    });
    RegisterComponent<DynamicRegister>("DynamicRegister");
    // No callback is needed here: the private _id field is described by
    // StaticIDBehaviour::RegisterType, which as a member can reach it.
    RegisterComponent<StaticIDBehaviour>("StaticIDBehaviour");
    RegisterComponent<ProxyComponentReference>("ProxyComponentReference");
    RegisterComponent<DoNotDestroy>("DoNotDestroy");
}

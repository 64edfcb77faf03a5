/*
 * Pairs each enable, which appends one entry to the service's list, with a disable that removes
 * one. An enable that finds no service is not retried until the component is enabled again; the
 * matching disable then finds nothing to remove.
 */
#include "game/foundation/services/dynamic_register.h"

#include "game/foundation/services/component_register_service.h"
#include "tavik-common/core/Console/d.h"

void DynamicRegister::OnEnable() {
    engine::Ref<ComponentRegisterService> service = ComponentRegisterService::Instance();
    if (!service) {
        D::Error("ComponentRegisterService", "No ComponentRegisterService in the scene, so", name,
                 "is not registered; add the service to the scene.", this);
        return;
    }
    service->RegisterComponent<DynamicRegister>(this);
}

void DynamicRegister::OnDisable() {
    // At scene end the service may already be gone.
    if (ComponentRegisterService::IsValid())
        ComponentRegisterService::Instance()->UnregisterComponent<DynamicRegister>(this);
}

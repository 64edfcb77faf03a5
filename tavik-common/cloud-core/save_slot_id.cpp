/*
 * Looks the path up afresh at each call, and gives an empty string when the service, the local
 * storage record or the id's path is missing.
 */
#include "tavik-common/cloud-core/save_slot_id.h"

#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/sync_records.h"

namespace TavikCommon::Cloud::SaveSlots {

std::string SaveSlotId::Path() const {
    const engine::Ref<Core::CloudService> service = Core::CloudService::Instance();
    if (!service) return {};
    const Sync::LocalStorageData* local = service->GetComponentData<Sync::LocalStorageData>();
    if (local == nullptr) return {};
    return local->GetPath(_id).value_or(std::string());
}

}  // namespace TavikCommon::Cloud::SaveSlots

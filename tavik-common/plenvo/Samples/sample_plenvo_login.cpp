/*
 * Runs two independent paths: Start launches the fade as a coroutine, while OnAuthenticated asks
 * the cloud service for its save slots, synchronises them and keeps the first slot's data for
 * FirstSlotData.
 */
#include "tavik-common/plenvo/Samples/sample_plenvo_login.h"

#include "engine/reflect/type_builder.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/plenvo/canvas_group_fader.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace TavikCommon::PlenvoGames {

using Cloud::Core::CloudService;

void SamplePlenvoLogin::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine SamplePlenvoLogin::StartRoutine() {
    // Without a fader the routine ends at once.
    if (CanvasGroupFader* fader = _canvasGroupFader.Get()) co_yield fader->StartFade();
}

void SamplePlenvoLogin::OnAuthenticated(Cloud::Core::ResultCode,
                                        const Cloud::Core::AuthenticationResponseData&) {
    engine::Ref<CloudService> cloud = CloudService::Instance();
    Cloud::SaveSlots::ISaveSlotSystem* slots = cloud ? cloud->GetSaveSlots() : nullptr;
    if (slots == nullptr) return;
    // The callback may run after this object is gone, so it holds a reference that it tests before
    // use.
    engine::Ref<SamplePlenvoLogin> self(this);
    slots->SyncSlots([self](Cloud::Core::ResultCode, const std::vector<std::string>&) {
        if (!self) return;
        // The service is looked up again because it may have changed or gone since the request.
        engine::Ref<CloudService> service = CloudService::Instance();
        Cloud::SaveSlots::ISaveSlotSystem* synced = service ? service->GetSaveSlots() : nullptr;
        if (synced == nullptr) return;
        const std::vector<Cloud::SaveSlots::ISaveSlot*> all = synced->SaveSlots();
        if (all.empty()) return;
        self->_firstSlotData = synced->GetData(all.front(), 0);
    });
}

void SamplePlenvoLogin::AuthenticatedDelegate(const std::string&) {
    if (engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance())
        handler->OnAuthenticated.Remove(std::exchange(_authenticatedHandle, 0));
}

void SamplePlenvoLogin::RegisterType(engine::TypeBuilder<SamplePlenvoLogin>& builder) {
    builder.Field("_canvasGroupFader", &SamplePlenvoLogin::_canvasGroupFader);
}

}  // namespace TavikCommon::PlenvoGames

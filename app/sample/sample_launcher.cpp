/*
 * Runs the start of the game as a chain of callbacks: authenticate, synchronise the save slots,
 * hand over. Each step either goes on to the next or calls HandOver early, so every answer that
 * finds the launcher still there leads to the first scene. The two flags keep the chain from
 * starting twice and the scene from being loaded twice.
 */
#include "app/sample/sample_launcher.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/boot/game_start.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

using TavikCommon::Cloud::Core::CloudService;
using TavikCommon::Cloud::Core::ResultCode;
using TavikCommon::Cloud::Core::ResultCodeUtils;

void SampleLauncher::Start() {
    if (_started) return;
    _started = true;
    const engine::Ref<CloudService> cloud = CloudService::Instance();
    if (!cloud) {
        D::Error("Launcher", "No cloud service: starting without a profile");
        HandOver(false);
        return;
    }
    // The answers come later, through the cloud service's frame step: a launcher gone by then hands
    // over nothing.
    const engine::Ref<SampleLauncher> self(this);
    // The callback holds a reference to the launcher and not a bare pointer, so it can test
    // whether the object still exists before using it.
    cloud->Authenticate([self](ResultCode result, const auto&) {
        if (!self) return;
        if (!ResultCodeUtils::IsSuccess(result)) {
            D::Error("Launcher", "Sign-in failed: starting without a profile");
            self.Get()->HandOver(false);
            return;
        }
        // Fetched again because the service may have gone between the request and its answer.
        const engine::Ref<CloudService> live = CloudService::Instance();
        auto* slots = live ? live->GetSaveSlots() : nullptr;
        if (slots == nullptr) {
            self.Get()->HandOver(true);
            return;
        }
        // The hand-over waits for this answer, so the first scene is not loaded before the slots
        // are done. A failed synchronisation still counts as signed in.
        slots->SyncSlots([self](ResultCode syncResult, const std::vector<std::string>&) {
            if (!self) return;
            if (!ResultCodeUtils::IsSuccess(syncResult))
                D::Error("Launcher", "Save slot synchronisation failed: the device copies stand");
            self.Get()->HandOver(true);
        });
    });
}

// The sign-in mark and the analytics session come before the scene load, so both are in place when
// the first scene is asked for. With signedIn false both are skipped and only the load is left.
void SampleLauncher::HandOver(bool signedIn) {
    if (_handedOver) return;
    _handedOver = true;
    if (signedIn) {
        TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(true);
        // Analytics send from the signed-in account on; offline the provider stays unstarted.
        const engine::Ref<CloudService> cloud = CloudService::Instance();
        if (cloud) GameAnalytics::StartSession(cloud->AccountId());
    }
    GameStart::LoadFirstScene();
}

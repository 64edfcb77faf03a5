/*
 * Runs the launch as a chain in which each step starts the next: splash, sign-in, slot
 * synchronisation, waiting for the service's interface to close, then HandOver. Sign-in and
 * synchronisation answer through callbacks, and the waiting is a coroutine. Failures are logged
 * and the chain goes on, so the player is not left in the launcher scene. The flags _started,
 * _waiting and _handedOver keep repeated calls from running a stage twice.
 */
#include "game/editions/subscription/plenvo_launcher.h"

#include <string>
#include <vector>

#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/plenvo/canvas_group_fader.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

using TavikCommon::Cloud::Core::AuthenticationResponseData;
using TavikCommon::Cloud::Core::CloudService;
using TavikCommon::Cloud::Core::ResultCode;
using TavikCommon::Cloud::Core::ResultCodeUtils;
using TavikCommon::PlenvoGames::PlenvoProfileHandler;

void PlenvoLauncher::Start() {
    // A second Start would play the splash and sign in again.
    if (_started) return;
    _started = true;
    StartCoroutine(StartRoutine());
}

engine::Routine PlenvoLauncher::StartRoutine() {
    co_yield PlenvoSplashScreen();
}

engine::Routine PlenvoLauncher::PlenvoSplashScreen() {
    if (TavikCommon::PlenvoGames::CanvasGroupFader* fader = _canvasGroupFader.Get())
        co_yield fader->StartFade();
    else
        D::Error("Launcher", "PlenvoLauncher: no splash fader set in the scene; signing in at once");

    // The handler is looked up only after the fade. Without one, _plenvoUiVisible stays false and
    // the later wait ends at once.
    if (engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance()) {
        // The handler is kept with the handle because Unsubscribe must remove the entry from the
        // same object it was added to.
        _handler = handler;
        _visibleHandle =
            handler->OnPlenvoUIVisibleState.Add([self = engine::Ref<PlenvoLauncher>(this)](bool visible) {
                if (PlenvoLauncher* launcher = self.Get()) launcher->PlenvoUIVisibleState(visible);
            });
        // The interface may have opened during the splash, before this subscription could hear it.
        _plenvoUiVisible = handler->PlenvoUIVisible();
    } else {
        D::Error("Launcher", "PlenvoLauncher: no profile handler; the service's interface is not waited for");
    }

    const engine::Ref<CloudService> cloud = CloudService::Instance();
    if (!cloud) {
        D::Error("Launcher", "PlenvoLauncher: no cloud service; loading the first scene without signing in");
        // Hands over directly, skipping synchronisation and the wait for the interface.
        HandOver();
        co_return;
    }
    // The answer comes later, through the cloud service's frame step: a launcher gone by then does nothing.
    cloud->Authenticate([self = engine::Ref<PlenvoLauncher>(this)](ResultCode result,
                                                                   const AuthenticationResponseData& data) {
        if (PlenvoLauncher* launcher = self.Get()) launcher->OnAuthenticated(result, data);
    });
}

void PlenvoLauncher::OnAuthenticated(ResultCode result, const AuthenticationResponseData&) {
    // A failure is only logged; the slots are synchronised either way.
    if (!ResultCodeUtils::IsSuccess(result))
        D::Error("Launcher", "PlenvoLauncher: sign-in failed; the game starts without a profile");
    SyncSlots();
}

void PlenvoLauncher::SyncSlots() {
    const engine::Ref<CloudService> cloud = CloudService::Instance();
    // Covers both a missing service and a service without a slot system, so one branch handles the
    // two.
    auto* slots = cloud ? cloud->GetSaveSlots() : nullptr;
    if (slots == nullptr) {
        D::Error("Launcher", "PlenvoLauncher: no save slot system; the device copies stand");
        StartCoroutine(WaitForAFrame());
        return;
    }
    slots->SyncSlots([self = engine::Ref<PlenvoLauncher>(this)](ResultCode result,
                                                                const std::vector<std::string>&) {
        PlenvoLauncher* launcher = self.Get();
        // The launcher may have been destroyed before this answer arrives; its members must not be
        // touched then.
        if (launcher == nullptr) return;
        if (!ResultCodeUtils::IsSuccess(result))
            D::Error("Launcher", "PlenvoLauncher: save slot synchronisation failed; the device copies stand");
        launcher->StartCoroutine(launcher->WaitForAFrame());
    });
}

engine::Routine PlenvoLauncher::WaitForAFrame() {
    // A second completion (a library that answers twice) must not load the first scene twice.
    if (_waiting || _handedOver) co_return;
    // Set before the first yield, so a second routine started while this one is still waiting ends
    // at the check above.
    _waiting = true;
    while (_plenvoUiVisible) co_yield engine::WaitNextFrame();
    // Reached in the same step when the interface is already closed, since the loop then does not
    // yield.
    HandOver();
}

void PlenvoLauncher::HandOver() {
    // HandOver has two callers, the branch without a cloud service and the end of the wait; the
    // flag lets only the first of them load the scene.
    if (_handedOver) return;
    _handedOver = true;
    // Done before loading, so changes of visibility no longer reach a launcher that has finished.
    Unsubscribe();
    GameStart::LoadFirstScene();
}

// May be called repeatedly: the handle and reference are cleared, so the call from OnDestroy after
// a hand-over does nothing. A handler that is already gone is skipped.
void PlenvoLauncher::Unsubscribe() {
    if (PlenvoProfileHandler* handler = _handler.Get(); handler != nullptr && _visibleHandle != 0)
        handler->OnPlenvoUIVisibleState.Remove(_visibleHandle);
    _visibleHandle = 0;
    _handler = {};
}

// Covers a launcher destroyed before it handed over, whose callback would otherwise stay in the
// handler's list.
void PlenvoLauncher::OnDestroy() {
    Unsubscribe();
}

void PlenvoLauncher::RegisterType(engine::TypeBuilder<PlenvoLauncher>& builder) {
    builder.Field("_canvasGroupFader", &PlenvoLauncher::_canvasGroupFader);
}

#pragma once
// PlenvoLauncher: the subscription edition's launcher scene "PlenvoLogin". It plays the splash fade, signs
// the player in through the cloud-save library, synchronises the save slots, waits while the service's own
// interface is open and hands over to GameStart::LoadFirstScene, once per visit of its scene. A failed
// sign-in or synchronisation still reaches the first scene. The scene also holds a GameFlowService with
// the level map that LoadFirstScene reads.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "tavik-common/cloud-core/authentication_response_data.h"
#include "tavik-common/cloud-core/result_code.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace TavikCommon::PlenvoGames {
class CanvasGroupFader;
class PlenvoProfileHandler;
}  // namespace TavikCommon::PlenvoGames

class PlenvoLauncher : public engine::Behaviour {
  public:
    /// The splash; set in the scene. Without one the launcher signs in at once.
    engine::Ref<TavikCommon::PlenvoGames::CanvasGroupFader> _canvasGroupFader;

    void Start() override;
    void OnDestroy() override;

    /// The fade, then the visibility subscription and the sign-in.
    engine::Routine PlenvoSplashScreen();
    /// The cloud library's sign-in answer: whatever it says, the slots are synchronised next.
    void OnAuthenticated(TavikCommon::Cloud::Core::ResultCode result,
                         const TavikCommon::Cloud::Core::AuthenticationResponseData& responseData);
    /// Told by the profile handler when the service's interface shows or hides.
    void PlenvoUIVisibleState(bool visible) { _plenvoUiVisible = visible; }
    /// Waits, a frame at a time, until the service's interface is closed, then loads the first scene.
    engine::Routine WaitForAFrame();

    bool plenvoUiVisible() const { return _plenvoUiVisible; }
    bool handedOver() const { return _handedOver; }

    static void RegisterType(engine::TypeBuilder<PlenvoLauncher>& builder);

  private:
    engine::Routine StartRoutine();
    void SyncSlots();
    void Unsubscribe();
    void HandOver();

    bool _plenvoUiVisible = false;
    bool _started = false;
    bool _handedOver = false;
    bool _waiting = false;
    /// The handler the visibility callback was added to, and its entry; 0 when not added.
    engine::Ref<TavikCommon::PlenvoGames::PlenvoProfileHandler> _handler;
    std::uint64_t _visibleHandle = 0;
};

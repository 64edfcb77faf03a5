#pragma once
// HandleController: the handle graphics of an older mechanism. One clip, "HandleAnimation", played
// forwards retracts the handles and played backwards from its end expands them, each with its sound.
// Handles start open; their first two frames never post a sound, so a state set up at the scene's
// start is silent.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
template <class T>
class TypeBuilder;
}  // namespace engine

class HandleController : public engine::Behaviour {
  public:
    static constexpr const char* _animationName = "HandleAnimation";

    /// The clip player holding "HandleAnimation"; without it (or the clip) the handles change state
    /// and sound without moving.
    engine::Ref<engine::Animation> handleAnimation;
    std::string expandAudioEvent = "handle_default_expand";
    std::string retractAudioEvent = "handle_default_retract";

    /// Restarts the frame count and names a missing player or clip once.
    void Start() override;
    void LateUpdate() override;

    /// Retracts open handles of a disabled driver, expands closed handles of an enabled one; anything
    /// else does nothing and posts nothing.
    void UpdateVisuals(bool driverDisabled);

    bool handlesOpen() const { return _handlesOpen; }
    int frameCount() const { return _frameCount; }

    static void RegisterType(engine::TypeBuilder<HandleController>& builder);

  private:
    bool _handlesOpen = true;
    int _frameCount = 0;
};

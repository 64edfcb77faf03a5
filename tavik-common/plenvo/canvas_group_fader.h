#pragma once
// CanvasGroupFader: the launcher's splash fade. StartFade holds the group opaque for a second of game
// time, then fades it to transparent over _fadeDuration seconds of game time; the caller runs the
// routine and waits on it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace TavikCommon::PlenvoGames {

class CanvasGroupFader : public engine::Behaviour {
  public:
    /// The group faded; the one on the fader's own object when the scene sets none.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeDuration = 1.0f;

    void Awake() override;
    engine::Routine StartFade();

    static void RegisterType(engine::TypeBuilder<CanvasGroupFader>& builder);
};

}  // namespace TavikCommon::PlenvoGames

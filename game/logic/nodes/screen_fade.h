#pragma once
// ScreenFade: fades the interface host's full-screen overlay from startColor to targetColor over
// `duration` seconds of scaled time. The fade runs on the sequencer service's component, so it goes on
// when the node's own object is switched off. A fade to a colour of alpha 0 or less ends with the
// overlay's object deactivated.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/logic/sequencer_service.h"
#include "game/logic/task_node.h"

namespace engine {
class Image;
class RoutineHandle;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class ScreenFade : public TaskNode {
  public:
    /// Replaced by the interface host's fade image when there is a host.
    engine::Ref<engine::Image> _backgroundImage;
    engine::Color startColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color targetColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Scaled seconds; 0 or less shows targetColor within the start.
    float duration = 1.0f;

    /// No image: a "Sequencer" line and Error. Otherwise the overlay's object is activated at
    /// startColor and the fade routine starts, its first step inside the call.
    void OnExecute() override;
    /// targetColor at once.
    void FastForwardExecute() override;

    static void RegisterType(engine::TypeBuilder<ScreenFade>& builder);

  private:
    bool TakeImage();
    void StopFade();
    static engine::Routine Fade(engine::Ref<ScreenFade> node, engine::Ref<engine::Image> image);

    float _time = 0.0f;
    std::shared_ptr<engine::RoutineHandle> _fade;
    engine::Ref<SequencerService> _fadeHost;
};

}  // namespace GameLogic

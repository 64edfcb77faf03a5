#pragma once
// AlphaTween: fades renderers by the general shader's "_MaxAlpha" property, from startAlpha to endAlpha
// over `duration` seconds of scaled time, in a routine on the node's own component.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/logic/task_node.h"

namespace engine {
class Renderer;
class RoutineHandle;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class AlphaTween : public TaskNode {
  public:
    static constexpr const char* MAX_ALPHA_PROPERTY = "_MaxAlpha";

    float startAlpha = 0.0f;
    float endAlpha = 1.0f;
    /// Seconds; 0 or less reaches endAlpha on the frame after the start.
    float duration = 1.0f;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    /// A missing entry in `renderers`: a "Sequencer" line and Error. Otherwise startAlpha within the
    /// call, one frame's share further each frame, and exactly endAlpha (then finished) on the first
    /// frame at which the accumulated time has reached `duration`.
    void OnExecute() override;
    /// endAlpha at once.
    void FastForwardExecute() override;
    /// "Alpha Tween: 0.0 - 1.0 in 1.0 seconds".
    std::string info() const override;

    /// Writes the alpha to each renderer's own material, then to every material of its array.
    void ApplyAlpha(float alpha);

    static void RegisterType(engine::TypeBuilder<AlphaTween>& builder);

  private:
    bool CheckRenderers();
    static engine::Routine Fade(AlphaTween& node);

    std::shared_ptr<engine::RoutineHandle> _fade;
};

}  // namespace GameLogic

#pragma once
// MaterialBlendAction: the logic-graph node that blends a target's renderer (or every active renderer
// on and below it) into a material over a duration, through the scene's MaterialBlendService, and
// finishes once the watched blend has. Under the replay flag the duration is 0 and the node finishes
// within its start.
//
// The node's routine runs on the scene's SequencerService; without one it runs on the node itself.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/logic/task_node.h"

namespace engine {
class GameObject;
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

class MaterialBlendAction : public GameLogic::TaskNode {
  public:
    static constexpr const char* kInfoPrefix = "Material Blend > ";
    static constexpr const char* kUnknownTarget = "<unknown>";

    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Material> endMaterial;
    /// Seconds.
    float duration = 1.0f;
    bool findAllRenderersInTargetHierarchy = false;
    /// The slot watched for the end; -1 (reads as finished) until a blend is asked for. A request that
    /// finds no renderer keeps the index it had.
    int blendOpIndex = -1;

    /// "Material Blend > " and the target's name, or "<unknown>".
    std::string info() const override;
    void OnExecute() override;
    void FastForwardExecute() override;

    static void RegisterType(engine::TypeBuilder<MaterialBlendAction>& builder);

  private:
    /// Asks for the blends, then waits a frame at a time until the watched one has finished.
    static engine::Routine BlendRoutine(engine::Ref<MaterialBlendAction> self, float blendDuration);
    void StartBlend(float blendDuration);
    /// Requests the blends; false (status Error, with an error line) when there is nothing to blend.
    bool RequestBlends(float blendDuration);
};

#pragma once
// Level-graph nodes that change one scene object at once and finish, in play and in replay alike:
// switch an object on or off (ObjectActivator), swap a renderer's shared material (ChangeMaterial),
// make a canvas group take input or not (SetCanvasGroupInteractable). A missing designer target gets
// a "Sequencer" line and Error, so the graph goes on.

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

namespace engine {
class CanvasGroup;
class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class ObjectActivator : public TaskNode {
  public:
    enum class Action : std::int32_t { Activate = 0, Deactivate = 1 };

    engine::Ref<engine::GameObject> target;
    Action action = Action::Deactivate;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    /// "Activate Door", "Deactivate " without a target.
    std::string info() const override;
    std::string icon() const override;

    static void RegisterType(engine::TypeBuilder<ObjectActivator>& builder);
};

class ChangeMaterial : public TaskNode {
  public:
    engine::Ref<engine::MeshRenderer> rendererTarget;
    engine::Ref<engine::Material> materialToChangeTo;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Material Swap"; }
    std::string icon() const override { return "\xEF\x8A\x92"; }  // U+F292

    static void RegisterType(engine::TypeBuilder<ChangeMaterial>& builder);
};

class SetCanvasGroupInteractable : public TaskNode {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool interactable = false;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    /// "Menu canvas group: True", or "Canvas Group: False" without a group.
    std::string info() const override;

    static void RegisterType(engine::TypeBuilder<SetCanvasGroupInteractable>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::ObjectActivator::Action> {
    static constexpr engine::EnumName values[] = {{"Activate", 0}, {"Deactivate", 1}};
};

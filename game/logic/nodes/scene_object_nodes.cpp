/*
 * Applies a single change to a scene object and completes within the start. The three OnExecute
 * methods share one path: resolve the designer's reference, hand a missing one to FailMissing,
 * otherwise make the change and call Finish. The info texts read the same references and must cope
 * with an unset one, while RegisterType lists the fields for reflection.
 */
#include "game/logic/nodes/scene_object_nodes.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

/// The shared failure of a node without its designer target.
void FailMissing(TaskNode& node, const char* what) {
    D::Error("Sequencer", node.info(), ": no", what, "set on the node", &node);
    node.status = TaskNode::Status::Error;
}

}  // namespace

void ObjectActivator::OnExecute() {
    engine::GameObject* object = target.Get();
    // Returning here keeps Finish from running after the status has been set to Error.
    if (object == nullptr) return FailMissing(*this, "target");
    // Just Activate maps to true, so any other stored value switches the object off.
    object->SetActive(action == Action::Activate);
    Finish();
}

std::string ObjectActivator::info() const {
    const engine::GameObject* object = target.Get();
    // The separating space is added before the name is known, so without a target the text ends in
    // a space.
    return std::string(action == Action::Activate ? "Activate" : "Deactivate") + " " +
           (object != nullptr ? object->name : std::string());
}

std::string ObjectActivator::icon() const {
    return action == Action::Activate ? "\xEF\x88\x85" : "\xEF\x88\x84";  // U+F205, U+F204
}

void ChangeMaterial::OnExecute() {
    engine::MeshRenderer* renderer = rendererTarget.Get();
    if (renderer == nullptr) return FailMissing(*this, "rendererTarget");
    // The shared material is set, so the renderer is not asked for copies of its own.
    renderer->SetSharedMaterial(materialToChangeTo.Get());
    Finish();
}

void SetCanvasGroupInteractable::OnExecute() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return FailMissing(*this, "canvasGroup");
    group->SetInteractable(interactable);
    Finish();
}

std::string SetCanvasGroupInteractable::info() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    const char* value = interactable ? "True" : "False";
    // The name shown is that of the object carrying the group: a group on "Menu" with interactable
    // set gives "Menu canvas group: True".
    if (group != nullptr) return group->gameObject()->name + " canvas group: " + value;
    return std::string("Canvas Group: ") + value;
}

void ObjectActivator::RegisterType(engine::TypeBuilder<ObjectActivator>& builder) {
    builder.Field("target", &ObjectActivator::target).Field("action", &ObjectActivator::action);
}

void ChangeMaterial::RegisterType(engine::TypeBuilder<ChangeMaterial>& builder) {
    builder.Field("rendererTarget", &ChangeMaterial::rendererTarget)
        .Field("materialToChangeTo", &ChangeMaterial::materialToChangeTo);
}

void SetCanvasGroupInteractable::RegisterType(engine::TypeBuilder<SetCanvasGroupInteractable>& builder) {
    builder.Field("canvasGroup", &SetCanvasGroupInteractable::canvasGroup)
        .Field("interactable", &SetCanvasGroupInteractable::interactable);
}

}  // namespace GameLogic

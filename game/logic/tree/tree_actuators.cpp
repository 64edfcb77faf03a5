/*
 * Turns the length of a slider's displacement into a pose or a uniform scale. Both overrides call
 * the base class first and then write the object's transform, so what they set stands over what
 * the base call left there. Only the length is used here, so opposite displacements give the same
 * result. PosMoveActuator leaves the lookup and the line to PoseChain, while ScaleActuator
 * computes its scale itself and may also resize a character.
 */
#include "game/logic/tree/tree_actuators.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/line_renderer.h"
#include "game/characters/character_locomotion.h"
#include "game/logic/tree/pose_chain.h"
#include "game/world/nav/nav_face_holder.h"

namespace GameLogic {

void PosMoveActuator::SetTargetPosition(engine::Vector3 targetPosition) {
    DEPRECATED_DraggerActuator::SetTargetPosition(targetPosition);
    const std::optional<PoseChain::Link> link = PoseChain::Find(targetPositions, targetPosition.magnitude());
    // With no link for this length, the object stays as the base call left it.
    if (!link) return;
    engine::Transform* self = transform();
    self->SetPosition(link->position);
    if (!rotate) self->SetRotation(engine::Quaternion::identity);
    self->SetLocalScale(link->localScale);
    if (!doLineRenderer) return;
    // Comes after the move because the position passed to DrawLine is the one just set.
    if (engine::LineRenderer* line = GetComponent<engine::LineRenderer>())
        PoseChain::DrawLine(*line, initPos.Get(), targetPositions, link->index, self->position());
}

void PosMoveActuator::RegisterType(engine::TypeBuilder<PosMoveActuator>& builder) {
    builder.Field("targetPositions", &PosMoveActuator::targetPositions)
        .Field("initPos", &PosMoveActuator::initPos)
        .Field("rotate", &PosMoveActuator::rotate)
        .Field("doLineRenderer", &PosMoveActuator::doLineRenderer);
}

void ScaleActuator::SetTargetPosition(engine::Vector3 targetPosition) {
    DEPRECATED_DraggerActuator::SetTargetPosition(targetPosition);
    const float m = targetPosition.magnitude();
    // With initScale 1 and scaleFactor 0.5, a length of 2 gives 1 + 2 * 0.5 = 2 on each axis.
    const float scale = initScale + m * scaleFactor;
    engine::Transform* self = transform();
    self->SetLocalScale({scale, scale, scale});
    if (!rotate) self->SetRotation(engine::Quaternion::Euler(baseRotation));
    if (!scaleVeylaIfOn || !character) return;
    const NavFace* standingOn = character->currentFace();
    // Without this return, a holder whose navFace() is null would match a character that stands on
    // no face.
    if (standingOn == nullptr) return;
    _holders.clear();
    gameObject()->GetComponentsInChildren(_holders);
    for (const NavFaceHolder* holder : _holders) {
        if (!holder->isActiveAndEnabled() || holder->navFace() != standingOn) continue;
        // initScale is left out, so the character's scale can differ from the object's: a product
        // of 0.4 gives 1, 2 gives 2 and 5 gives 3.
        const float grown = std::clamp(m * scaleFactor, 1.0f, 3.0f);
        character->transform()->SetLocalScale({grown, grown, grown});
    }
}

void ScaleActuator::RegisterType(engine::TypeBuilder<ScaleActuator>& builder) {
    builder.Field("initScale", &ScaleActuator::initScale)
        .Field("scaleFactor", &ScaleActuator::scaleFactor)
        .Field("rotate", &ScaleActuator::rotate)
        .Field("baseRotation", &ScaleActuator::baseRotation)
        .Field("character", &ScaleActuator::character)
        .Field("scaleVeylaIfOn", &ScaleActuator::scaleVeylaIfOn);
}

}  // namespace GameLogic

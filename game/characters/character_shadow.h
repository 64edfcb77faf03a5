#pragma once
// CharacterShadow: a blob shadow laid on the plane of the face the character stands on. On the
// impossible geometry the ground under the feet is whatever face the step is on, so the shadow follows
// that face's plane (the 45° slope of a stair run), a little toward the camera so the face does not
// hide it, and fades out while the character climbs a ladder.
//
// Late step only, after the locomotion has placed the character (game_execution_order.cpp); it
// allocates nothing. A missing locomotion, foot bone or blob leaves the shadow as it is.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/plane.h"
#include "engine/reflect/type_builder.h"

class BaseCharacterLocomotion;

namespace engine {
class MeshRenderer;
}

class CharacterShadow : public engine::Behaviour {
  public:
    /// √2/16: on the stairs' 45° slope, 1/16 up and 1/16 forward of the face centre.
    static constexpr float kStairsPlaneOffset = 0.088388346f;

    engine::Ref<BaseCharacterLocomotion> characterLocomotion;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
    engine::Ref<engine::MeshRenderer> shadowMesh;
    /// Toward the camera, in world units.
    float depthOffset = 0.001f;

    /// Takes the blob material's alpha as the full strength.
    void Start() override;
    void LateUpdate() override;

    /// The plane of the face of the character's current half-step, moved by the step's depth offset:
    /// on a stair run its slope, otherwise the plane through the face centre across the character's up.
    /// Without a locomotion or a face, the plane across the up through the character (or the origin).
    engine::Plane GetShadowPlane() const;
    /// 1 off ladders, 0 on a ladder step, fading over the first half of the step onto a ladder and
    /// back over the second half of the step off one.
    float GetStrength() const;

    float maxAlpha() const { return _maxAlpha; }

    static void RegisterType(engine::TypeBuilder<CharacterShadow>& builder);

  private:
    float _maxAlpha = 1.0f;
};

/*
 * Builds a new position from the target's own, overwrites the flagged axes with the source's and
 * writes it back, then copies the rotation if asked. Awake fills an unset target, so Update
 * normally lacks only a source.
 */
#include "game/mechanisms/objects/copy_transform.h"

#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"

void CopyTransform::Awake() {
    if (!target) target = transform();
}

void CopyTransform::Update() {
    // Tested each frame, so a source assigned later takes effect on the next update.
    if (!source || !target) return;
    // Starting from the target's position keeps the unflagged axes: target (1, 2, 3) and source
    // (7, 8, 9) with positionY alone give (1, 8, 3).
    engine::Vector3 position = localSpace ? target->localPosition() : target->position();
    const engine::Vector3 from = localSpace ? source->localPosition() : source->position();
    if (positionX) position.x = from.x;
    if (positionY) position.y = from.y;
    if (positionZ) position.z = from.z;
    if (localSpace)
        target->SetLocalPosition(position);
    else
        target->SetPosition(position);
    if (!rotation) return;
    if (localSpace)
        target->SetLocalRotation(source->localRotation());
    else
        target->SetRotation(source->rotation());
}

void CopyTransform::RegisterType(engine::TypeBuilder<CopyTransform>& builder) {
    builder.Field("target", &CopyTransform::target)
        .Field("source", &CopyTransform::source)
        .Field("positionX", &CopyTransform::positionX)
        .Field("positionY", &CopyTransform::positionY)
        .Field("positionZ", &CopyTransform::positionZ)
        .Field("rotation", &CopyTransform::rotation)
        .Field("localSpace", &CopyTransform::localSpace);
}

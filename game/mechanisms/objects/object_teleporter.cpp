/*
 * Switches an object between two stored parent and pose pairs. Both moves record the new side in
 * isAtA and then go through MoveTo; SwapPositions decides by that flag alone and does not look at
 * where the object really stands.
 */
#include "game/mechanisms/objects/object_teleporter.h"

#include "engine/core/transform.h"

void ObjectTeleporter::Start() {
    if (startPosition == Position::A)
        MoveToA();
    else if (startPosition == Position::B)
        MoveToB();
}

void ObjectTeleporter::MoveTo(engine::Transform* parent, engine::Vector3 localPosition,
                              engine::Quaternion localRotation) {
    engine::Transform* own = transform();
    // The parent must be set first, since the local pose is read relative to it. Passing true
    // keeps the world pose through the change of parent; the next line then replaces position and
    // rotation, so only the scale is carried over.
    own->SetParent(parent, true);
    own->SetLocalPositionAndRotation(localPosition, localRotation);
}

void ObjectTeleporter::MoveToA() {
    isAtA = true;
    MoveTo(parentA.Get(), localPositionA, localRotationA);
}

void ObjectTeleporter::MoveToB() {
    isAtA = false;
    MoveTo(parentB.Get(), localPositionB, localRotationB);
}

void ObjectTeleporter::SwapPositions() {
    if (isAtA)
        MoveToB();
    else
        MoveToA();
}

void ObjectTeleporter::RegisterType(engine::TypeBuilder<ObjectTeleporter>& builder) {
    builder.Field("parentA", &ObjectTeleporter::parentA)
        .Field("localPositionA", &ObjectTeleporter::localPositionA)
        .Field("localRotationA", &ObjectTeleporter::localRotationA)
        .Field("parentB", &ObjectTeleporter::parentB)
        .Field("localPositionB", &ObjectTeleporter::localPositionB)
        .Field("localRotationB", &ObjectTeleporter::localRotationB)
        .Field("isAtA", &ObjectTeleporter::isAtA)
        .Field("startPosition", &ObjectTeleporter::startPosition)
        .Method("MoveToA", &ObjectTeleporter::MoveToA)
        .Method("MoveToB", &ObjectTeleporter::MoveToB)
        .Method("SwapPositions", &ObjectTeleporter::SwapPositions);
}

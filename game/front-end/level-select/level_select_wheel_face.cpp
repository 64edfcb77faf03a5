/*
 * Remembers where a face belongs before the wheel starts moving it, from whichever comes first,
 * its own Start() or the wheel's first call.
 */
#include "game/front-end/level-select/level_select_wheel_face.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

void LevelSelectWheelFace::Start() {
    TakeInitialPose();
}

void LevelSelectWheelFace::Init(LevelSelectWheelController& /*controller*/) {}

void LevelSelectWheelFace::TakeInitialPose() {
    // Without this guard a call made while the face is hidden would record the hidden container as
    // its parent, and showing the face would leave it there.
    if (_initialPoseTaken) return;
    _initialPoseTaken = true;
    engine::Transform* own = transform();
    initialParent = own->parent();
    engine::Vector3 position = own->localPosition();
    position.x = 0.0f;
    own->SetLocalPosition(position);
}

void LevelSelectWheelFace::RegisterType(engine::TypeBuilder<LevelSelectWheelFace>& builder) {
    builder.Field("faceIndex", &LevelSelectWheelFace::faceIndex)
        .Field("wheelMover", &LevelSelectWheelFace::wheelMover)
        .Field("isVisible", &LevelSelectWheelFace::isVisible)
        .Field("initialParent", &LevelSelectWheelFace::initialParent);
}

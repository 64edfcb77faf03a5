/*
 * Stores the object's world pose in two registered fields on save and puts it back with one call
 * on load. Only the rotation is changed on the way, each angle being wrapped first.
 */
#include "game/logic/save_transform.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"

namespace GameLogic {

namespace {

float ToPositiveDegrees(float degrees) {
    // The remainder keeps the sign of its input, so -450 gives -90 and then 270, while 725 gives 5
    // at once.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A hair below 0 rounds up to 360 once 360 is added.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

void SaveTransform::OnSave() {
    position = transform()->position();
    const engine::Vector3 angles = transform()->eulerAngles();
    rotation = {ToPositiveDegrees(angles.x), ToPositiveDegrees(angles.y), ToPositiveDegrees(angles.z)};
}

void SaveTransform::OnLoad() {
    transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(rotation));
}

void SaveTransform::RegisterType(engine::TypeBuilder<SaveTransform>& builder) {
    builder.Field("position", &SaveTransform::position).Field("rotation", &SaveTransform::rotation);
}

}  // namespace GameLogic

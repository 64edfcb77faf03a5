/*
 * Tests whether the component's transform currently holds a stored local pose, and lists the
 * private fields for the type registry. Both data tests go through Matches with their own record.
 */
#include "tavik-common/orientation-override/orientation_transform_override.h"

namespace TavikCommon {

bool OrientationTransformOverride::Matches(const std::optional<TransformData>& set) const {
    const engine::Transform* t = transform();
    // Order matters: the null and has_value checks stop the chain before t or an absent set is
    // dereferenced.
    return t != nullptr && set.has_value() && t->localPosition() == set->localPosition &&
           t->localEulerAngles() == set->localEulerAngles && t->localScale() == set->localScale;
}

bool OrientationTransformOverride::IsDataPortrait() {
    return Matches(_portrait);
}
bool OrientationTransformOverride::IsDataLandscape() {
    return Matches(_landscape);
}

void OrientationTransformOverride::RegisterType(engine::TypeBuilder<OrientationTransformOverride>& builder) {
    using engine::FieldFlags;
    builder.Field("_portrait", &OrientationTransformOverride::_portrait, FieldFlags::Private)
        .Field("_landscape", &OrientationTransformOverride::_landscape, FieldFlags::Private)
        .Field("_saveDirectlyOnPrefab", &OrientationTransformOverride::_saveDirectlyOnPrefab,
               FieldFlags::Private);
}

}  // namespace TavikCommon

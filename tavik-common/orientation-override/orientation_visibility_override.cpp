/*
 * Compares an object's own active flag with one of two stored flags, and writes such a flag onto
 * an object. The data tests read the component's own object, while the copies act on the object
 * passed in, through Put on the given override. Null arguments are reported and skipped.
 */
#include "tavik-common/orientation-override/orientation_visibility_override.h"

namespace TavikCommon {

bool OrientationVisibilityOverride::Matches(bool visible) const {
    const engine::GameObject* go = gameObject();
    // activeSelf ignores the parents, so an object hidden only by an inactive parent still matches
    // a stored true.
    return go != nullptr && go->activeSelf() == visible;
}

bool OrientationVisibilityOverride::IsDataPortrait() {
    return Matches(_visibleInPortrait);
}
bool OrientationVisibilityOverride::IsDataLandscape() {
    return Matches(_visibleInLandscape);
}

void OrientationVisibilityOverride::Put(bool visible, engine::GameObject* d) {
    if (d == nullptr) return detail::ReportCopySkipped(shortName, "no object given", this);
    d->SetActive(visible);
}

void OrientationVisibilityOverride::CopyLandscapeData(OrientationVisibilityOverride* o,
                                                      engine::GameObject* d) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    // Put runs on o, so a missing target is reported against the override that holds the flag.
    o->Put(o->_visibleInLandscape, d);
}
void OrientationVisibilityOverride::CopyPortraitData(OrientationVisibilityOverride* o,
                                                     engine::GameObject* d) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    o->Put(o->_visibleInPortrait, d);
}

void OrientationVisibilityOverride::RegisterType(
    engine::TypeBuilder<OrientationVisibilityOverride>& builder) {
    using engine::FieldFlags;
    builder
        .Field("_visibleInPortrait", &OrientationVisibilityOverride::_visibleInPortrait, FieldFlags::Private)
        .Field("_visibleInLandscape", &OrientationVisibilityOverride::_visibleInLandscape,
               FieldFlags::Private)
        .Field("_saveDirectlyOnPrefab", &OrientationVisibilityOverride::_saveDirectlyOnPrefab,
               FieldFlags::Private);
}

}  // namespace TavikCommon

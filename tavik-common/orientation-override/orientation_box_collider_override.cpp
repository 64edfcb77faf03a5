/*
 * Moves centre and size between two optional stored sets and the box collider on the same object,
 * and tells which set the collider currently equals. The data tests share Matches, which fetches
 * the collider and compares it with one set. The copies split by direction: an override passed
 * first has its set written to the collider by Put, and one passed second has its set refilled
 * from the collider by Take. Neither direction creates a set, so a copy works only for an
 * orientation whose record is already present.
 */
#include "tavik-common/orientation-override/orientation_box_collider_override.h"

namespace TavikCommon {

void OrientationBoxColliderOverride::OnEnable() {
    _collider.Cache(*this);
}

// A missing collider or an absent set answers false, and both checks must stay ahead of the
// comparisons that dereference them. With a stored size (1, 1, 1) and centre (0, 0, 0), a collider
// of that size centred at (0, 1, 0) fails on the last test.
bool OrientationBoxColliderOverride::Matches(const std::optional<BoxColliderInfo>& set) {
    const engine::BoxCollider* collider = _collider.Fetch(*this);
    return collider != nullptr && set.has_value() && collider->size == set->size &&
           collider->center == set->center;
}

bool OrientationBoxColliderOverride::IsDataPortrait() {
    return Matches(_portrait);
}
bool OrientationBoxColliderOverride::IsDataLandscape() {
    return Matches(_landscape);
}

bool OrientationBoxColliderOverride::IsUnnecessary() {
    return IsDataPortrait() && IsDataLandscape() && !HasBoxCollider();
}

void OrientationBoxColliderOverride::Put(const std::optional<BoxColliderInfo>& set, engine::BoxCollider* d) {
    if (d == nullptr) return detail::ReportCopySkipped(shortName, "no box collider given", this);
    if (!set)
        return detail::ReportCopySkipped(shortName, "the override has no record for that orientation", this);
    d->size = set->size;
    d->center = set->center;
}

void OrientationBoxColliderOverride::Take(const engine::BoxCollider* o, std::optional<BoxColliderInfo>& set) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no box collider given", this);
    // Capturing overwrites an existing record but never makes one, so a copy cannot turn
    // IsPortraitDataValid or IsLandscapeDataValid from false to true.
    if (!set)
        return detail::ReportCopySkipped(shortName, "the override has no record for that orientation", this);
    set->size = o->size;
    set->center = o->center;
}

void OrientationBoxColliderOverride::CopyLandscapeData(OrientationBoxColliderOverride* o,
                                                       engine::BoxCollider* d) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    // Runs on o rather than on this, so a skip found inside Put is reported against the override
    // whose set was asked for.
    o->Put(o->_landscape, d);
}
void OrientationBoxColliderOverride::CopyPortraitData(OrientationBoxColliderOverride* o,
                                                      engine::BoxCollider* d) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    o->Put(o->_portrait, d);
}
void OrientationBoxColliderOverride::CopyLandscapeData(engine::BoxCollider* o,
                                                       OrientationBoxColliderOverride* d) {
    if (d == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    d->Take(o, d->_landscape);
}
void OrientationBoxColliderOverride::CopyPortraitData(engine::BoxCollider* o,
                                                      OrientationBoxColliderOverride* d) {
    if (d == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    d->Take(o, d->_portrait);
}

void OrientationBoxColliderOverride::RegisterType(
    engine::TypeBuilder<OrientationBoxColliderOverride>& builder) {
    using engine::FieldFlags;
    builder.Field("_portrait", &OrientationBoxColliderOverride::_portrait, FieldFlags::Private)
        .Field("_landscape", &OrientationBoxColliderOverride::_landscape, FieldFlags::Private)
        .Field("_saveDirectlyOnPrefab", &OrientationBoxColliderOverride::_saveDirectlyOnPrefab,
               FieldFlags::Private);
}

}  // namespace TavikCommon

/*
 * Compares a sphere collider's radius and centre with two optional stored records, and copies
 * values between a record and a collider in either direction. The public copies reject a null
 * override and pass the work to Put or Take on the override they were given, which in turn reject
 * a null collider or an absent record. A skipped copy is reported and changes neither side. The
 * data tests use the sibling collider held by _collider, while the copies use only the collider
 * passed in.
 */
#include "tavik-common/orientation-override/orientation_sphere_collider_override.h"

namespace TavikCommon {

void OrientationSphereColliderOverride::OnEnable() {
    _collider.Cache(*this);
}

// Without a collider or a record nothing matches. The radius needs float equality, so a stored 1
// rejects 1.000001, while the centre uses Vector3's own equality, which lets that much pass.
bool OrientationSphereColliderOverride::Matches(const std::optional<SphereColliderInfo>& set) {
    const engine::SphereCollider* collider = _collider.Fetch(*this);
    return collider != nullptr && set.has_value() && collider->radius == set->radius &&
           collider->center == set->center;
}

bool OrientationSphereColliderOverride::IsDataPortrait() {
    return Matches(_portrait);
}
bool OrientationSphereColliderOverride::IsDataLandscape() {
    return Matches(_landscape);
}

bool OrientationSphereColliderOverride::IsUnnecessary() {
    return IsDataPortrait() && IsDataLandscape() && !HasSphereCollider();
}

void OrientationSphereColliderOverride::Put(const std::optional<SphereColliderInfo>& set,
                                            engine::SphereCollider* d) {
    if (d == nullptr) return detail::ReportCopySkipped(shortName, "no sphere collider given", this);
    // Both checks stand before the first write, so a skipped copy never leaves a collider half
    // changed.
    if (!set)
        return detail::ReportCopySkipped(shortName, "the override has no record for that orientation", this);
    d->radius = set->radius;
    d->center = set->center;
}

void OrientationSphereColliderOverride::Take(const engine::SphereCollider* o,
                                             std::optional<SphereColliderInfo>& set) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no sphere collider given", this);
    // An absent record is not created here, so an orientation without one stays invalid after a
    // read.
    if (!set)
        return detail::ReportCopySkipped(shortName, "the override has no record for that orientation", this);
    set->radius = o->radius;
    set->center = o->center;
}

void OrientationSphereColliderOverride::CopyLandscapeData(OrientationSphereColliderOverride* o,
                                                          engine::SphereCollider* d) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    // Running Put on o makes o, not this, the override named in a later skip report.
    o->Put(o->_landscape, d);
}
void OrientationSphereColliderOverride::CopyPortraitData(OrientationSphereColliderOverride* o,
                                                         engine::SphereCollider* d) {
    if (o == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    o->Put(o->_portrait, d);
}
void OrientationSphereColliderOverride::CopyLandscapeData(engine::SphereCollider* o,
                                                          OrientationSphereColliderOverride* d) {
    if (d == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    d->Take(o, d->_landscape);
}
void OrientationSphereColliderOverride::CopyPortraitData(engine::SphereCollider* o,
                                                         OrientationSphereColliderOverride* d) {
    if (d == nullptr) return detail::ReportCopySkipped(shortName, "no override given", this);
    d->Take(o, d->_portrait);
}

void OrientationSphereColliderOverride::RegisterType(
    engine::TypeBuilder<OrientationSphereColliderOverride>& builder) {
    using engine::FieldFlags;
    builder.Field("_portrait", &OrientationSphereColliderOverride::_portrait, FieldFlags::Private)
        .Field("_landscape", &OrientationSphereColliderOverride::_landscape, FieldFlags::Private)
        .Field("_saveDirectlyOnPrefab", &OrientationSphereColliderOverride::_saveDirectlyOnPrefab,
               FieldFlags::Private);
}

}  // namespace TavikCommon

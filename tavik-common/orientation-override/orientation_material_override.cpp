/*
 * Swaps the shared material of the renderer on the same object between two stored references, and
 * tells which of them the renderer holds now. The copies that take an override first assign its
 * reference to the renderer, and those that take a renderer first store its material in the
 * override. Both null checks come before either pointer is used, so a skipped copy changes
 * nothing.
 */
#include "tavik-common/orientation-override/orientation_material_override.h"

namespace TavikCommon {

void OrientationMaterialOverride::OnEnable() {
    _renderer.Cache(*this);
}

bool OrientationMaterialOverride::HasValidMaterialInRender() {
    const engine::Renderer* renderer = _renderer.Fetch(*this);
    return renderer != nullptr && renderer->sharedMaterial() != nullptr;
}

bool OrientationMaterialOverride::IsDataPortrait() {
    // Reading cached() relies on HasValidMaterialInRender having just fetched a non-null renderer,
    // so the order of the two operands matters.
    return HasValidMaterialInRender() && _portrait == _renderer.cached()->sharedMaterial();
}

bool OrientationMaterialOverride::IsDataLandscape() {
    const engine::Renderer* renderer = _renderer.Fetch(*this);
    // Unlike the portrait test, this does not require a material: an empty _landscape matches a
    // renderer that has none.
    return renderer != nullptr && _landscape == renderer->sharedMaterial();
}

bool OrientationMaterialOverride::IsUnnecessary() {
    return IsDataPortrait() && IsDataLandscape() && !HasRenderer();
}

void OrientationMaterialOverride::CopyLandscapeData(OrientationMaterialOverride* o, engine::Renderer* d) {
    if (o == nullptr || d == nullptr)
        return detail::ReportCopySkipped(shortName, "no override or renderer given", this);
    d->SetSharedMaterial(o->_landscape.Get());
}
void OrientationMaterialOverride::CopyPortraitData(OrientationMaterialOverride* o, engine::Renderer* d) {
    if (o == nullptr || d == nullptr)
        return detail::ReportCopySkipped(shortName, "no override or renderer given", this);
    d->SetSharedMaterial(o->_portrait.Get());
}
void OrientationMaterialOverride::CopyLandscapeData(engine::Renderer* o, OrientationMaterialOverride* d) {
    if (o == nullptr || d == nullptr)
        return detail::ReportCopySkipped(shortName, "no override or renderer given", this);
    // A renderer without a material empties the stored reference, after which IsLandscapeDataValid
    // answers false.
    d->_landscape = o->sharedMaterial();
}
void OrientationMaterialOverride::CopyPortraitData(engine::Renderer* o, OrientationMaterialOverride* d) {
    if (o == nullptr || d == nullptr)
        return detail::ReportCopySkipped(shortName, "no override or renderer given", this);
    d->_portrait = o->sharedMaterial();
}

void OrientationMaterialOverride::RegisterType(engine::TypeBuilder<OrientationMaterialOverride>& builder) {
    using engine::FieldFlags;
    builder.Field("_portrait", &OrientationMaterialOverride::_portrait, FieldFlags::Private)
        .Field("_landscape", &OrientationMaterialOverride::_landscape, FieldFlags::Private)
        .Field("_saveDirectlyOnPrefab", &OrientationMaterialOverride::_saveDirectlyOnPrefab,
               FieldFlags::Private);
}

}  // namespace TavikCommon

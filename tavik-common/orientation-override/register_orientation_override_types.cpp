/*
 * Registers the orientation package's interfaces, value records and override components with the
 * engine's type registry, under the names that data uses. The work goes through once-only helpers,
 * so a repeated call adds nothing. Interfaces come first, then the records, then the components
 * whose fields hold those records.
 */
#include "tavik-common/orientation-override/register_orientation_override_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"
#include "tavik-common/orientation-override/detail/configuration_casts.h"
#include "tavik-common/orientation-override/i_orientation_override.h"
#include "tavik-common/orientation-override/i_orientation_override_runtime.h"
#include "tavik-common/orientation-override/orientation_box_collider_override.h"
#include "tavik-common/orientation-override/orientation_camera_override.h"
#include "tavik-common/orientation-override/orientation_material_float_property_override.h"
#include "tavik-common/orientation-override/orientation_material_override.h"
#include "tavik-common/orientation-override/orientation_material_vector3_property_override.h"
#include "tavik-common/orientation-override/orientation_override_module.h"
#include "tavik-common/orientation-override/orientation_sphere_collider_override.h"
#include "tavik-common/orientation-override/orientation_transform_override.h"
#include "tavik-common/orientation-override/orientation_visibility_override.h"

namespace TavikCommon {
namespace {

// Each override component is registered with engine::Behaviour and declared to implement
// IOrientationOverride, which is what lets a registry search by that interface list it. T's own
// fields are not named here; the sphere, transform and visibility kinds name theirs in
// RegisterType.
template <class T>
void RegisterOverride(const char* fullName) {
    engine::RegisterOnce<T, engine::Behaviour>(fullName, kOrientationOverrideModule,
                                               [](auto& t) { t.template Interface<IOrientationOverride>(); });
}

// One template serves both nested pair types, since they share the member names and differ in the
// type of propertyValue. &Pair::propertyValue picks up that type, so a pair with other member
// names would not compile.
template <class Pair>
void RegisterPropertyPair(const char* fullName) {
    engine::RegisterOnce<Pair>(fullName, kOrientationOverrideModule, [](auto& t) {
        t.Field("propertyName", &Pair::propertyName).Field("propertyValue", &Pair::propertyValue);
    });
}

}  // namespace

void RegisterOrientationOverrideTypes() {
    const char* m = kOrientationOverrideModule;
    // Shared with RegisterProjectPlatformConfiguration, which makes the same call, so either may
    // run first.
    detail::EnsureConfigurationInterfaceRegistered();
    engine::RegisterInterfaceOnce<IOrientationOverride>("TavikCommon.IOrientationOverride", m);
    engine::RegisterInterfaceOnce<IOrientationOverrideRuntime>("TavikCommon.IOrientationOverrideRuntime", m);

    engine::RegisterOnce<BoxColliderInfo>("TavikCommon.BoxColliderInfo", m, [](auto& t) {
        t.Field("center", &BoxColliderInfo::center).Field("size", &BoxColliderInfo::size);
    });
    // The strings are the keys read from data: {"radius": 2} sets radius and leaves center at its
    // default. Changing a string would cut existing data off from its member.
    engine::RegisterOnce<SphereColliderInfo>("TavikCommon.SphereColliderInfo", m, [](auto& t) {
        t.Field("center", &SphereColliderInfo::center).Field("radius", &SphereColliderInfo::radius);
    });
    engine::RegisterOnce<CameraData>("TavikCommon.CameraData", m, [](auto& t) {
        t.Field("nearClipPlane", &CameraData::nearClipPlane).Field("farClipPlane", &CameraData::farClipPlane);
    });
    engine::RegisterOnce<TransformData>("TavikCommon.TransformData", m, [](auto& t) {
        t.Field("localPosition", &TransformData::localPosition)
            .Field("localEulerAngles", &TransformData::localEulerAngles)
            .Field("localScale", &TransformData::localScale);
    });
    RegisterPropertyPair<OrientationMaterialFloatPropertyOverride::PropertyPair>(
        "TavikCommon.OrientationMaterialFloatPropertyOverride.PropertyPair");
    RegisterPropertyPair<OrientationMaterialVector3PropertyOverride::PropertyPair>(
        "TavikCommon.OrientationMaterialVector3PropertyOverride.PropertyPair");

    // A new override kind needs a line here, and its record type, if it has one, a registration
    // above.
    RegisterOverride<OrientationBoxColliderOverride>("TavikCommon.OrientationBoxColliderOverride");
    RegisterOverride<OrientationSphereColliderOverride>("TavikCommon.OrientationSphereColliderOverride");
    RegisterOverride<OrientationCameraOverride>("TavikCommon.OrientationCameraOverride");
    RegisterOverride<OrientationMaterialOverride>("TavikCommon.OrientationMaterialOverride");
    RegisterOverride<OrientationMaterialFloatPropertyOverride>(
        "TavikCommon.OrientationMaterialFloatPropertyOverride");
    RegisterOverride<OrientationMaterialVector3PropertyOverride>(
        "TavikCommon.OrientationMaterialVector3PropertyOverride");
    RegisterOverride<OrientationTransformOverride>("TavikCommon.OrientationTransformOverride");
    RegisterOverride<OrientationVisibilityOverride>("TavikCommon.OrientationVisibilityOverride");
}

}  // namespace TavikCommon

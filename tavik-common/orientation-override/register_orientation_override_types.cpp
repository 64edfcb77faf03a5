#include "tavik-common/orientation-override/register_orientation_override_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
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

using engine::TypeRegistry;

template <class T>
bool Unregistered() {
    return TypeRegistry::FindFor<T>() == nullptr;
}

template <class T>
void RegisterOverride(const char* fullName) {
    if (!Unregistered<T>()) return;
    auto builder = TypeRegistry::Register<T>(fullName, kOrientationOverrideModule);
    builder.template Base<engine::Behaviour>().template Interface<IOrientationOverride>();
    T::RegisterType(builder);
}

template <class Pair>
void RegisterPropertyPair(const char* fullName) {
    if (Unregistered<Pair>())
        TypeRegistry::Register<Pair>(fullName, kOrientationOverrideModule)
            .Field("propertyName", &Pair::propertyName)
            .Field("propertyValue", &Pair::propertyValue);
}

}  // namespace

void RegisterOrientationOverrideTypes() {
    const char* m = kOrientationOverrideModule;
    detail::EnsureConfigurationInterfaceRegistered();
    if (Unregistered<IOrientationOverride>())
        TypeRegistry::RegisterInterface<IOrientationOverride>("TavikCommon.IOrientationOverride", m);
    if (Unregistered<IOrientationOverrideRuntime>())
        TypeRegistry::RegisterInterface<IOrientationOverrideRuntime>(
            "TavikCommon.IOrientationOverrideRuntime", m);

    if (Unregistered<BoxColliderInfo>())
        TypeRegistry::Register<BoxColliderInfo>("TavikCommon.BoxColliderInfo", m)
            .Field("center", &BoxColliderInfo::center)
            .Field("size", &BoxColliderInfo::size);
    if (Unregistered<SphereColliderInfo>())
        TypeRegistry::Register<SphereColliderInfo>("TavikCommon.SphereColliderInfo", m)
            .Field("center", &SphereColliderInfo::center)
            .Field("radius", &SphereColliderInfo::radius);
    if (Unregistered<CameraData>())
        TypeRegistry::Register<CameraData>("TavikCommon.CameraData", m)
            .Field("nearClipPlane", &CameraData::nearClipPlane)
            .Field("farClipPlane", &CameraData::farClipPlane);
    if (Unregistered<TransformData>())
        TypeRegistry::Register<TransformData>("TavikCommon.TransformData", m)
            .Field("localPosition", &TransformData::localPosition)
            .Field("localEulerAngles", &TransformData::localEulerAngles)
            .Field("localScale", &TransformData::localScale);
    RegisterPropertyPair<OrientationMaterialFloatPropertyOverride::PropertyPair>(
        "TavikCommon.OrientationMaterialFloatPropertyOverride.PropertyPair");
    RegisterPropertyPair<OrientationMaterialVector3PropertyOverride::PropertyPair>(
        "TavikCommon.OrientationMaterialVector3PropertyOverride.PropertyPair");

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

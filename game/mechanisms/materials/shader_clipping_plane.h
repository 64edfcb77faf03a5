#pragma once
// ShaderClippingPlane: keeps one of the two clip planes of its materials ("_Plane0" for Plane1,
// "_Plane1" for Plane2) on the plane through the object with the object's up as normal, and with
// hideOtherPlane sets the other to (0, 1, 0, -1000), a plane that clips nothing. The first step always
// writes; later steps write only once the normal or the offset moved beyond 0.001.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Which of the two clip planes a ShaderClippingPlane drives; stored by number.
enum class ClippingPlane : std::int32_t { Plane1 = 0, Plane2 = 1 };

template <>
struct engine::EnumNames<ClippingPlane> {
    static constexpr engine::EnumName values[] = {{"Plane1", 0}, {"Plane2", 1}};
};

class ShaderClippingPlane : public engine::Behaviour {
  public:
    static constexpr const char* kPlane0Property = "_Plane0";
    static constexpr const char* kPlane1Property = "_Plane1";
    /// Far below anything a level holds, so nothing is clipped.
    static constexpr engine::Vector4 kHiddenPlane{0.0f, 1.0f, 0.0f, -1000.0f};
    /// Squared normal distance and offset difference beyond which the plane is written again.
    static constexpr float kChangeThreshold = 0.001f;
    /// Editor drawing: full extents of the plane outline.
    static constexpr float kGizmoPlaneSize = 5.0f;

    ClippingPlane clippingPlane = ClippingPlane::Plane1;
    bool hideOtherPlane = true;
    std::vector<engine::Ref<engine::Material>> materials;

    void Update() override;
    /// Editor drawing when selected: a 5 x 5 outline at the object, normal to its up, first axis forward.
    void OnDrawGizmosSelected() const;

    static void RegisterType(engine::TypeBuilder<ShaderClippingPlane>& builder);

  private:
    engine::Vector3 _previousPlaneNormal;
    /// Starts at the largest float, so the first step always writes.
    float _previousPlaneOffset = engine::Mathf::MaxValue;
};

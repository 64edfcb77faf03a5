#pragma once
// MaterialLocalIlluminationFrame: gives materials the object's world position and a rotation-only
// frame (with its inverse), so a shader can light in the object's local terms:
// "_IlluminationFramePosition" = (position, 0), "_IlluminationFrameOrientation" and
// "_InverseIlluminationFrameOrientation". Each frame it writes `materials`, and while the game plays
// also the own material of each present renderer of `renderers`.
//
// GetSharedMaterials fills `materials` from the object's renderer (or the first one below it); it runs
// at start when `materials` is empty, and from Reset, which the editor calls.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class MaterialLocalIlluminationFrame : public engine::Behaviour {
  public:
    static constexpr const char* kPositionProperty = "_IlluminationFramePosition";
    static constexpr const char* kOrientationProperty = "_IlluminationFrameOrientation";
    static constexpr const char* kInverseOrientationProperty = "_InverseIlluminationFrameOrientation";

    std::vector<engine::Ref<engine::Material>> materials;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    /// The editor's reset of the component.
    void Reset() { GetSharedMaterials(); }
    void Start() override;
    void Update() override;

    /// `materials` becomes the shared material of the object's renderer, or of the first renderer
    /// below it; empty (logged) when there is none.
    void GetSharedMaterials();
    static void SetLocalIlluminationFrame(engine::Material& material, const engine::Vector3& position,
                                          const engine::Matrix4x4& illuminationFrame,
                                          const engine::Matrix4x4& inverseIlluminationFrame);

    static void RegisterType(engine::TypeBuilder<MaterialLocalIlluminationFrame>& builder);
};

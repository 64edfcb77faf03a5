#pragma once
// GyroCubemapRotate: turns a cube map with the device: each frame the material's vector "_Rotate" is
// the gyroscope attitude's Euler angles in degrees (each in [0, 360)) with 0 as fourth component.
// On a device without a gyroscope the material is left alone. The property id is taken once, at start.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Gyroscope;
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

class GyroCubemapRotate : public engine::Behaviour {
  public:
    static constexpr const char* kRotateProperty = "_Rotate";

    engine::Ref<engine::Material> materials;
    /// The property id of "_Rotate", taken at start.
    int MaterialID = 0;
    /// Kept for scene data; nothing reads it.
    engine::Vector3 rotation;

    /// The device's gyroscope once start found one (and enabled it); null otherwise.
    engine::Gyroscope* gyro() const;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<GyroCubemapRotate>& builder);

  private:
    bool _hasGyro = false;
};

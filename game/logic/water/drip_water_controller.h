#pragma once
// DripWaterController: sends water down one of two streams into one of two troughs, chosen by the
// angle of a rotating source and let through by a sliding door. The flowing stream grows in depth and
// its trough sinks as if weighed down, while the other trough rises.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

namespace GameLogic {

class DripWaterController : public engine::Behaviour {
  public:
    /// The door opens the water at this displacement or below.
    static constexpr float kDoorOpenDisplacement = -2.0f;
    /// Rotator angles (degrees) at or below which stream 1 flows, and at or above which stream 2 does.
    static constexpr float kStream1MaxAngle = 30.0f;
    static constexpr float kStream2MinAngle = 50.0f;
    /// A stream's sections hide at this progress or below.
    static constexpr float kHiddenProgress = 0.01f;
    /// Local depth of a section at full progress.
    static constexpr float kFullDepth = 0.8f;

    engine::Ref<engine::Transform> stream1;
    engine::Ref<engine::Transform> stream1Trough;
    engine::Ref<engine::Transform> stream2;
    engine::Ref<engine::Transform> stream2Trough;
    std::vector<engine::Ref<engine::Transform>> stream1Sections;
    std::vector<engine::Ref<engine::Transform>> stream2Sections;
    engine::Ref<Mover> waterSourceRotator;
    engine::Ref<Mover> waterDoor;
    float _stream1Progress = 0.0f;
    float _stream1Dest = 0.0f;
    float _stream2Progress = 0.0f;
    float _stream2Dest = 0.0f;
    float _animSpeed = 1.0f;
    float _troughOffset = 1.5f;
    bool _waterEnabled = false;
    std::vector<engine::Ref<engine::ParticleSystem>> waterParticles;
    engine::Vector3 _stream1TroughStartPos;
    engine::Vector3 _stream1TroughDest;
    engine::Vector3 _stream2TroughStartPos;
    engine::Vector3 _stream2TroughDest;

    void Start() override;
    void Update() override;

    // Scenes may bind these; the controller follows its movers on its own.
    void EnableWater() {}
    void DisableWater() {}

    static void RegisterType(engine::TypeBuilder<DripWaterController>& builder);

  private:
    static void ShowStream(const std::vector<engine::Ref<engine::Transform>>& sections, float progress);
};

}  // namespace GameLogic

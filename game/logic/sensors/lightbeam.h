#pragma once
// Lightbeam: a beam of light cast each frame from the object along its forward direction, reflected by
// objects on the layer "Mirror" and drawn through the line renderer on the same object. Any other
// surface it strikes ends it, with a short probe (0.5) off the surface for a mirror right there. Once
// the beam has touched an object on the layer "LightTrigger" the sensor holds for the rest of the scene.
//
// Two facing mirrors would reflect the beam forever: it stops at its kMaxReflections-th reflection.

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "game/logic/sensor.h"

namespace engine {
class LineRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Lightbeam : public Sensor {
  public:
    /// Reflections (off mirrors, and the probes off other surfaces) one beam makes at most; the beam
    /// ends at the point of the last one.
    static constexpr int kMaxReflections = 32;
    /// Points one beam draws at most: its start, one per reflection, and its end.
    static constexpr int kMaxPositions = kMaxReflections + 2;
    /// How far a beam that strikes nothing is drawn, and how far a probe off a surface is.
    static constexpr float kOpenLength = 20.0f;
    static constexpr float kProbeLength = 0.5f;
    static constexpr float kProbeDrawLength = 1.5f;

    engine::Ref<engine::LineRenderer> lineRenderer;
    /// Layers the beam strikes, one bit per layer.
    int mask = engine::Physics::kDefaultRaycastLayers;
    /// Not read.
    std::vector<engine::Vector3> positions;
    /// The points of this frame's beam, in order.
    std::vector<engine::Vector3> ReflectionPositions;
    /// Not read.
    engine::Vector3 LastDirection;
    bool TriggerHit = false;

    /// Takes the line renderer on its own object; without one the beam still senses but is not drawn.
    void Start() override;
    void Update() override;
    bool AreConditionsMet() override { return TriggerHit; }

    /// Appends position to the beam and casts on from it: without a limit when reflective, else as a
    /// probe of kProbeLength.
    void CastRay(engine::Vector3 position, engine::Vector3 direction, bool isReflective);

    static void RegisterType(engine::TypeBuilder<Lightbeam>& builder);

  private:
    void CastRay(engine::Vector3 position, engine::Vector3 direction, bool isReflective, int reflections);
    void Append(engine::Vector3 point);
};

}  // namespace GameLogic

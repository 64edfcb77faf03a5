/*
 * Traces a beam through the scene anew in each Update, collecting its corner points and passing
 * them to the line renderer. CastRay calls itself for each leg, carrying the reflection count, and
 * Append extends the drawn line. Striking the trigger layer sets a flag that outlasts the frame.
 */
#include "game/logic/sensors/lightbeam.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/line_renderer.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void Lightbeam::Start() {
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (!lineRenderer)
        D::Error("Logic", "Lightbeam has no LineRenderer on its object: the beam is not drawn", this);
    // Sized once, so a frame's beam never grows the list.
    ReflectionPositions.reserve(kMaxPositions);
}

void Lightbeam::Update() {
    ReflectionPositions.clear();
    CastRay(transform()->position(), transform()->forward(), true);
}

void Lightbeam::CastRay(engine::Vector3 position, engine::Vector3 direction, bool isReflective) {
    CastRay(position, direction, isReflective, 0);
}

// Each leg appends its own start, so a hit point is normally added by the next leg. Only the last
// leg adds an end point itself. With reflections running from 0 to 32 that is at most 33 starts
// and one end, which is kMaxPositions.
void Lightbeam::CastRay(engine::Vector3 position, engine::Vector3 direction, bool isReflective,
                        int reflections) {
    Append(position);
    engine::RaycastHit hit;
    const float maxDistance = isReflective ? engine::Mathf::Infinity : kProbeLength;
    if (!engine::Physics::Raycast(engine::Ray(position, direction), hit, maxDistance, mask)) {
        Append(position + direction * (isReflective ? kOpenLength : kProbeDrawLength));
        return;
    }
    const engine::GameObject* struck = hit.gameObject();
    const int layer = struck != nullptr ? struck->layer : -1;
    const engine::Vector3 reflected = engine::Vector3::Reflect(direction, hit.normal);
    const bool canReflect = reflections < kMaxReflections;
    // A mirror sends the beam on without a length limit, even when a short probe found it.
    if (layer == engine::Layers::Mirror) {
        if (canReflect)
            CastRay(hit.point, reflected, true, reflections + 1);
        else
            Append(hit.point);
        return;
    }
    // Any other surface continues as a probe only. The count rises here too, so probes bouncing
    // between close surfaces also come to an end.
    if (canReflect)
        CastRay(hit.point, reflected, false, reflections + 1);
    else
        Append(hit.point);
    // Runs for each leg that strikes something other than a mirror, so a probe can set it as well
    // as the main beam. Nothing here clears it.
    if (layer == engine::Layers::LightTrigger) TriggerHit = true;
}

void Lightbeam::Append(engine::Vector3 point) {
    ReflectionPositions.push_back(point);
    // The whole list is sent after each point, so the last Append of a frame leaves the full beam
    // drawn.
    if (lineRenderer) lineRenderer->SetPositions(ReflectionPositions);
}

void Lightbeam::RegisterType(engine::TypeBuilder<Lightbeam>& builder) {
    builder.Field("lineRenderer", &Lightbeam::lineRenderer)
        .Field("mask", &Lightbeam::mask)
        .Field("positions", &Lightbeam::positions)
        .Field("ReflectionPositions", &Lightbeam::ReflectionPositions)
        .Field("LastDirection", &Lightbeam::LastDirection)
        .Field("TriggerHit", &Lightbeam::TriggerHit);
}

}  // namespace GameLogic

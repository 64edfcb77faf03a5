#pragma once
// MandalaPen: draws its follower's path over a window of the recorded line as a line, with a star and
// particle effects that follow the drawing's state. Every pen writes its positions through one shared
// scratch array of SCRATCHPAD_SIZE positions, and the line renderer keeps its own storage, so redrawing
// allocates nothing once the renderer's storage has grown.

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/front-end/mandala/mandala_input_point.h"
#include "game/front-end/mandala/mandala_pen_layout.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class MandalaController;
class MandalaFollower;

class MandalaPen : public engine::Behaviour {
  public:
    enum class Status : std::int32_t { Waiting = 0, Drawing = 1, CompleteDrawing = 2, MandalaComplete = 3 };

    static constexpr int SCRATCHPAD_SIZE = 128;

    /// The follower whose path the pen draws.
    engine::Ref<MandalaFollower> mandalaFollower;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::ParticleSystem> touchAttractPulse;
    engine::Ref<engine::ParticleSystem> starParticleSystem;
    engine::Ref<engine::ParticleSystem> touchBeginPulseParticle;
    engine::Ref<engine::ParticleSystem> mandalaCompleteParticle;
    engine::Ref<engine::Transform> starObject;
    MandalaPenLayout layout;

    /// Moves the line renderer into the follower positions' space, empty, and applies the layout.
    void InitWithController(MandalaController* controller);
    /// Draws points start..end of the line (the whole line when the layout says so), the last one at
    /// tipParam between its predecessor and itself. A window that would not fit the scratch array is
    /// trimmed to its last SCRATCHPAD_SIZE used points; a walk that still leaves the array or the list
    /// is logged and drawn as far as it got.
    void UpdatePoints(std::span<const MandalaInputPoint> points, int startIndex, int endIndex, float tipParam,
                      bool backHemisphere);
    /// Nothing when the status is unchanged.
    void SetStatus(Status status);
    Status status() const { return _status; }
    void ShowStar();
    void HideStar();
    void StartPulse();
    void StopPulse();
    void SetTrailWidth(float newWidth);

    static void RegisterType(engine::TypeBuilder<MandalaPen>& builder);

  private:
    static inline std::array<engine::Vector3, SCRATCHPAD_SIZE> _scratchpad{};

    engine::Ref<MandalaController> _controller;
    Status _status = Status::Waiting;
};

template <>
struct engine::EnumNames<MandalaPen::Status> {
    static constexpr engine::EnumName values[] = {
        {"Waiting", 0}, {"Drawing", 1}, {"CompleteDrawing", 2}, {"MandalaComplete", 3}};
};

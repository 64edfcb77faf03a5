/*
 * Turns a stretch of recorded input points into line positions and drives the pen's star and
 * particle effects. InitWithController has to run first, and once, as it scales the line widths in
 * place. UpdatePoints then asks the follower for a position per used point, collects them in the
 * scratch array that pens share and hands them to the line renderer before it returns, so calls
 * must not overlap on different threads. SetStatus meets it in the renderer's enabled flag: a
 * status that hides the line also makes UpdatePoints return early.
 */
#include "game/front-end/mandala/mandala_pen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "tavik-common/core/Console/d.h"

void MandalaPen::InitWithController(MandalaController* controller) {
    _controller = controller;
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        engine::Transform* lineTransform = line->transform();
        // The line moves from the pen to the pen's parent and its local transform is reset, so
        // positions from the follower can be used as they are and the pen's own movement does not
        // drag the line along.
        lineTransform->SetParent(transform()->parent(), false);
        lineTransform->SetLocalPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
        lineTransform->SetLocalScale(engine::Vector3::one);
        line->SetPositionCount(0);
        // The widths are multiplied in place, so a second call would compound them: 0.2 with a
        // multiplier of 2 becomes 0.4, then 0.8.
        line->startWidth *= layout.lineWidthMultiplier;
        line->endWidth *= layout.lineWidthMultiplier;
    }
    // This changes the pen's own layout, so later StartPulse calls do nothing for a follower whose
    // angle comes from completion.
    if (const MandalaFollower* follower = mandalaFollower.Get();
        follower != nullptr && follower->layout.angleSource == MandalaFollowerLayout::AngleSource::Completion)
        layout.showTouchAttractPulse = false;
    if (engine::Transform* star = starObject.Get())
        star->SetLocalScale({layout.starScale, layout.starScale, layout.starScale});
}

void MandalaPen::UpdatePoints(std::span<const MandalaInputPoint> points, int startIndex, int endIndex,
                              float tipParam, bool backHemisphere) {
    engine::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) return;
    if (!layout.showLine) {
        line->SetPositionCount(0);
        return;
    }
    if (!line->enabled()) return;
    if (layout.showEntireLineHistory) {
        startIndex = 0;
        endIndex = static_cast<int>(points.size()) - 1;
    }
    const int stride = std::max(1, layout.inputToLineStride);
    // Points used: every stride-th from the start, and the end one whatever its place. When they
    // would not fit, the window starts SCRATCHPAD_SIZE - 1 strides before the end.
    if (endIndex >= startIndex) {
        const int span = endIndex - startIndex;
        // With stride 4, start 0 and end 10 the span is 10, so 10 / 4 + 1 gives points 0, 4 and 8,
        // and the remainder adds point 10: four in all.
        const int used = span / stride + 1 + (span % stride != 0 ? 1 : 0);
        // With stride 1 and points 0 to 199, 200 would be used, so the start moves to 199 - 127 =
        // 72 and 128 remain. The new span is a multiple of the stride, so no extra end point is
        // needed.
        if (used > SCRATCHPAD_SIZE) startIndex = endIndex - (SCRATCHPAD_SIZE - 1) * stride;
    }

    const float t = std::clamp(tipParam, 0.0f, 1.0f);
    const MandalaFollower* follower = mandalaFollower.Get();
    int written = 0;
    for (int k = startIndex, visited = 0; k <= endIndex; ++k, ++visited) {
        // The stride counts from the start of the window, not from point 0, so the points picked
        // shift as the start moves.
        if (visited != 0 && k != endIndex && visited % stride != 0) continue;
        if (written >= SCRATCHPAD_SIZE) {
            D::Error("Mandala",
                     "MandalaPen is going to overflow line renderer scratchpad: " + gameObject()->name,
                     *this);
            break;
        }
        if (k < 0 || k >= static_cast<int>(points.size())) {
            D::Error("Mandala", "MandalaPen is going to the list of mandala points: " + gameObject()->name,
                     *this);
            break;
        }
        engine::Vector3 position = follower != nullptr
                                       ? follower->GetPosition(points[static_cast<std::size_t>(k)])
                                       : engine::Vector3::zero;
        // The tip slides from the recorded point just before the end, not from the last one drawn:
        // with stride 4 and end 10 it moves between 9 and 10, although 8 was drawn before it. The
        // visited test keeps k - 1 inside the window, where its index has already been checked.
        if (k == endIndex && visited != 0 && follower != nullptr)
            position = engine::Vector3::Lerp(follower->GetPosition(points[static_cast<std::size_t>(k - 1)]),
                                             position, t);
        _scratchpad[static_cast<std::size_t>(written++)] = position;
    }
    // Passes just the part filled in this call, since the rest of the array may hold positions
    // from another pen.
    line->SetPositions(
        std::span<const engine::Vector3>(_scratchpad.data(), static_cast<std::size_t>(written)));
    if (backHemisphere)
        line->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up));
}

void MandalaPen::SetStatus(Status status) {
    // Keeps a repeated status from restarting the particle effects. A new pen is already Waiting,
    // so setting Waiting first does nothing.
    if (status == _status) return;
    _status = status;
    using Hide = MandalaPenLayout::HideTiming;
    engine::LineRenderer* line = lineRenderer.Get();
    switch (status) {
        case Status::Waiting:
            ShowStar();
            // Brings back a line that a completion status disabled; without this UpdatePoints
            // would keep returning early.
            if (line != nullptr) line->SetEnabled(true);
            break;
        case Status::Drawing:
            if (engine::ParticleSystem* pulse = touchBeginPulseParticle.Get()) pulse->Play();
            break;
        case Status::CompleteDrawing:
            if (layout.hideStar == Hide::OnComplete) HideStar();
            if (layout.hideLine == Hide::OnComplete && line != nullptr) line->SetEnabled(false);
            if (engine::ParticleSystem* complete = mandalaCompleteParticle.Get()) complete->Play();
            if (engine::Transform* star = starObject.Get())
                star->SetLocalScale(
                    {layout.starCompleteScale, layout.starCompleteScale, layout.starCompleteScale});
            break;
        case Status::MandalaComplete:
            if (layout.hideStar == Hide::OnCompleteRelease) {
                HideStar();
                if (engine::ParticleSystem* complete = mandalaCompleteParticle.Get()) complete->Play();
            } else if (layout.hideStar == Hide::OnComplete) {
                // Repeats the hiding done in CompleteDrawing, so the star also goes when that
                // status was skipped.
                HideStar();
            }
            if (layout.hideLine == Hide::OnCompleteRelease && line != nullptr) line->SetEnabled(false);
            break;
    }
}

void MandalaPen::ShowStar() {
    if (engine::ParticleSystem* star = starParticleSystem.Get()) star->Play();
}

void MandalaPen::HideStar() {
    if (engine::ParticleSystem* star = starParticleSystem.Get()) star->Stop();
}

void MandalaPen::StartPulse() {
    if (engine::ParticleSystem* pulse = touchAttractPulse.Get();
        pulse != nullptr && layout.showTouchAttractPulse)
        pulse->Play();
}

void MandalaPen::StopPulse() {
    // Also clears particles already emitted, so the pulse vanishes at once instead of fading out.
    if (engine::ParticleSystem* pulse = touchAttractPulse.Get())
        pulse->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void MandalaPen::SetTrailWidth(float newWidth) {
    if (engine::LineRenderer* line = lineRenderer.Get()) line->widthMultiplier = newWidth;
}

void MandalaPen::RegisterType(engine::TypeBuilder<MandalaPen>& builder) {
    builder.Field("mandalaFollower", &MandalaPen::mandalaFollower)
        .Field("lineRenderer", &MandalaPen::lineRenderer)
        .Field("touchAttractPulse", &MandalaPen::touchAttractPulse)
        .Field("starParticleSystem", &MandalaPen::starParticleSystem)
        .Field("touchBeginPulseParticle", &MandalaPen::touchBeginPulseParticle)
        .Field("mandalaCompleteParticle", &MandalaPen::mandalaCompleteParticle)
        .Field("starObject", &MandalaPen::starObject)
        .Field("layout", &MandalaPen::layout);
}

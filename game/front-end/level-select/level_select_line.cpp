/*
 * Draws a polyline through a list of transforms up to a fraction of its length, and animates that
 * fraction along a chain of lines. Start and LateUpdate both go through UpdateLine, which gathers
 * the points anew, cuts the line at the target length, hides it when it faces away and moves the
 * tip effect. AnimateToProgress only changes progress, so its result becomes visible at the next
 * UpdateLine. The gathered positions sit in one shared buffer that GetTotalLength refills, so it
 * has to run before that buffer is read.
 */
#include "game/front-end/level-select/level_select_line.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/flow/boot/game_start.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"

void LevelSelectLine::Start() {
    UpdateLine();
}

// Redrawing each frame picks up moved points and a changed progress without any notification.
void LevelSelectLine::LateUpdate() {
    UpdateLine();
}

void LevelSelectLine::GatherPoints() {
    _worldPoints.clear();
    // Empty or dead references are skipped, so the line joins the neighbours on either side
    // directly.
    for (const auto& ref : points)
        if (const engine::Transform* point = ref.Get()) _worldPoints.push_back(point->position());
}

float LevelSelectLine::GetTotalLength() {
    GatherPoints();
    float length = 0.0f;
    for (std::size_t i = 1; i < _worldPoints.size(); ++i)
        length += engine::Vector3::Distance(_worldPoints[i - 1], _worldPoints[i]);
    return length;
}

engine::Vector3 LevelSelectLine::GetPositionForProgressLS() {
    // This call also refills _worldPoints, which the rest of the method reads.
    const float target = GetTotalLength() * progress;
    if (_worldPoints.empty()) return transform()->position();
    float start = 0.0f;
    for (std::size_t i = 1; i < _worldPoints.size(); ++i) {
        const float segment = engine::Vector3::Distance(_worldPoints[i - 1], _worldPoints[i]);
        // The strict comparison keeps the division valid for progress of 0 or more: start never
        // exceeds target here, so a segment of zero length cannot pass the test.
        if (start + segment > target)
            return engine::Vector3::LerpUnclamped(_worldPoints[i - 1], _worldPoints[i],
                                                  (target - start) / segment);
        start += segment;
    }
    return _worldPoints.back();
}

void LevelSelectLine::UpdateLine() {
    // One walk of the points gives the drawn positions and the tip (the cut point, else the last
    // point), as GetPositionForProgressLS would.
    const engine::Transform* own = transform();
    // Must come before count is taken, because GetTotalLength refills _worldPoints. With segments
    // of 3 and 4 and progress 0.5, target is 3.5: the first segment fits, and the second is cut at
    // (3.5 - 3) / 4 = 0.125 of its length.
    const float target = GetTotalLength() * progress;
    engine::LineRenderer* line = lineRenderer.Get();
    const int count = static_cast<int>(_worldPoints.size());
    if (line != nullptr) {
        line->SetPositionCount(count);
        if (count > 0) line->SetPosition(0, own->InverseTransformPoint(_worldPoints[0]));
    }
    bool cut = false;
    // Holds when no segment is cut, as at progress 1; without points the tip falls back to this
    // object's position.
    engine::Vector3 tip = count > 0 ? _worldPoints.back() : own->position();
    float accumulated = 0.0f;
    for (int i = 1; i < count; ++i) {
        const engine::Vector3& from = _worldPoints[static_cast<std::size_t>(i - 1)];
        const engine::Vector3& to = _worldPoints[static_cast<std::size_t>(i)];
        if (!cut) {
            const float segment = engine::Vector3::Distance(from, to);
            if (accumulated + segment > target) {
                cut = true;
                tip = engine::Vector3::LerpUnclamped(from, to, (target - accumulated) / segment);
            }
            accumulated += segment;
        }
        // After the cut the remaining positions all collapse onto the tip, so the position count
        // can stay equal to the number of points.
        if (line != nullptr) line->SetPosition(i, own->InverseTransformPoint(cut ? tip : to));
    }
    if (line != nullptr && hideWhenBackface && engine::Application::IsPlaying()) {
        const engine::Camera* camera =
            CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : nullptr;
        if (camera == nullptr) camera = engine::Camera::main();  // the service's own fallback
        if (camera != nullptr) {
            // The line shows while its forward axis points the same way as the camera's; exactly
            // edge-on, with a dot product of 0, it is hidden.
            const bool facing = engine::Vector3::Dot(own->forward(), camera->transform()->forward()) > 0.0f;
            // On the line's own object the renderer is switched instead: deactivating the object would
            // stop this very step, and the line would never come back.
            if (line->gameObject() == gameObject())
                line->SetEnabled(facing);
            else
                line->gameObject()->SetActive(facing);
        }
    }
    // The position is local to this line, so the effect has to be its direct child to land on the
    // tip.
    if (engine::ParticleSystem* effect = tipSystem.Get())
        effect->transform()->SetLocalPosition(own->InverseTransformPoint(tip));
}

bool LevelSelectLine::ChainLoops() const {
    // Floyd's walk: a chain that loops would fill its lines for ever (at once under the replay flag).
    const LevelSelectLine* slow = this;
    // Fast takes two links for each one of slow, so it reaches the end of an open chain first and
    // slow never meets null. For A, B, C with C leading back to B, both stand on C after two
    // rounds; the loop need not include the starting line.
    const LevelSelectLine* fast = this;
    for (;;) {
        fast = fast->nextLine.Get();
        if (fast == nullptr) return false;
        fast = fast->nextLine.Get();
        if (fast == nullptr) return false;
        slow = slow->nextLine.Get();
        if (slow == fast) return true;
    }
}

engine::Routine LevelSelectLine::AnimateToProgress(float targetProgress, float duration) {
    // The line can be destroyed while the routine is suspended, so this reference is tested after
    // each resume before any member is touched.
    const engine::Ref<LevelSelectLine> self(this);
    const float target = engine::Mathf::Clamp(targetProgress, 0.0f, 1.0f);
    if (GameStart::FASTFORWARD || !(duration > 0.0f)) {
        // No duration: the rate would divide by zero; the line jumps to the target instead.
        progress = target;
    } else {
        // Fixed once at the start: going from 0.25 to 1 in 3 seconds gives 0.25 per second. A
        // lower target gives a negative rate and empties the line.
        const float rate = (target - progress) / duration;
        while (self && progress != target) {
            progress += rate * engine::Time::deltaTime();
            // Frame steps rarely hit the target exactly, so an overshoot in either direction is
            // snapped to it; otherwise the loop would run on past it.
            if ((rate > 0.0f && progress >= target) || (rate < 0.0f && progress <= target)) {
                progress = target;
                break;
            }
            co_yield nullptr;
        }
    }
    if (!self) co_return;
    LevelSelectLine* next = nextLine.Get();
    if (next == nullptr) co_return;
    // Checked after this line is filled but before the next one starts.
    if (ChainLoops()) {
        D::Error("LevelSelect", "The chain of lines after", gameObject()->name,
                 "comes back on itself: it is filled only up to here. Break the loop of nextLine fields.",
                 gameObject());
        co_return;
    }
    // Each line gets the full duration, so three lines at 2 seconds take about 6 seconds in total.
    co_yield next->AnimateToProgress(targetProgress, duration);
}

void LevelSelectLine::RegisterType(engine::TypeBuilder<LevelSelectLine>& builder) {
    builder.Field("points", &LevelSelectLine::points)
        .Field("lineRenderer", &LevelSelectLine::lineRenderer)
        .Field("hideWhenBackface", &LevelSelectLine::hideWhenBackface)
        .Field("progress", &LevelSelectLine::progress)
        .Field("nextLine", &LevelSelectLine::nextLine)
        .Field("tipSystem", &LevelSelectLine::tipSystem)
        .Method("GetTotalLength", &LevelSelectLine::GetTotalLength)
        .Method("UpdateLine", &LevelSelectLine::UpdateLine)
        .Method("AnimateToProgress", &LevelSelectLine::AnimateToProgress, {"targetProgress", "duration"});
}

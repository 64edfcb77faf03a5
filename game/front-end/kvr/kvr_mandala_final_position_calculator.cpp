/*
 * Recomputes a resting point from two screen rectangles and the camera on each update and puts
 * this object there. Move runs beside that as a routine: it reads this object's position, not the
 * rectangles, so it depends on Update to keep the target current. If the camera or a rectangle is
 * missing, the object holds its place and Move eases towards that place instead.
 */
#include "game/front-end/kvr/kvr_mandala_final_position_calculator.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "KVRMandala";

}  // namespace

engine::Vector3 KVRMandalaFinalPositionCalculator::GetScreenPoint(
    const std::array<engine::Vector3, 4>& corners, float xNorm, float yNorm) {
    // For corners (0,0), (0,2), (4,2), (4,0) and fractions 0.5 and 0.5 this gives (0,0) + (2,0) +
    // (0,1) = (2,1). The fractions are not clamped, so values outside 0..1 give points beyond the
    // rectangle.
    return corners[0] + (corners[3] - corners[0]) * xNorm + (corners[2] - corners[3]) * yNorm;
}

engine::Vector3 KVRMandalaFinalPositionCalculator::GetTargetPoint() const {
    const engine::Ref<CameraService> cameras =
        CameraService::IsValid() ? CameraService::Instance() : engine::Ref<CameraService>();
    const engine::Camera* camera = cameras ? cameras->GetCurrentCamera() : nullptr;
    const engine::RectTransform* topBorder = _topBorder.Get();
    const engine::RectTransform* text = _text.Get();
    if (camera == nullptr || topBorder == nullptr || text == nullptr) {
        // Every frame asks: say it once.
        if (!_reportedMissing)
            D::Error(kCategory,
                     std::string("The mandala's resting point is not computed: there is no ") +
                         (camera == nullptr ? "game camera." : "top border or text rectangle."),
                     gameObject());
        // Never cleared, so references that return and go missing again cause no second error
        // line.
        _reportedMissing = true;
        // Handing back the current position makes the write in Update change nothing.
        return transform()->position();
    }
    std::array<engine::Vector3, 4> corners;
    topBorder->GetWorldCorners(corners);
    const engine::Vector3 a = GetScreenPoint(corners, _topBorderOffset.x, _topBorderOffset.y);
    text->GetWorldCorners(corners);
    const engine::Vector3 b = GetScreenPoint(corners, _textOffset.x, _textOffset.y);
    // The midpoint of the two points: (100,800) and (100,200) give (100,500). The corners go to
    // the camera as screen coordinates without any conversion.
    const engine::Vector3 screenPoint = b + (a - b) * 0.5f;
    const engine::Vector3 forward = camera->transform()->forward().normalized();
    return camera->ScreenToWorldPoint(screenPoint) + forward * _distanceFromCamera;
}

void KVRMandalaFinalPositionCalculator::Update() {
    transform()->SetPosition(GetTargetPoint());
}

engine::Routine KVRMandalaFinalPositionCalculator::Move(float time) {
    engine::Transform* mandala = _mandalaObject.Get();
    if (mandala == nullptr) {
        D::Error(kCategory, "Move without a mandala object: nothing moves.", gameObject());
        co_return;
    }
    // The routine may run on the sequencer: it must not outlive this component or the mandala.
    const engine::Ref<KVRMandalaFinalPositionCalculator> self(this);
    const engine::Ref<engine::Transform> target(mandala);
    const engine::Vector3 start = mandala->position();
    float fraction = 0.0f;
    // A time of 0 or less would never advance: it places the mandala at once.
    while (time > 0.0f && fraction < 1.0f) {
        // Both references are looked up again on each pass, because either object may have been
        // destroyed while the routine was suspended.
        const KVRMandalaFinalPositionCalculator* live = self.Get();
        engine::Transform* moving = target.Get();
        if (live == nullptr || moving == nullptr) co_return;
        const float share = engine::Mathf::Clamp01(live->_moveCurve.Evaluate(fraction));
        // The start stays fixed while the end is read live. At share 0.25 from 0 towards 10 the
        // mandala stands at 2.5; if the target has moved to 20, the same share gives 5.
        moving->SetPosition(engine::Vector3::Lerp(start, live->transform()->position(), share));
        co_yield nullptr;
        // A frame of 0.1 seconds in a 2 second move adds 0.05. The last step may pass 1, which
        // ends the loop before the curve is read there.
        fraction += engine::Time::deltaTime() / time;
    }
    const KVRMandalaFinalPositionCalculator* live = self.Get();
    engine::Transform* moving = target.Get();
    // Needed because the loop's last curve reading is taken below fraction 1, and the curve itself
    // need not end at 1.
    if (live != nullptr && moving != nullptr) moving->SetPosition(live->transform()->position());
}

void KVRMandalaFinalPositionCalculator::RegisterType(
    engine::TypeBuilder<KVRMandalaFinalPositionCalculator>& builder) {
    using C = KVRMandalaFinalPositionCalculator;
    builder.Field("_mandalaObject", &C::_mandalaObject)
        .Field("_topBorder", &C::_topBorder)
        .Field("_text", &C::_text)
        .Field("_topBorderOffset", &C::_topBorderOffset)
        .Field("_textOffset", &C::_textOffset)
        .Field("_distanceFromCamera", &C::_distanceFromCamera)
        .Field("_moveCurve", &C::_moveCurve)
        .Method("Move", &C::Move, {"time"});
}

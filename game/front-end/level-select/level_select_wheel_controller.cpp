/*
 * Lays the faces out around a drum and, frame by frame, swaps which of them hang on it. Start()
 * sets the notch separation from the face height and the cameras; a layout then orders the face
 * lists, poses each face, shows a window around the front and sets the gear ratio. LateUpdate()
 * compares the drum's angle with the stored one and lets UpdateFaceVisibility() move single faces
 * between drum and hidden container. Scroll positions are notches times faceIndex, so they depend
 * on both Start() and the last layout.
 */
#include "game/front-end/level-select/level_select_wheel_controller.h"

#include <cmath>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_wheel_face.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// Degrees to radians, halved: the radius is half a side over the tangent of half a step.
constexpr float kHalfDegreesToRadians = 0.008726646f;
/// Each further lap of faces stands this far along the drum's axis.
constexpr float kLapOffset = 20.0f;
/// Hidden faces stand apart in the hidden container: x = base + spacing * slot.
constexpr float kHiddenBaseX = 100.0f;
constexpr float kHiddenSpacingX = 10.0f;
/// The in-a-line layout's spacing between faces.
constexpr float kLineSpacing = 16.0f;
/// The scroll's upper limit beyond the last unlocked face, world units.
constexpr float kMaxRotationMargin = 2.0f;

/// Nearest integer, halves to even, whatever the floating-point environment's rounding mode.
float RoundHalfToEven(float value) {
    // 2.5 gives 2 and 3.5 gives 4; -2.5 floors to -3, which is odd, and so goes up to -2.
    const float lower = std::floor(value);
    const float fraction = value - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

/// The camera the camera service sized; the main camera while it has none.
const engine::Camera* CurrentCamera() {
    const engine::Camera* camera =
        CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : nullptr;
    return camera != nullptr ? camera : engine::Camera::main();
}

}  // namespace

// Null without a gear: Start() and ArrangeFaces() then take the angle as 0, and LateUpdate() skips
// the frame.
Mover* LevelSelectWheelController::Drum() const {
    const GearDriver* gear = rotatorGearDriver.Get();
    if (gear == nullptr) return nullptr;
    if (Mover* output = gear->moverOutput.Get()) return output;
    return gear->gameObject()->GetComponent<Mover>();
}

// Five sides give 72 degrees. The count has to be above 0, as ArrangeFaces() also divides by it as
// an integer.
float LevelSelectWheelController::Step() const {
    return 360.0f / static_cast<float>(numFacesOnWheel);
}

// Half a side lies opposite half a step at the axis: 5 sides of 11 units give 5.5 / tan(36
// degrees), about 7.57.
float LevelSelectWheelController::CalculateRadius() const {
    return faceHeight * 0.5f / std::tan(Step() * kHalfDegreesToRadians);
}

void LevelSelectWheelController::Start() {
    Mover* scroll = scrollMover.Get();
    if (scroll == nullptr) {
        D::Error("LevelSelect", "The wheel has no scroll mover: it cannot turn.");
    } else {
        float ratio = 1.0f;
        const engine::Camera* reference = actualSceneCamera.Get();
        const engine::Camera* current = CurrentCamera();
        if (reference == nullptr || current == nullptr || reference->orthographicSize <= 0.0f) {
            D::Error("LevelSelect",
                     "The wheel needs the scene's current camera and a reference camera with a size: one "
                     "notch is one face height.");
        } else {
            ratio = current->orthographicSize / reference->orthographicSize;
        }
        // With a current size of 12 over a reference of 10, a face of 11 units gives a notch of
        // 13.2. After a camera error the ratio stays 1 and the notch is the plain face height.
        scroll->limits.notchSeparation = faceHeight * ratio;
    }
    for (const FaceList* list :
         {&beforeSplitFaces, &leftSplitFaces, &rightSplitFaces, &afterSplitFaces, &endBlankFaces})
        for (const auto& ref : *list)
            if (LevelSelectWheelFace* face = ref.Get()) face->Init(*this);
    const Mover* drum = Drum();
    // Taken now so that the first LateUpdate() sees only the turning done since. Starting from 0
    // on a drum already at 144 degrees would walk two boundaries nobody crossed.
    _lastRotatorAngle = drum != nullptr ? drum->motionInfo.CurrentAngle : 0.0f;
}

void LevelSelectWheelController::LateUpdate() {
    const Mover* drum = Drum();
    if (drum == nullptr) return;
    const float angle = drum->motionInfo.CurrentAngle;
    UpdateFaceVisibility(angle, _lastRotatorAngle);
    _lastRotatorAngle = angle;
}

// With a notch of 11, face index 3 lies at 33 and index -2 at -22.
float LevelSelectWheelController::GetFaceScroll(const LevelSelectWheelFace& face) const {
    const Mover* scroll = scrollMover.Get();
    if (scroll == nullptr) return 0.0f;
    return scroll->limits.notchSeparation * static_cast<float>(face.faceIndex);
}

// Positive once the wheel is scrolled past the face: a displacement of 16.5 with a notch of 11
// gives 0.5 for face index 1. Without a scroll mover the displacement counts as 0. The division
// needs a notch separation other than 0.
float LevelSelectWheelController::GetFaceCenterednessParam(const LevelSelectWheelFace& face) const {
    const Mover* scroll = scrollMover.Get();
    if (scroll == nullptr) return static_cast<float>(-face.faceIndex);
    return scroll->motionInfo.CurrentDisplacement / scroll->limits.notchSeparation -
           static_cast<float>(face.faceIndex);
}

bool LevelSelectWheelController::IsFaceVisible(const LevelSelectWheelFace& face) const {
    return face.isVisible;
}

void LevelSelectWheelController::SetRotation(const LevelSelectWheelFace& face) {
    Mover* scroll = scrollMover.Get();
    if (scroll == nullptr) return;
    scroll->translator.SetDisplacement(GetFaceScroll(face));
}

// The limit is stored as a number, so it has to be set again once a layout gives the face another
// index. Face index 3 with a notch of 11 allows 35.
void LevelSelectWheelController::SetMaxRotation(const LevelSelectWheelFace& face) {
    Mover* scroll = scrollMover.Get();
    if (scroll == nullptr) return;
    scroll->limits.maxDisplacement = GetFaceScroll(face) + kMaxRotationMargin;
}

// The reference is taken by value because a coroutine keeps its parameters in its own frame, while
// a reference to the caller's variable could dangle after the yield. The goal is worked out once,
// before the easing starts, so a layout change on the way does not redirect it.
engine::Routine LevelSelectWheelController::ScrollToButton(engine::Ref<LevelSelectWheelFace> face,
                                                           float scrollTime) {
    Mover* scroll = scrollMover.Get();
    EaseDriver* ease = scroll != nullptr ? scroll->gameObject()->GetComponent<EaseDriver>() : nullptr;
    const LevelSelectWheelFace* target = face.Get();
    if (ease == nullptr || target == nullptr) {
        D::Error("LevelSelect",
                 "The wheel cannot scroll: it needs a face and an ease driver on the scroll "
                 "mover's object.");
        co_return;
    }
    co_yield ease->MoveToValue(GetFaceScroll(*target), scrollTime);
}

// A plain function, not a coroutine: the null check runs at the call itself, and a missing button
// yields an empty routine.
engine::Routine LevelSelectWheelController::ScrollToButton(LevelSelectMandalaButton* button,
                                                           float scrollTime) {
    if (button == nullptr) {
        D::Error("LevelSelect", "The wheel cannot scroll to no button.");
        return {};
    }
    return ScrollToButton(button->face, scrollTime);
}

// Makes the given order current: poses every face for its slot, renumbers it, shows the window
// around the drum's present angle and refits the gear to the notch. Null entries keep their slot
// and leave a gap.
void LevelSelectWheelController::ArrangeFaces(const FaceList& faces) {
    orderedFaces = faces;
    const int n = numFacesOnWheel;
    const float step = Step();
    const Mover* drum = Drum();
    const float angle = drum != nullptr ? drum->motionInfo.CurrentAngle : 0.0f;
    // The face step nearest the drum's angle: 130 degrees over 72 is 1.81, so 2. With two faces
    // before the first level, base is then 4 and the window for five sides runs from slot 2 to
    // slot 6.
    const int q = static_cast<int>(RoundHalfToEven(angle / step));
    const int base = _numFacesBeforePrelude + q;
    const int first = base - n / 2;
    const int last = base + n / 2 - n % 2 + 1;
    const float radius = CalculateRadius();
    const bool playing = engine::Application::IsPlaying();
    for (int s = 0; s < static_cast<int>(orderedFaces.size()); ++s) {
        LevelSelectWheelFace* face = orderedFaces[static_cast<std::size_t>(s)].Get();
        if (face == nullptr) continue;
        // Has to come before the pose is written, since it sets local x to 0 and would wipe out
        // the lap offset.
        face->TakeInitialPose();
        // Slot 2 gets angle 0 and stands at the front, slot 3 is turned one step about the left
        // axis. Slot 7 of a five-sided drum has slot 2's place a full turn later and is moved 20
        // units along the axis.
        const engine::Quaternion rotation = engine::Quaternion::AngleAxis(
            step * static_cast<float>(s - _numFacesBeforePrelude), engine::Vector3::left);
        const engine::Vector3 position = rotation * (engine::Vector3::forward * -radius) +
                                         engine::Vector3::right * (kLapOffset * static_cast<float>(s / n));
        face->transform()->SetLocalPositionAndRotation(position, rotation);
        face->faceIndex = s - _numFacesBeforePrelude;
        // In play the call replaces the x set above by 0 or by the hidden position. Outside play
        // no face changes its parent, and the laps stay side by side.
        if (playing) SetFaceVisibility(s, s >= first && s <= last);
    }
    GearDriver* gear = rotatorGearDriver.Get();
    const Mover* scroll = scrollMover.Get();
    if (gear == nullptr || scroll == nullptr) return;
    const float notchesPerTurn = scroll->limits.notchSeparation * static_cast<float>(n);
    if (notchesPerTurn == 0.0f) {
        D::Error("LevelSelect", "The wheel's notch separation is 0: the gear is left as it was.");
        return;
    }
    // Turns per unit of scroll: a notch of 11 and five faces give 1/55, so one notch makes a fifth
    // of a turn, 72 degrees.
    gear->gearedMultiplier = 1.0f / notchesPerTurn;
}

void LevelSelectWheelController::SetFaceVisibility(int faceSlotIdx, bool visible) {
    // UpdateFaceVisibility() counts past both ends of the list, so a slot outside it is an
    // ordinary case and is ignored.
    if (faceSlotIdx < 0 || faceSlotIdx >= static_cast<int>(orderedFaces.size())) return;
    LevelSelectWheelFace* face = orderedFaces[static_cast<std::size_t>(faceSlotIdx)].Get();
    if (face == nullptr) return;
    // The parent must be recorded before the first reparenting, or a hidden face would take the
    // hidden container for its home.
    face->TakeInitialPose();
    engine::Transform* own = face->transform();
    own->SetParent(visible ? face->initialParent.Get() : hiddenFacesContainer.Get(), false);
    engine::Vector3 position = own->localPosition();
    // Only x changes, so the face keeps its place on the ring for its return. Slot 3 waits at 130.
    position.x = visible ? 0.0f : kHiddenBaseX + kHiddenSpacingX * static_cast<float>(faceSlotIdx);
    own->SetLocalPosition(position);
    face->isVisible = visible;
}

// Slots n apart share one place on the drum, so when one comes on at a boundary the other must
// leave. With five sides, a jump from 0 to 200 degrees crosses the boundaries at 54, 126 and 198:
// slots 4, 5 and 6 are shown, slots -1, 0 and 1 hidden, which leaves 2 to 6.
void LevelSelectWheelController::UpdateFaceVisibility(float currAngle, float lastAngle) {
    const float d = currAngle - lastAngle;
    if (d == 0.0f || !std::isfinite(d)) return;
    const int n = numFacesOnWheel;
    const float step = Step();
    const int dir = d >= 0.0f ? 1 : -1;
    // Shifting both angles puts the boundaries on whole multiples of the step. The shift takes the
    // sign of the motion, so turning back swaps at other angles than turning forward: going up at
    // 54 and 126, going down at 18 and -54.
    const float shift = static_cast<float>(dir) * (90.0f - step / 2.0f);
    const int lead = dir * (n / 4 + n % 4);
    const float c = currAngle - shift;
    float l = lastAngle - shift;
    for (;;) {
        const float k = dir > 0 ? std::ceil(l / step) : std::floor(l / step);
        // A start exactly on a boundary was handled when the last walk reached it, because the
        // crossing test includes equality. Going on to the next one keeps that swap from being
        // repeated.
        const float j = k * step == l ? k + static_cast<float>(dir) : k;
        const float b = j * step;
        const bool crossed = dir > 0 ? c >= b : c <= b;
        // A boundary that does not move past l (angles beyond a float's step resolution) ends the walk.
        const bool advances = dir > 0 ? b > l : b < l;
        if (!crossed || !advances) break;
        const int slot = static_cast<int>(j) + lead + _numFacesBeforePrelude;
        SetFaceVisibility(slot, true);
        // The partner a full turn behind the motion: slot - n going forward, slot + n going back.
        SetFaceVisibility(slot - dir * n, false);
        l = b;
    }
}

// Right and left faces alternate, the right one first: right R1, R2 and left L1 give R1, L1, R2.
// The loop runs over the right list, which therefore sets how many pairs there are.
LevelSelectWheelController::FaceList LevelSelectWheelController::AfterSplitOrder() const {
    FaceList list = beforeSplitFaces;
    for (std::size_t i = 0; i < rightSplitFaces.size(); ++i) {
        list.push_back(rightSplitFaces[i]);
        if (i < leftSplitFaces.size()) list.push_back(leftSplitFaces[i]);
    }
    list.insert(list.end(), afterSplitFaces.begin(), afterSplitFaces.end());
    list.insert(list.end(), endBlankFaces.begin(), endBlankFaces.end());
    return list;
}

// Here the left faces come after the after-split ones, just ahead of the blanks, instead of being
// paired with the right ones.
void LevelSelectWheelController::LayOutRotatorBeforeSplit() {
    FaceList list = beforeSplitFaces;
    for (const FaceList* part : {&rightSplitFaces, &afterSplitFaces, &leftSplitFaces, &endBlankFaces})
        list.insert(list.end(), part->begin(), part->end());
    ArrangeFaces(list);
}

void LevelSelectWheelController::LayOutRotatorAfterSplit() {
    ArrangeFaces(AfterSplitOrder());
}

// Faces line up at the depth of the drum's front, 16 units apart. Slots, face indices and parents
// stay those of the last ArrangeFaces() call.
void LevelSelectWheelController::LayOutRotatorInALine() {
    const FaceList list = AfterSplitOrder();
    const float radius = CalculateRadius();
    for (std::size_t i = 0; i < list.size(); ++i) {
        LevelSelectWheelFace* face = list[i].Get();
        if (face == nullptr) continue;
        face->transform()->SetLocalPositionAndRotation(
            engine::Vector3::right * (kLineSpacing * static_cast<float>(i)) -
                engine::Vector3::forward * radius,
            engine::Quaternion::identity);
    }
}

// ScrollToButton is overloaded, so its bare address would be ambiguous; the cast picks the version
// that takes a button. The two private fields are not registered.
void LevelSelectWheelController::RegisterType(engine::TypeBuilder<LevelSelectWheelController>& builder) {
    builder.Field("scrollMover", &LevelSelectWheelController::scrollMover)
        .Field("rotatorGearDriver", &LevelSelectWheelController::rotatorGearDriver)
        .Field("hiddenFacesContainer", &LevelSelectWheelController::hiddenFacesContainer)
        .Field("actualSceneCamera", &LevelSelectWheelController::actualSceneCamera)
        .Field("beforeSplitFaces", &LevelSelectWheelController::beforeSplitFaces)
        .Field("leftSplitFaces", &LevelSelectWheelController::leftSplitFaces)
        .Field("rightSplitFaces", &LevelSelectWheelController::rightSplitFaces)
        .Field("afterSplitFaces", &LevelSelectWheelController::afterSplitFaces)
        .Field("endBlankFaces", &LevelSelectWheelController::endBlankFaces)
        .Field("numFacesOnWheel", &LevelSelectWheelController::numFacesOnWheel)
        .Field("faceHeight", &LevelSelectWheelController::faceHeight)
        .Field("layoutButton1", &LevelSelectWheelController::layoutButton1)
        .Field("layoutButton2", &LevelSelectWheelController::layoutButton2)
        .Field("layoutButton3", &LevelSelectWheelController::layoutButton3)
        .Field("orderedFaces", &LevelSelectWheelController::orderedFaces)
        .Method("LayOutRotatorBeforeSplit", &LevelSelectWheelController::LayOutRotatorBeforeSplit)
        .Method("LayOutRotatorAfterSplit", &LevelSelectWheelController::LayOutRotatorAfterSplit)
        .Method("LayOutRotatorInALine", &LevelSelectWheelController::LayOutRotatorInALine)
        .Method(
            "ScrollToButton",
            static_cast<engine::Routine (LevelSelectWheelController::*)(LevelSelectMandalaButton*, float)>(
                &LevelSelectWheelController::ScrollToButton),
            {"button", "scrollTime"});
}

/*
 * Runs scripted slides and turns of a mover as a small state machine: Rest, Lerping and Reversing.
 * Each routine works out a start and an end, hands them to MoveTo through Request, and then yields
 * until the move is over. Update advances the current state through Step, which places the mover
 * by way of SetEase or SetDisplacementAngle. There is one set of move state per driver, so a new
 * request replaces the ends and duration of the old one, and _movementId tells the waiting
 * routines whose move is running.
 */
#include "game/mechanisms/drivers/ease_driver.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void EaseDriver::Start() {
    if (!mover) mover = gameObject()->GetComponent<Mover>();
    if (!mover) D::Error("EaseDriver", "No Mover on the driver's object; requests move nothing", this);
}

void EaseDriver::Update() {
    Step();
}

bool EaseDriver::HasMover(const char* routine) const {
    if (mover) return true;
    D::Error("EaseDriver", routine, "has no Mover to move; the request is ignored", this);
    return false;
}

// The ends must be stored before MoveTo, because MoveTo may call Step at once and place the mover
// from them.
void EaseDriver::Request(float start, float end, Direction dir, MotionType motionType, float duration) {
    _startingDisplacementRotation = start;
    _endingDisplacementRotation = end;
    MoveTo(dir, motionType, duration);
}

// The local reference lets the wait loop notice that the driver is gone before it reads any member
// after a yield. The other routines follow the same pattern.
engine::Routine EaseDriver::MoveToMax(float duration) {
    const engine::Ref<EaseDriver> self(this);
    if (!HasMover("MoveToMax")) co_return;
    Request(mover->motionInfo.CurrentDisplacement, mover->limits.maxDisplacement, Direction::ToMax,
            MotionType::Translate, duration);
    // Taken after the request, which has just raised the id. If the move already landed inside
    // Request, the state is Rest and the routine ends without yielding.
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

engine::Routine EaseDriver::MoveToMin(float duration) {
    const engine::Ref<EaseDriver> self(this);
    if (!HasMover("MoveToMin")) co_return;
    Request(mover->motionInfo.CurrentDisplacement, mover->limits.minDisplacement, Direction::ToMin,
            MotionType::Translate, duration);
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

engine::Routine EaseDriver::MoveToValue(float value, float duration) {
    const engine::Ref<EaseDriver> self(this);
    if (!HasMover("MoveToValue")) co_return;
    const float start = mover->motionInfo.CurrentDisplacement;
    // Only the target is clamped: with limits 0 to 3, a request for 5 from 1 ends at 3. A target
    // equal to the start counts as ToMin.
    const float end =
        engine::Mathf::Clamp(value, mover->limits.minDisplacement, mover->limits.maxDisplacement);
    Request(start, end, start < end ? Direction::ToMax : Direction::ToMin, MotionType::Translate, duration);
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

engine::Routine EaseDriver::TurnToMax(float duration) {
    const engine::Ref<EaseDriver> self(this);
    if (!HasMover("TurnToMax")) co_return;
    // The turn starts from the angle as it stands, without the whole-turn adjustment that
    // RequestTurnToValue makes.
    Request(mover->motionInfo.CurrentAngle, mover->limits.maxAngle, Direction::ToMax, MotionType::Rotate,
            duration);
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

engine::Routine EaseDriver::TurnToMin(float duration) {
    const engine::Ref<EaseDriver> self(this);
    if (!HasMover("TurnToMin")) co_return;
    Request(mover->motionInfo.CurrentAngle, mover->limits.minAngle, Direction::ToMin, MotionType::Rotate,
            duration);
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

// Whole turns already made are kept, so a turn from 725 to 10 unwinds 715 degrees.
// TurnToValueWrapped with wrapping on would start from 5 instead and go forward by 5.
engine::Routine EaseDriver::TurnToValue(float value, float duration) {
    const engine::Ref<EaseDriver> self(this);
    if (!RequestTurnToValue(value, duration, false)) co_return;
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

engine::Routine EaseDriver::TurnToValueWrapped(float value, float duration, bool wrapCurrentRotation) {
    const engine::Ref<EaseDriver> self(this);
    if (!RequestTurnToValue(value, duration, wrapCurrentRotation)) co_return;
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

bool EaseDriver::RequestTurnToValue(float value, float duration, bool wrapCurrentRotation) {
    if (!HasMover("TurnToValueWrapped")) return false;
    float start = mover->motionInfo.CurrentAngle;
    // A NaN or infinite angle would pass through the arithmetic below into the move's start and so
    // into the poses eased from it.
    if (!std::isfinite(start)) {
        D::Error("EaseDriver", "TurnToValueWrapped: the mover's angle is not finite; the request is ignored",
                 this);
        return false;
    }
    // Adds just enough whole turns to reach zero or more: -30 becomes 330, -400 becomes 320 and
    // -360 becomes 0. The pose stays the same.
    if (start < 0.0f) start += kFullTurn * std::ceil(-start / kFullTurn);
    // Reducing after the raise leaves the start in the range from 0 up to but not including 360,
    // since fmod keeps the sign of its input.
    if (wrapCurrentRotation) start = std::fmod(start, kFullTurn);
    // The target is not wrapped to the shorter way round: from 350 to 10 the mover turns back
    // through 340 degrees.
    float end = value;
    if (mover->limits.limitRotation)
        end = engine::Mathf::Clamp(end, mover->limits.minAngle, mover->limits.maxAngle);
    Request(start, end, start < end ? Direction::ToMax : Direction::ToMin, MotionType::Rotate, duration);
    return true;
}

engine::Routine EaseDriver::ZAVHackedRotation(float angle, float duration) {
    const engine::Ref<EaseDriver> self(this);
    if (!HasMover("ZAVHackedRotation")) co_return;
    // The remainder keeps its sign, so -30 stays -30. An infinite angle turns into NaN here, which
    // the next check catches.
    const float start = std::fmod(mover->motionInfo.CurrentAngle, kFullTurn);
    if (!std::isfinite(start) || !std::isfinite(angle)) {
        D::Error("EaseDriver", "ZAVHackedRotation: an angle is not finite; the request is ignored", this);
        co_return;
    }
    // Whole half turns, counted rather than stepped, bring the angle into (start - 180, start].
    float end = angle;
    // From start 30, angle 100 is 70 ahead, so one half turn is taken off and the end is -80.
    if (start < end) end -= kHalfTurn * std::ceil((end - start) / kHalfTurn);
    // From start 200, angle 10 is 190 behind, so one half turn is added and the end is 190, only
    // 10 degrees back.
    if (start - end >= kHalfTurn) end += kHalfTurn * (std::floor((start - end) / kHalfTurn));
    Request(start, end, Direction::ToMin, MotionType::Rotate, duration);
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

// The id is read when the routine is first stepped, not when it is created, so it waits for
// whichever move is running then. At rest it ends at once.
engine::Routine EaseDriver::WaitForComplete() {
    const engine::Ref<EaseDriver> self(this);
    const int id = _movementId;
    while (StillCurrent(self, id)) co_yield nullptr;
}

// The id alone would not do, since it stays the same after a move finishes. A repeated request in
// the same direction also raises it, which releases the earlier routine while the motion goes on.
bool EaseDriver::StillCurrent(const engine::Ref<EaseDriver>& self, int movementId) {
    return self && self->_state != State::Rest && self->_movementId == movementId;
}

void EaseDriver::MoveTo(Direction dir, MotionType motionType, float duration) {
    _motionType = motionType;
    ++_movementId;
    switch (_state) {
        case State::Rest:
            _dir = dir;
            _state = State::Lerping;
            _timeInLerp = 0.0f;
            SetForcedGlow(true);
            break;
        case State::Lerping:
            // A repeat in the running direction keeps the elapsed time and carries on with the new
            // ends and duration.
            if (dir == _dir) break;
            _timeInLerp = 0.0f;
            _timeInReverse = 0.0f;
            if (mover) {
                const bool rotate = motionType == MotionType::Rotate;
                // Momentum and pose are captured once, at the turn-round, because UpdateReverse
                // computes the whole coast from them. _dir keeps the old direction until Step
                // flips it.
                _reverseInitMomentum = rotate ? mover->motionInfo.GetRotationalMomentum()
                                              : mover->motionInfo.GetTranslationMomentum();
                _reverseInitDisplacementAngle =
                    rotate ? mover->motionInfo.CurrentAngle : mover->motionInfo.CurrentDisplacement;
            }
            _state = State::Reversing;
            break;
        // The coast keeps its clock and its captured momentum; the request changes only what
        // follows it.
        case State::Reversing:
            // _dir names the direction left behind until the reversal ends and flips it, so it must be
            // the opposite of the latest request; flipping it on a repeat would mislabel the motion.
            _dir = dir == Direction::ToMax ? Direction::ToMin : Direction::ToMax;
            break;
    }
    _lerpDuration = duration;
    // In the Lerping state, a full elapsed time makes this Step evaluate the end of the curve and
    // return to Rest before the calling routine first yields.
    if (GameStart::FASTFORWARD || engine::Mathf::Approximately(duration, 0.0f)) {
        _timeInLerp = duration;
        Step();
    }
}

void EaseDriver::FlipDirection() {
    _dir = _dir == Direction::ToMax ? Direction::ToMin : Direction::ToMax;
}

void EaseDriver::Step() {
    switch (_state) {
        case State::Reversing:
            UpdateReverse();
            // Testing for a duration of zero or less first avoids the division; such a coast ends
            // on its first step.
            if (reverseDuration <= 0.0f || _timeInReverse / reverseDuration >= 1.0f) {
                // The lerp starts from the beginning of its curve, on the next Step rather than
                // this one.
                _timeInLerp = 0.0f;
                FlipDirection();
                _state = State::Lerping;
            }
            break;
        case State::Lerping:
            UpdateLerp();
            // A zero duration has landed in UpdateLerp; the ratio would be NaN with no frame time.
            if (_lerpDuration <= 0.0f || _timeInLerp / _lerpDuration >= 1.0f) {
                _state = State::Rest;
                SetForcedGlow(false);
            }
            break;
        case State::Rest:
            break;
    }
}

void EaseDriver::UpdateLerp() {
    _timeInLerp += engine::Time::deltaTime();
    // A duration of zero or less counts as complete. The last frame usually overshoots: 2.05 s of
    // a 2 s move gives 1.025.
    const float fraction = _lerpDuration > 0.0f ? _timeInLerp / _lerpDuration : 1.0f;
    SetEase(animCurve.Evaluate(fraction));
}

// The offset t * momentum * (1 - t / T) leaves at the captured speed, peaks halfway and is back to
// zero at T. With momentum 4 and T 0.5 it reaches 0.5 at 0.25 s. A T of zero or less holds the
// captured pose.
void EaseDriver::UpdateReverse() {
    _timeInReverse += engine::Time::deltaTime();
    const float t = _timeInReverse;
    const float T = reverseDuration;
    const float fall = T > 0.0f ? 1.0f - t / T : 0.0f;
    SetDisplacementAngle(_reverseInitDisplacementAngle + t * _reverseInitMomentum * fall);
}

void EaseDriver::SetEase(float easeValue) {
    if (!mover) return;
    // The clamp keeps a curve that overshoots, or a late last frame, from carrying the mover past
    // either end. Between ends 2 and 6, an ease of 0.25 gives 3 and 1.2 gives 6.
    const float e = engine::Mathf::Clamp(easeValue, 0.0f, 1.0f);
    const float value =
        _startingDisplacementRotation + e * (_endingDisplacementRotation - _startingDisplacementRotation);
    if (_motionType == MotionType::Rotate)
        mover->rotator.SetRotationToAngle(value);
    else
        mover->translator.SetDisplacement(value);
}

// Takes an absolute pose, not a fraction. Clamping it makes a coast near a limit wait there: with
// a maximum of 3, a computed 3.4 is held at 3 until the curve comes back below it.
void EaseDriver::SetDisplacementAngle(float displacementAngle) {
    if (!mover) return;
    if (_motionType == MotionType::Rotate)
        mover->rotator.SetRotationToAngle(
            engine::Mathf::Clamp(displacementAngle, mover->limits.minAngle, mover->limits.maxAngle));
    else
        mover->translator.SetDisplacement(engine::Mathf::Clamp(
            displacementAngle, mover->limits.minDisplacement, mover->limits.maxDisplacement));
}

// The flag is checked both when a move from rest switches the glow on and when its end switches it
// off, so it should keep one value for the whole move.
void EaseDriver::SetForcedGlow(bool force) {
    if (_fakeInteraction && mover) mover->glow.SetForceGlow(force);
}

// fakeInteraction is overloaded as getter and setter, so the casts are needed to pick one; a bare
// member pointer would be ambiguous.
void EaseDriver::RegisterType(engine::TypeBuilder<EaseDriver>& builder) {
    using engine::FieldFlags;
    builder.Field("mover", &EaseDriver::mover)
        .Field("animCurve", &EaseDriver::animCurve)
        .Field("reverseDuration", &EaseDriver::reverseDuration)
        .Field("_timeInLerp", &EaseDriver::_timeInLerp, FieldFlags::Private)
        .Field("_lerpDuration", &EaseDriver::_lerpDuration, FieldFlags::Private)
        .Field("_timeInReverse", &EaseDriver::_timeInReverse, FieldFlags::Private)
        .Field("_reverseInitMomentum", &EaseDriver::_reverseInitMomentum, FieldFlags::Private)
        .Field("_reverseInitDisplacementAngle", &EaseDriver::_reverseInitDisplacementAngle,
               FieldFlags::Private)
        .Field("_dir", &EaseDriver::_dir, FieldFlags::Private)
        .Field("_state", &EaseDriver::_state, FieldFlags::Private)
        .Field("_motionType", &EaseDriver::_motionType, FieldFlags::Private)
        .Field("_startingDisplacementRotation", &EaseDriver::_startingDisplacementRotation,
               FieldFlags::Private)
        .Field("_endingDisplacementRotation", &EaseDriver::_endingDisplacementRotation, FieldFlags::Private)
        .Field("_movementId", &EaseDriver::_movementId, FieldFlags::Private)
        .Field("_fakeInteraction", &EaseDriver::_fakeInteraction, FieldFlags::Private)
        .Method("MoveToMax", &EaseDriver::MoveToMax, {"duration"})
        .Method("MoveToMin", &EaseDriver::MoveToMin, {"duration"})
        .Method("MoveToValue", &EaseDriver::MoveToValue, {"value", "duration"})
        .Method("TurnToMax", &EaseDriver::TurnToMax, {"duration"})
        .Method("TurnToMin", &EaseDriver::TurnToMin, {"duration"})
        .Method("TurnToValue", &EaseDriver::TurnToValue, {"value", "duration"})
        .Method("TurnToValueWrapped", &EaseDriver::TurnToValueWrapped,
                {"value", "duration", "wrapCurrentRotation"})
        .Method("ZAVHackedRotation", &EaseDriver::ZAVHackedRotation, {"angle", "duration"})
        .Method("WaitForComplete", &EaseDriver::WaitForComplete)
        .Method("FlipDirection", &EaseDriver::FlipDirection)
        .Method("ForceGlowInteraction", &EaseDriver::ForceGlowInteraction, {"enable"})
        .Method("SetEase", &EaseDriver::SetEase, {"easeValue"})
        .Method("SetDisplacementAngle", &EaseDriver::SetDisplacementAngle, {"displacementAngle"})
        .Property("fakeInteraction", static_cast<bool (EaseDriver::*)() const>(&EaseDriver::fakeInteraction))
        .Method("set_fakeInteraction", static_cast<void (EaseDriver::*)(bool)>(&EaseDriver::fakeInteraction),
                {"value"});
}

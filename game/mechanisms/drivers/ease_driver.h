#pragma once
// EaseDriver: moves a mover by script along an ease curve. A request in the other direction while a
// move runs first lets the mover coast on, slow and come back to where it was, then eases it to the new
// target. The driver places the mover without taking hold of it, so no snap follows a move.
//
// The routines are lazy: nothing moves until a routine is first stepped. Each ends when its move has
// finished or a newer request has taken over; under the replay flag or with duration 0 a move lands
// within that first step.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/enum_names.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class EaseDriver : public engine::Behaviour {
  public:
    enum class Direction : std::int32_t { ToMin = 0, ToMax = 1 };
    enum class State : std::int32_t { Rest = 0, Lerping = 1, Reversing = 2 };
    enum class MotionType : std::int32_t { Translate = 0, Rotate = 1 };

    static constexpr float kDefaultReverseDuration = 0.5f;
    static constexpr float kDefaultLerpDuration = 2.0f;
    static constexpr float kHalfTurn = 180.0f;
    static constexpr float kFullTurn = 360.0f;

    /// Unset: the Mover on the driver's own object.
    engine::Ref<Mover> mover;
    engine::AnimationCurve animCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    /// Seconds of the coast-and-return before a reversed move.
    float reverseDuration = kDefaultReverseDuration;

    void Start() override;
    void Update() override;

    engine::Routine MoveToMax(float duration);
    engine::Routine MoveToMin(float duration);
    engine::Routine MoveToValue(float value, float duration);
    engine::Routine TurnToMax(float duration);
    engine::Routine TurnToMin(float duration);
    engine::Routine TurnToValue(float value, float duration);
    /// The start is the current angle raised by whole turns until not negative, and with
    /// `wrapCurrentRotation` reduced below a full turn.
    engine::Routine TurnToValueWrapped(float value, float duration, bool wrapCurrentRotation);
    /// Turns backward by less than half a turn to the nearest pose matching `angle` up to a half turn.
    engine::Routine ZAVHackedRotation(float angle, float duration);
    /// Ends when the current move has finished or a newer request has taken over.
    engine::Routine WaitForComplete();

    /// The request, once the start and end values are stored.
    void MoveTo(Direction dir, MotionType motionType, float duration);
    void FlipDirection();
    void ForceGlowInteraction(bool enable) { _fakeInteraction = enable; }
    bool fakeInteraction() const { return _fakeInteraction; }
    void fakeInteraction(bool enable) { _fakeInteraction = enable; }
    void SetEase(float easeValue);
    void SetDisplacementAngle(float displacementAngle);

    State state() const { return _state; }
    Direction direction() const { return _dir; }
    int movementId() const { return _movementId; }

    static void RegisterType(engine::TypeBuilder<EaseDriver>& builder);

  private:
    /// The per-frame step; a request under the replay flag runs it once at once.
    void Step();
    void UpdateLerp();
    void UpdateReverse();
    void SetForcedGlow(bool force);
    /// Logs and answers false when there is no mover to move.
    bool HasMover(const char* routine) const;
    /// The move `movementId` is under way and no newer request has taken over; false once the driver
    /// is destroyed. Each routine waits on it inline, so a routine stepped by hand needs no nesting.
    static bool StillCurrent(const engine::Ref<EaseDriver>& self, int movementId);
    bool RequestTurnToValue(float value, float duration, bool wrapCurrentRotation);
    /// Stores the move's ends and makes the request.
    void Request(float start, float end, Direction dir, MotionType motionType, float duration);

    float _timeInLerp = 0.0f;
    float _lerpDuration = kDefaultLerpDuration;
    float _timeInReverse = 0.0f;
    float _reverseInitMomentum = 0.0f;
    float _reverseInitDisplacementAngle = 0.0f;
    Direction _dir = Direction::ToMax;
    State _state = State::Rest;
    MotionType _motionType = MotionType::Translate;
    float _startingDisplacementRotation = 0.0f;
    float _endingDisplacementRotation = 0.0f;
    int _movementId = 0;
    bool _fakeInteraction = false;
};

template <>
struct engine::EnumNames<EaseDriver::Direction> {
    static constexpr engine::EnumName values[] = {{"ToMin", 0}, {"ToMax", 1}};
};

template <>
struct engine::EnumNames<EaseDriver::State> {
    static constexpr engine::EnumName values[] = {{"Rest", 0}, {"Lerping", 1}, {"Reversing", 2}};
};

template <>
struct engine::EnumNames<EaseDriver::MotionType> {
    static constexpr engine::EnumName values[] = {{"Translate", 0}, {"Rotate", 1}};
};

#pragma once
// ShowHints: a fixed timed sequence on two hint pictures. After an initial wait the tap hint fades in
// and stays until the character moves, fades out, and after a pause the mover hint does the same until
// the mover has moved; then the object deactivates. A player who has already walked (and dragged)
// skips what they have done.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine
class BaseCharacterLocomotion;
class Mover;

namespace GameLogic {

class ShowHints : public engine::Behaviour {
  public:
    enum class State : std::int32_t {
        InitialWait = 0,
        ShowWalkHint = 1,
        HideWalkHint = 2,
        MiddleWait = 3,
        ShowMoverHint = 4,
        HideMoverHint = 5,
        Finish = 6,
    };

    engine::Ref<BaseCharacterLocomotion> character;
    engine::Ref<Mover> mover;
    float timeBeforeInitialHint = 5.0f;
    float timeBetweenHints = 3.0f;
    float fadeDuration = 1.0f;
    engine::Ref<engine::Renderer> tapHintRenderer;
    engine::Ref<engine::Renderer> moverHintRenderer;
    bool _characterHasMoved = false;
    bool _moverHasMoved = false;
    float _moverInitialDisplacementAngle = 0.0f;
    float _moverDisplacementAngleTolerance = 0.0f;
    float _timerStartTime = 0.0f;
    State _currentState = State::InitialWait;

    void Start() override;
    void Update() override;

    void SetState(State newState);
    /// The renderer's own material colour becomes (1, 1, 1, alpha).
    static void SetRendererAlpha(engine::Renderer* renderer, float alpha);

    static void RegisterType(engine::TypeBuilder<ShowHints>& builder);

  private:
    float MoverReading() const;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::ShowHints::State> {
    static constexpr engine::EnumName values[] = {
        {"InitialWait", 0},   {"ShowWalkHint", 1},  {"HideWalkHint", 2}, {"MiddleWait", 3},
        {"ShowMoverHint", 4}, {"HideMoverHint", 5}, {"Finish", 6},
    };
};

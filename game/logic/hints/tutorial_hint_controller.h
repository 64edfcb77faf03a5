#pragma once
// TutorialHintController: the tutorial's two text hints, the walk hint and the mover hint, faded in by
// idle timers (8 s without a tap-to-walk; 5 s without a drag once the player has walked, while the mover
// stands still and is not yet solved) and out once the player does what they show. The logic graph
// switches it on and off.

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "game/logic/hints/tutorial_hint.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;
class NavInput;
class ProxyComponentReference;
class TextFader;

namespace GameLogic {

class Sensor;

class TutorialHintController : public engine::Behaviour {
  public:
    engine::Ref<Mover> mover;
    bool useDisplacementSensor = false;
    bool hintRegardlessOfDisplacement = false;
    engine::Ref<Sensor> moverSensor;
    engine::Ref<ProxyComponentReference> characterHintObject;
    engine::Ref<ProxyComponentReference> moverHintObject;
    engine::Color activeColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color inactiveColor{0.0f, 0.0f, 0.0f, 0.0f};
    float _characterHintTimer = 8.0f;
    float _moverHintTimer = 5.0f;

    void Start() override;
    void Update() override;

    void EnableHints();
    void DisableHints();

    /// Within 5 degrees (strictly) of 270 or of -90 on the sign-keeping remainder by 360.
    static bool MoverAngleSolved(float angle);

    const TutorialHint* characterHint() const { return _characterHint ? &*_characterHint : nullptr; }
    const TutorialHint* moverHint() const { return _moverHint ? &*_moverHint : nullptr; }
    bool hintsEnabled() const { return _hintsEnabled; }

    static void RegisterType(engine::TypeBuilder<TutorialHintController>& builder);

  private:
    void UpdateWalkHint(float now);
    void UpdateMoverHint(float now);

    engine::Ref<TextFader> _characterHintText;
    engine::Ref<TextFader> _moverHintText;
    engine::Ref<NavInput> _navInput;
    std::optional<TutorialHint> _characterHint;
    std::optional<TutorialHint> _moverHint;
    float _lastNavInputTime = 0.0f;
    float _lastMoverInputTime = 0.0f;
    bool _characterHintTriggeredAtLeastOnce = false;
    bool _hintsEnabled = false;
};

}  // namespace GameLogic

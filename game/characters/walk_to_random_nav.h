#pragma once
// WalkToRandomNav: sends a character to random faces of a container, one after another, waiting a
// random while after each arrival. The character is taken off tap navigation at the start; scene
// logic ends the wandering for good with StopAllWalking.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"

class AICharacter;
class NavFace;
class NavFaceHolder;

class WalkToRandomNav : public engine::Behaviour {
  public:
    enum class State : std::int32_t { Stopped = 0, Walking = 1 };

    engine::Ref<AICharacter> character;
    /// Its descendants' face holders give the candidate faces.
    engine::Ref<engine::Transform> navContainer;
    float minWaitTime = 3.0f;
    float maxWaitTime = 5.0f;

    void Start() override;
    void Update() override;

    /// Stops the character and disables this component.
    void StopAllWalking();
    /// A uniformly drawn face of the container other than the character's current one; none when the
    /// container holds no other face.
    NavFace* GetRandomFace();

    State state() const { return _state; }
    float waitTime() const { return _waitTime; }
    NavFace* targetFace() const { return _targetFace; }

    static void RegisterType(engine::TypeBuilder<WalkToRandomNav>& builder);

  private:
    State _state = State::Stopped;
    float _timer = 0.0f;
    /// Zero at first, so the first walk starts on the second frame.
    float _waitTime = 0.0f;
    NavFace* _targetFace = nullptr;
    /// Kept between draws so a walk command allocates nothing once warmed.
    std::vector<NavFace*> _candidates;
    std::vector<NavFaceHolder*> _holders;
};

template <>
struct engine::EnumNames<WalkToRandomNav::State> {
    static constexpr engine::EnumName values[] = {{"Stopped", 0}, {"Walking", 1}};
};

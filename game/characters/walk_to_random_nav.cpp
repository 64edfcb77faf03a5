#include "game/characters/walk_to_random_nav.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/characters/ai_character.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_input.h"

void WalkToRandomNav::Start() {
    if (AICharacter* walking = character.Get()) {
        // A walker registers for taps in its own start step, which may come after this one.
        if (auto* walker = dynamic_cast<AIWalkerCharacter*>(walking)) walker->useNavInput = false;
        if (NavInput* input = NavInput::Instance()) input->UnregisterCharacterForInput(walking);
    }
    _timer = 0.0f;
}

void WalkToRandomNav::Update() {
    AICharacter* walking = character.Get();
    const BaseCharacterLocomotion* locomotion =
        walking != nullptr ? walking->baseCharLocomotion.Get() : nullptr;
    if (locomotion == nullptr) return;
    if (_state == State::Walking && !locomotion->isMoving()) {
        _state = State::Stopped;
        _timer = 0.0f;
        _waitTime = engine::Random::Range(minWaitTime, maxWaitTime);
    }
    if (_state == State::Stopped && _timer > _waitTime) {
        _targetFace = GetRandomFace();
        // With no other face there is nowhere to go: the next wait starts and the draw is tried again.
        if (_targetFace != nullptr) walking->NavigateTo(_targetFace);
        _state = State::Walking;
    }
    _timer += engine::Time::deltaTime();
}

void WalkToRandomNav::StopAllWalking() {
    if (AICharacter* walking = character.Get()) walking->Stop();
    SetEnabled(false);
}

NavFace* WalkToRandomNav::GetRandomFace() {
    engine::Transform* container = navContainer.Get();
    if (container == nullptr) return nullptr;
    const BaseCharacterLocomotion* locomotion =
        character.Get() != nullptr ? character.Get()->baseCharLocomotion.Get() : nullptr;
    const NavFace* current = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    _holders.clear();
    container->gameObject()->GetComponentsInChildren(_holders);
    // Drawing among the faces other than the current one is the same uniform choice as drawing until one
    // differs, and it ends for every container.
    _candidates.clear();
    for (const NavFaceHolder* holder : _holders)
        if (NavFace* face = holder->navFace(); face != nullptr && face != current)
            _candidates.push_back(face);
    if (_candidates.empty()) return nullptr;
    return _candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(_candidates.size())))];
}

void WalkToRandomNav::RegisterType(engine::TypeBuilder<WalkToRandomNav>& builder) {
    builder.Field("character", &WalkToRandomNav::character)
        .Field("navContainer", &WalkToRandomNav::navContainer)
        .Field("minWaitTime", &WalkToRandomNav::minWaitTime)
        .Field("maxWaitTime", &WalkToRandomNav::maxWaitTime)
        .Method("StopAllWalking", &WalkToRandomNav::StopAllWalking);
}

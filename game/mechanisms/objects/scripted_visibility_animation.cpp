/*
 * Adds frame time to a counter and, once it passes the current entry's duration, hides that
 * entry's object, shows the one NextIndex picks and restarts the counter. Start has to run first,
 * because it hides the objects and primes the counter that makes the first Update switch.
 */
#include "game/mechanisms/objects/scripted_visibility_animation.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void ScriptedVisibilityAnimation::Start() {
    _currentIndex = 0;
    _currentDuration = kStartDuration;
    for (const AnimationEntry& entry : _animationEntries) Show(entry.gameObject.Get(), false);
}

int ScriptedVisibilityAnimation::NextIndex() const {
    const int count = static_cast<int>(_animationEntries.size());
    // With one entry there is no other to draw.
    if (count <= 1) return 0;
    if (!_randomise) return (_currentIndex + 1) % count;
    // Redraws until the index differs from the current one; without the early return above, a
    // single entry could keep this loop running forever.
    int next = _currentIndex;
    while (next == _currentIndex) next = engine::Random::Range(0, count);
    return next;
}

void ScriptedVisibilityAnimation::Update() {
    if (_animationEntries.empty()) return;
    // The list is scene data and may have shrunk since the last switch.
    if (_currentIndex >= static_cast<int>(_animationEntries.size())) _currentIndex = 0;
    _currentDuration += engine::Time::deltaTime();
    const AnimationEntry& current = _animationEntries[static_cast<std::size_t>(_currentIndex)];
    if (_currentDuration <= current.duration) return;
    const int next = NextIndex();
    if (next != _currentIndex) Show(current.gameObject.Get(), false);
    Show(_animationEntries[static_cast<std::size_t>(next)].gameObject.Get(), true);
    _currentIndex = next;
    // The excess over the duration is dropped, not carried over, so an entry can stay up to a
    // frame longer than its setting.
    _currentDuration = 0.0f;
}

void ScriptedVisibilityAnimation::RegisterType(engine::TypeBuilder<ScriptedVisibilityAnimation>& builder) {
    builder.Field("_animationEntries", &ScriptedVisibilityAnimation::_animationEntries)
        .Field("_randomise", &ScriptedVisibilityAnimation::_randomise);
}

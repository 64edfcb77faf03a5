#pragma once
// ScriptedVisibilityAnimation: shows one of its entries' objects at a time, each for its entry's
// duration, in order (wrapping) or, with _randomise, in a random order that never repeats an entry twice
// running. The current duration starts far past any entry's, so the first frame already switches:
// in order, the first object shown is the second entry's. After its first frame exactly one entry's
// object is active.
//
// A single entry stays shown (it is never switched off and on again), and no entries do nothing.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class ScriptedVisibilityAnimation : public engine::Behaviour {
  public:
    /// The duration the cycle starts with, so that its first frame switches.
    static constexpr float kStartDuration = 100.0f;

    struct AnimationEntry {
        engine::Ref<engine::GameObject> gameObject;
        /// Seconds shown.
        float duration = 0.0f;
    };

    /// Every entry's object switched off; the cycle at its first entry.
    void Start() override;
    void Update() override;

    std::vector<AnimationEntry>& animationEntries() { return _animationEntries; }
    bool randomise() const { return _randomise; }
    void SetRandomise(bool value) { _randomise = value; }
    int currentIndex() const { return _currentIndex; }
    float currentDuration() const { return _currentDuration; }

    static void RegisterType(engine::TypeBuilder<ScriptedVisibilityAnimation>& builder);

  private:
    int NextIndex() const;

    std::vector<AnimationEntry> _animationEntries;
    bool _randomise = false;
    int _currentIndex = 0;
    float _currentDuration = 0.0f;
};

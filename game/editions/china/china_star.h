#pragma once
// ChinaStar: the narrator-variant screen shown on the first launch in Simplified Chinese. The screen
// fades in over 1.5 s, waits for the player's choice of text (StarTextSelector), fades out over 1.5 s
// and goes on to the first level or the front end.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

class ChinaStar : public engine::Behaviour {
  public:
    enum class StarSceneState { Start = 0, WaitForInput = 1, End = 2 };

    static constexpr float fadeDuration = 1.5f;

    engine::Ref<engine::CanvasGroup> starGroup;

    void Update() override;

    // Bound to the screen's controls.
    void OnStarLanguageSelected();
    void SwitchState(int state);

    StarSceneState state() const { return _starState; }

    static void RegisterType(engine::TypeBuilder<ChinaStar>& builder);

  private:
    void SetAlpha(float alpha);

    StarSceneState _starState = StarSceneState::Start;
    float _stateTimeTick = 0.0f;
    bool _left = false;
};

template <>
struct engine::EnumNames<ChinaStar::StarSceneState> {
    static constexpr engine::EnumName values[] = {{"Start", 0}, {"WaitForInput", 1}, {"End", 2}};
};

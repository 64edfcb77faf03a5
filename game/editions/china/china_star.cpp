/*
 * Fades the narrator screen in, waits for a choice, then fades it out and hands over to
 * ChinaSplash for the next scene. Update runs one state per frame on a shared clock, which is
 * cleared when the fade-in ends so that the fade-out starts from zero.
 */
#include "game/editions/china/china_star.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "game/editions/china/china_splash.h"

void ChinaStar::Update() {
    // Each frame's alpha comes from the time before that frame is added.
    switch (_starState) {
        case StarSceneState::Start:
            SetAlpha(std::clamp(_stateTimeTick / fadeDuration, 0.0f, 1.0f));
            _stateTimeTick += engine::Time::deltaTime();
            if (_stateTimeTick > fadeDuration) {
                _starState = StarSceneState::WaitForInput;
                _stateTimeTick = 0.0f;
            }
            break;
        case StarSceneState::WaitForInput:
            break;
        case StarSceneState::End:
            // The clock keeps growing after the fade, so the clamp holds alpha at 0: 1.3 durations
            // still count as 1.
            SetAlpha(1.0f - std::clamp(_stateTimeTick / fadeDuration, 0.0f, 1.0f));
            _stateTimeTick += engine::Time::deltaTime();
            if (_stateTimeTick > fadeDuration && !_left) {
                _left = true;  // once: the screen stays faded out while the next scene loads
                ChinaSplash::StartFirstLevelOrFrontEnd();
            }
            break;
    }
}

void ChinaStar::OnStarLanguageSelected() {
    _starState = StarSceneState::End;
}

void ChinaStar::SwitchState(int state) {
    // Numbers outside the known states are ignored, leaving the current state running.
    if (state < 0 || state > static_cast<int>(StarSceneState::End)) return;
    _starState = static_cast<StarSceneState>(state);
}

// Without a group nothing fades, but the states still advance.
void ChinaStar::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = starGroup.Get()) group->SetAlpha(alpha);
}

void ChinaStar::RegisterType(engine::TypeBuilder<ChinaStar>& builder) {
    builder.Field("starGroup", &ChinaStar::starGroup)
        .Method("OnStarLanguageSelected", &ChinaStar::OnStarLanguageSelected)
        .Method("SwitchState", &ChinaStar::SwitchState, {"state"});
}

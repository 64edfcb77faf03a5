/*
 * Fades a canvas group by setting its alpha once per frame from elapsed game time, so the length
 * of the fade does not depend on the frame rate.
 */
#include "tavik-common/plenvo/canvas_group_fader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::PlenvoGames {

void CanvasGroupFader::Awake() {
    // A group that is already set is kept.
    if (!_canvasGroup)
        _canvasGroup = engine::Ref<engine::CanvasGroup>(gameObject()->GetComponent<engine::CanvasGroup>());
}

engine::Routine CanvasGroupFader::StartFade() {
    auto setAlpha = [this](float alpha) {
        // The group is fetched on each call, so one that disappears during the fade is skipped.
        if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
    };
    if (!_canvasGroup) D::Error("Plenvo", "CanvasGroupFader: no canvas group to fade; the fade only waits.");
    setAlpha(1.0f);
    co_yield engine::WaitForSeconds(1.0);
    const double start = engine::Time::timeAsDouble();
    const double end = start + _fadeDuration;
    // A zero (or negative) duration would divide by zero: such a fade ends at once, transparent.
    if (_fadeDuration > 0.0f) {
        while (engine::Time::timeAsDouble() <= end) {
            const double progress =
                std::clamp((engine::Time::timeAsDouble() - start) / _fadeDuration, 0.0, 1.0);
            // With a duration of 2 s, half a second in gives progress 0.25 and alpha 0.75.
            setAlpha(static_cast<float>(1.0 - progress));
            co_yield engine::WaitNextFrame();
        }
    }
    // The loop stops at the first frame past the end, so the last alpha it set may still be above
    // zero.
    setAlpha(0.0f);
}

void CanvasGroupFader::RegisterType(engine::TypeBuilder<CanvasGroupFader>& builder) {
    builder.Field("_canvasGroup", &CanvasGroupFader::_canvasGroup)
        .Field("_fadeDuration", &CanvasGroupFader::_fadeDuration);
}

}  // namespace TavikCommon::PlenvoGames

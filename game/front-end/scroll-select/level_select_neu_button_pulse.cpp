/*
 * Animates an outline by moving its size and colour a fraction of the remaining way in each
 * Update, which makes it fast at first and slow near the end. Start must read the size before the
 * first Update changes it.
 */
#include "game/front-end/scroll-select/level_select_neu_button_pulse.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line_renderer.h"

// Only the width is kept; a restart uses it for both axes, so the outline becomes square.
void LevelSelectNeuButtonPulse::Start() {
    if (engine::RectTransform* rect = outlineTransform.Get()) _startSize = rect->rect().width;
}

void LevelSelectNeuButtonPulse::Update() {
    engine::RectTransform* rect = outlineTransform.Get();
    engine::UILineRenderer* line = outline.Get();
    using Axis = engine::RectTransform::Axis;
    // With loop off the outline grows once and stays faded.
    if (loop && _timer >= _rippleTime) {
        if (rect != nullptr) {
            rect->SetSizeWithCurrentAnchors(Axis::Horizontal, _startSize);
            rect->SetSizeWithCurrentAnchors(Axis::Vertical, _startSize);
        }
        if (line != nullptr) line->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        _timer = 0.0f;
    }
    const float dt = engine::Time::deltaTime();
    _timer += dt;
    // At 0.02 seconds and speed 3, k is 0.06, so a width of 240 grows by 12 towards 440. The clamp
    // keeps a long frame from overshooting.
    const float k = engine::Mathf::Clamp01(_speed * dt);
    if (rect != nullptr) {
        const engine::Rect now = rect->rect();
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, now.width + (_maxSize - now.width) * k);
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, now.height + (_maxSize - now.height) * k);
    }
    if (line != nullptr)
        line->color = line->color + (engine::Color(1.0f, 1.0f, 1.0f, 0.0f) - line->color) * k;
}

void LevelSelectNeuButtonPulse::RegisterType(engine::TypeBuilder<LevelSelectNeuButtonPulse>& builder) {
    builder.Field("outlineTransform", &LevelSelectNeuButtonPulse::outlineTransform)
        .Field("outline", &LevelSelectNeuButtonPulse::outline)
        .Field("loop", &LevelSelectNeuButtonPulse::loop)
        .Field("_maxSize", &LevelSelectNeuButtonPulse::_maxSize)
        .Field("_speed", &LevelSelectNeuButtonPulse::_speed)
        .Field("_rippleTime", &LevelSelectNeuButtonPulse::_rippleTime);
}

/*
 * Evaluates a gradient from two separate key lists, one for colour and one for alpha. The
 * constructor and both setters leave each list sorted and non-empty, which Sample relies on when
 * Evaluate runs it once per list.
 */
#include "engine/render/gradient.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {
namespace {
// Blend: linear between the keys around t; Fixed: the first key at or after t.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Mix mix) {
    // front() needs at least one key.
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            if (mode == GradientMode::Fixed) return get(keys[i]);
            float span = keys[i].time - keys[i - 1].time;
            // Earlier keys failed the test, so t lies past keys[i - 1]. With keys at 0.2 and 0.6,
            // t = 0.3 gives 0.1 / 0.4 = 0.25.
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}
}  // namespace

Gradient::Gradient() {
    SetKeys({}, {});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty())
        colorKeys = {GradientColorKey{Color::white, 0.0f}, GradientColorKey{Color::white, 1.0f}};
    if (alphaKeys.empty()) alphaKeys = {GradientAlphaKey{1.0f, 0.0f}, GradientAlphaKey{1.0f, 1.0f}};
    // Stable, so keys with equal times keep the caller's order. That order matters for a hard
    // step: at the shared time the first one is returned, and just after it blending starts from
    // the last.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

void Gradient::SetAlphaKeys(std::span<const GradientAlphaKey> alphaKeys) {
    // The span must not point into _alphaKeys itself, which assign does not allow.
    _alphaKeys.assign(alphaKeys.begin(), alphaKeys.end());
    if (_alphaKeys.empty()) _alphaKeys.assign({GradientAlphaKey{1.0f, 0.0f}, GradientAlphaKey{1.0f, 1.0f}});
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color c = Sample<GradientColorKey, Color>(
        _colorKeys, time, mode, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    float alpha = Sample<GradientAlphaKey, float>(
        _alphaKeys, time, mode, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    // Alpha comes from the alpha keys alone; the alpha inside a colour key is overwritten.
    return c.WithAlpha(alpha);
}

}  // namespace engine

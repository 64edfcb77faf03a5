#pragma once
// Gradient: colour and alpha keys over 0..1, blended or held between keys.

#include <span>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
    Color color = Color::white;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

/// Numbers as data stores them.
enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
  public:
    /// Opaque white from 0 to 1.
    Gradient();

    GradientMode mode = GradientMode::Blend;

    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
    /// Keys are sorted by time; an empty list keeps one white (or opaque) key.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// Replaces the alpha keys only, in the key list's own storage: a fade that rewrites them every
    /// frame allocates nothing once the list has held as many keys.
    void SetAlphaKeys(std::span<const GradientAlphaKey> alphaKeys);

    /// Outside the keys the first or last key holds.
    Color Evaluate(float time) const;

  private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace engine

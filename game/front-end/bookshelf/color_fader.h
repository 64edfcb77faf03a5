#pragma once
// ColorFader: blends the colour of its renderer's material from `from` to `to` over `fadeTime` seconds
// of scaled time. The bookshelf's dark fade uses it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class ColorFader : public engine::Behaviour {
  public:
    engine::Color from;
    engine::Color to;
    float fadeTime = 2.0f;
    /// The colour last applied.
    engine::Color color;
    bool fading = false;

    /// Fades again from `from`.
    void StartFade();
    float progress() const { return _progress; }

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<ColorFader>& builder);

  private:
    float _progress = 0.0f;
    engine::Ref<engine::Renderer> _renderer;
};

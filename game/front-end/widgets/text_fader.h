#pragma once
// TextFader: fades the colour of a 3D text mesh and/or a UI text, in scaled time, from `from` to `to`
// over `fadeTime`. The loading scene's label, the tutorial hints and the bookshelf's titles use it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Text;
class TextMesh;
template <class T>
class TypeBuilder;
}  // namespace engine

class TextFader : public engine::Behaviour {
  public:
    engine::Color from;
    engine::Color to;
    /// Seconds of scaled time.
    float fadeTime = 2.0f;
    /// The colour last applied.
    engine::Color color;
    bool fading = false;
    /// Found on the same object when the scene leaves them out.
    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<engine::Text> uiText;

    /// Fades from the texts' current colour (the 3D text's when both are set) to `to`; with neither
    /// text `from` keeps its value.
    void StartFade(engine::Color toColor);
    /// Fades again between the stored colours.
    void StartFade();
    /// Fills the unset text references from the same object.
    void FindTexts();

    float progress() const { return _progress; }

    void Start() override { FindTexts(); }
    void Update() override;

    static void RegisterType(engine::TypeBuilder<TextFader>& builder);

  private:
    float _progress = 0.0f;
};

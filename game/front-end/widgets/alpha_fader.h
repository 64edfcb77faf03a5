#pragma once
// AlphaFader: fades the float material property "_Alpha" of one renderer's own material instance.
// The progress per frame is fixed when the fade starts, from that frame's scaled time step, so a fade
// lasts its time only while the frame rate stays as it was then. A fade started in a frame whose step
// is 0 (time scale 0) takes its step from the first later frame whose step is not.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class AlphaFader : public engine::Behaviour {
  public:
    static constexpr const char* ALPHA_KEYWORD = "_Alpha";

    bool fading = false;
    /// The renderer whose material fades; the renderer on the same object when the scene leaves it out.
    engine::Ref<engine::Renderer> target;

    void UpdateAlpha(float alpha);
    void Show() { UpdateAlpha(1.0f); }
    void Hide() { UpdateAlpha(0.0f); }
    /// Fades from `from` to `to` over `time` seconds; a time of 0 or less, or a replay, sets `to` at once.
    void StartFade(float from, float to, float time);
    engine::Routine FadeToOpaque(float time);
    engine::Routine FadeToTransparent(float time);

    float progress() const { return _progress; }

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<AlphaFader>& builder);

  private:
    engine::Routine FadeAndWait(float from, float to, float time);

    float _from = 0.0f;
    float _to = 0.0f;
    float _time = 0.0f;
    float _progress = 0.0f;
    float _step = 0.0f;
    /// Set while the fade waits for a frame with time in it to fix its step.
    bool _stepPending = false;
};

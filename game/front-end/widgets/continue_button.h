#pragma once
// ContinueButton: a tappable button in the world. A hidden one cannot be tapped until Activate has
// faded it in; a tap plays its particles and sound and, by default, fades it out.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/logic/world_tap_object.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

class AlphaFader;

class ContinueButton : public GameLogic::WorldTapObject {
  public:
    static constexpr const char* kDefaultAudioEvent = "ui_button_default";

    bool startHidden = true;
    bool hideAfterTrigger = true;
    engine::Ref<AlphaFader> fader;
    engine::Ref<engine::ParticleSystem> particles;
    /// Posted on the button's object at a tap; "ui_button_default" when left empty.
    std::string audioEvent;

    void Start() override;
    /// Fades the button in and then lets it be tapped; at once during a replay.
    engine::Routine Activate();
    bool OnTapAction() override;

    static void RegisterType(engine::TypeBuilder<ContinueButton>& builder);

  private:
    float _defaultFadeInTime = 2.0f;
    float _defaultFadeOutTime = 0.5f;
};

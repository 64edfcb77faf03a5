#pragma once
// LampFace: one lit face of a lamp (a frame and a glow with their two looks, and mote particles). It
// follows its lamp, which turns it on and off with the lamp's own duration.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine

class LampFace : public engine::Behaviour {
  public:
    engine::Ref<engine::Renderer> frame;
    engine::Ref<engine::Renderer> glow;
    engine::Ref<engine::Material> frameOffMaterial;
    engine::Ref<engine::Material> frameOnMaterial;
    engine::Ref<engine::Material> glowOffMaterial;
    engine::Ref<engine::Material> glowOnMaterial;
    engine::Ref<engine::ParticleSystem> moteParticles;

    /// While playing, blends both renderers to their on looks over the duration and plays the motes;
    /// in the editor sets the on looks as the shared materials.
    void TurnOn(float duration);
    /// The mirror of TurnOn, stopping the motes.
    void TurnOff(float duration);

    /// The one rule the lamp and its faces show a look by: while playing, a blend of the renderer's own
    /// material through the scene's MaterialBlendService (an error line when there is none); in the
    /// editor, the material set as the renderer's shared one. `owner` names the caller in error lines.
    static void ShowLook(engine::Renderer* renderer, engine::Material* material, float duration,
                         const engine::Behaviour& owner);

    static void RegisterType(engine::TypeBuilder<LampFace>& builder);
};

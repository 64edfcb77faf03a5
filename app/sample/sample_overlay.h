#pragma once
// SampleOverlay: the sample level's screen overlay. At its start it writes the level's name into its
// label; its sound button is bound in the scene to PostSound, which posts the named sound event on the
// overlay's object.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"

class SampleOverlay : public engine::Behaviour {
  public:
    /// Shows the active scene's name.
    engine::Ref<engine::Text> levelLabel;

    void Start() override;
    void PostSound(std::string eventName);

    static void RegisterType(engine::TypeBuilder<SampleOverlay>& builder);
};

#pragma once
// CloudConnectionCheckerIcon: shows its image while saves cannot reach the cloud: the account system signs
// in (it is not the offline one) and the player is not both signed in and online.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace TavikCommon::Cloud::Core {

class CloudConnectionCheckerIcon : public engine::Behaviour {
  public:
    /// The icon; set in the scene. Nothing happens without it.
    engine::Ref<engine::GameObject> _image;

    void Update() override;
    /// Whether the icon should show now.
    static bool ShouldShow();

    static void RegisterType(engine::TypeBuilder<CloudConnectionCheckerIcon>& builder);
};

}  // namespace TavikCommon::Cloud::Core

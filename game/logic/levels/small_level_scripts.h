#pragma once
// Small scripts that one level each carries: a character wrapping around the screen's edges, a bobbing
// carousel piece, the gallery's painting mask, the last level's hidden front-end buttons, a cycle of
// islands, a camera rendering into a texture, and the garden's placeholder.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class RenderTexture;
template <class T>
class TypeBuilder;
}  // namespace engine
class AIWalkerCharacter;
class CharacterLocomotion;

namespace GameLogic {

/// A character leaving through one screen edge reappears on the face at the opposite edge, and does not
/// wrap again until it has been fully on screen.
class CharacterWorldWrapping : public engine::Behaviour {
  public:
    engine::Ref<AIWalkerCharacter> character;
    /// The scene's main camera, taken at the start step.
    engine::Ref<engine::Camera> cam;
    bool RecentlyTeleported = false;

    void Start() override;
    void Update() override;
    /// 0 on screen, 1 off it sideways, 2 off it above or below (sideways tested first).
    int CheckPosition() const;

    static void RegisterType(engine::TypeBuilder<CharacterWorldWrapping>& builder);
};

/// Bobs its piece up and down about its rest height, following the curve forwards and backwards.
class CarsouelBobController : public engine::Behaviour {
  public:
    /// The bob's full height.
    float deviance = 0.0f;
    /// Curve units per second; its sign is the direction.
    float speed = 0.0f;
    engine::AnimationCurve animationCurve;
    float normalizedCurvePoint = 0.0f;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<CarsouelBobController>& builder);
};

/// Moves the character's renderers into and out of the painting's layer.
class ArtGalleryLogic : public engine::Behaviour {
  public:
    engine::Ref<CharacterLocomotion> character;
    bool isInPainting = false;

    void ToggleMask();
    /// Every active renderer on or below the character goes to "Painting" or back to "Default".
    void SetCharacterLayerMask(bool inPainting);

    static void RegisterType(engine::TypeBuilder<ArtGalleryLogic>& builder);
};

/// The last level hides the front end's social and merchandise buttons.
class LandsEndLogic : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> socialButtons;
    engine::Ref<engine::GameObject> merchButton;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<LandsEndLogic>& builder);
};

/// The garden's placeholder: no behaviour.
class GardenExpandingTree : public engine::Behaviour {
  public:
    static void RegisterType(engine::TypeBuilder<GardenExpandingTree>& builder) {}
};

/// Shows one island at a time, in order, and the final island once final mode is set.
class IslandsCycler : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> Islands;
    engine::Ref<engine::GameObject> FinalIsland;
    /// -1 until the first cycle.
    int currentIsland = -1;
    bool _shouldTrigger = true;
    bool _finalIsland = false;

    void CycleIsland();
    /// Before the first cycle (outside final mode) there is no island to show: every island is hidden.
    void SetActiveIsland();
    void TriggerNextTime(bool shouldTrigger) { _shouldTrigger = shouldTrigger; }
    /// Takes effect at the next cycle.
    void SetfinalIsland() { _finalIsland = true; }

    static void RegisterType(engine::TypeBuilder<IslandsCycler>& builder);
};

/// The camera on its object renders into a screen-sized texture, which the material shows.
class RenderTextureSetup : public engine::Behaviour {
  public:
    engine::Ref<engine::Material> TargetMaterial;
    /// Made at the start step.
    engine::Ref<engine::RenderTexture> tex;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<RenderTextureSetup>& builder);
};

}  // namespace GameLogic

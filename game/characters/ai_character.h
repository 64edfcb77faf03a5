#pragma once
// AICharacter: the base of behaviour-driven characters. It carries the character's locomotion and its
// root behaviour selector, which runs one behaviour a frame, and it is the command interface through
// which taps, doors, logic nodes, sensors and level scripts drive a character: every command is virtual,
// and the base forms of those a concrete character must answer only report "Unimplemented". A
// process-wide list holds every enabled character.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_behaviour_selector.h"
#include "game/characters/base_character_locomotion.h"

class NavEdge;
class NavFace;

namespace engine {
class AnimationClip;
class Renderer;
}  // namespace engine

class AICharacter : public engine::Behaviour {
  public:
    /// Room the list of characters is made with: a level holds up to five.
    static constexpr std::size_t kCharacterCapacity = 5;

    /// May be none.
    engine::Ref<BaseCharacterLocomotion> baseCharLocomotion;
    /// The developer teleport finds a character by this number.
    std::int32_t debugId = 1;
    /// How many faces beyond a door a leaving character walks.
    std::int32_t exitDoorFaceDistance = 1;

    AICharacter();
    ~AICharacter() override;

    /// Every enabled character, in the order of enabling, each once; destroyed ones read none until
    /// dropped.
    static const std::vector<engine::Ref<AICharacter>>& allCharacters() { return _allCharacters; }

    void OnEnable() override;
    void OnDisable() override;
    /// Makes the root selector and collects the renderers. Subclasses run it first, then add their
    /// behaviours.
    void Start() override;
    /// Runs the root selector.
    void Update() override;

    /// None before the start step.
    AIBehaviourSelector* rootBehaviour() const { return _rootBehaviour.get(); }

    // ---- Commands ----------------------------------------------------------------------------------
    virtual bool CanUseDoors() const { return true; }
    /// Walk to the face. The base logs "Unimplemented".
    virtual void NavigateTo(NavFace* destination);
    /// The base logs "Unimplemented".
    virtual void NavigateToPreviousDestination();
    /// Teleports through this character's own TeleportToNav to the face nearest the transform, facing
    /// along the transform.
    virtual void TeleportToTransform(engine::Transform* destination);
    /// Place the character on the face, facing along the transform when one is given. The base logs
    /// "Unimplemented".
    virtual void TeleportToNav(NavFace* destination, engine::Transform* facingDir);
    virtual void TeleportToNavEdge(NavFace* destination, NavEdge* navEdge, engine::Transform* facingDir);
    virtual void StartScrubAnimation(engine::AnimationClip* anim);
    virtual void EndScrubAnimation();
    /// The base logs "Unimplemented" and returns no routine.
    virtual engine::Routine PlayAnimation(engine::AnimationClip* anim, bool moveToIdleOnCompletion);
    virtual engine::Routine PlayAnimationAndTeleport(engine::AnimationClip* anim,
                                                     engine::Transform* teleportPos,
                                                     bool moveToIdleOnCompletion);
    /// The base does nothing.
    virtual void Stop() {}
    virtual void EnableRenderer() { SetRenderers(true); }
    virtual void DisableRenderer() { SetRenderers(false); }
    virtual void EnableHat(bool value);

    /// Tap navigation commands the character only while this holds: always without a locomotion, else
    /// not while it stands on a door's face or is stepping onto one.
    bool CanReceiveInput() const;
    /// Switches the renderers collected at the start step.
    void SetRenderers(bool enable);
    const std::vector<engine::Ref<engine::Renderer>>& renderers() const { return _renderers; }
    /// The behaviour trace: handed to the locomotion's trace, which this build keeps silent.
    void Log(const std::string& message) const;

    static void RegisterType(engine::TypeBuilder<AICharacter>& builder);

  protected:
    /// Logs that this character does not answer the command.
    void Unimplemented() const;

  private:
    static inline std::vector<engine::Ref<AICharacter>> _allCharacters;

    std::unique_ptr<AIBehaviourSelector> _rootBehaviour;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
};

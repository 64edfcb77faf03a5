#pragma once
// CharacterProxy: a character that stands in for another. Scene logic, doors and nodes holding the
// proxy command it like any character, and every command goes on to the target with the same
// arguments; without a target (none set, or its object destroyed) each does nothing. The proxy has no
// behaviours of its own and is never listed among all characters, so occupancy queries and doors see
// only the real one. It takes its target's locomotion once, in its start step.

#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_character.h"

class CharacterProxy : public AICharacter {
  public:
    engine::Ref<AICharacter> targetCharacter;

    /// Takes the locomotion of the target's object when the target is present; makes no selector and
    /// collects no renderers.
    void Start() override;
    void Update() override {}

    /// The target's answer; false without one.
    bool CanUseDoors() const override;
    void NavigateTo(NavFace* destination) override;
    void NavigateToPreviousDestination() override;
    void TeleportToTransform(engine::Transform* destination) override;
    void TeleportToNav(NavFace* destination, engine::Transform* facingDir) override;
    void TeleportToNavEdge(NavFace* destination, NavEdge* navEdge, engine::Transform* facingDir) override;
    void StartScrubAnimation(engine::AnimationClip* anim) override;
    void EndScrubAnimation() override;
    /// A routine that, on its first step, runs the target's own routine to its end, or ends at once
    /// without a target.
    engine::Routine PlayAnimation(engine::AnimationClip* anim, bool moveToIdleOnCompletion) override;
    engine::Routine PlayAnimationAndTeleport(engine::AnimationClip* anim, engine::Transform* teleportPos,
                                             bool moveToIdleOnCompletion) override;
    void Stop() override;
    void EnableRenderer() override;
    void DisableRenderer() override;
    void EnableHat(bool value) override;

    /// Set, and its object not destroyed.
    AICharacter* target() const;

    static void RegisterType(engine::TypeBuilder<CharacterProxy>& builder);
};

#pragma once
// AIChildCharacter: the child, a walker that follows its parent (the scene's first mother unless set)
// without being commanded. Both follow behaviours exist from construction, so the mother and the
// child-state sensor can read their status; the start step gives them the parent and the locomotion
// and puts the one this child uses (useNewAnimation) into the root selector.

#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "game/characters/ai_child_follow_parent_behaviour.h"
#include "game/characters/ai_child_follow_parent_behaviour_new.h"
#include "game/characters/ai_walker_character.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class CharacterLocomotion;

class AIChildCharacter : public AIWalkerCharacter {
  public:
    static constexpr int kFollowPriority = 50;

    /// The scene's first AIMotherCharacter when unset.
    engine::Ref<AIWalkerCharacter> parentCharacter;
    bool useNewAnimation = false;
    /// The newer behaviour's distance measure, copied to it every frame.
    AIChildFollowParentBehaviourNew::FollowType followType =
        AIChildFollowParentBehaviourNew::FollowType::Manhattan;
    // The idle pairing timings of the mother and child clips; they only feed the developer trace.
    float timeInIdleToPlayAnimation = 3.0f;
    float timeInBetweenMotherChildAnimations = 0.5f;

    AIChildCharacter()
        : _followParentBehaviour(std::make_unique<AIChildFollowParentBehaviour>(this)),
          _followParentBehaviourNew(std::make_unique<AIChildFollowParentBehaviourNew>(this)) {}

    void Start() override;
    /// Runs the root selector, then hands followType to the newer behaviour.
    void Update() override;

    void DisableFollowMum() { _followParentBehaviourNew->StopFollowingMum(); }
    void EnableFollowMum() { _followParentBehaviourNew->EnableFollowMum(); }
    void SetFaceMotherActive(bool active) { _followParentBehaviourNew->SetUpdateHeadLookActive(active); }

    AIChildFollowParentBehaviour* followParentBehaviour() const { return _followParentBehaviour.get(); }
    /// The older behaviour's status; a child on the newer behaviour leaves it at Following.
    AIChildFollowParentBehaviour::FollowStatus childFollowStatus() const {
        return _followParentBehaviour->followStatus;
    }

    AIChildFollowParentBehaviourNew* followParentBehaviourNew() const {
        return _followParentBehaviourNew.get();
    }
    AIChildFollowParentBehaviourNew::FollowStatus childFollowStatusNew() const {
        return _followParentBehaviourNew->followStatus;
    }
    /// The locomotion when it is a stepped one; none otherwise.
    CharacterLocomotion* characterLocomotion() const { return _characterLocomotion.Get(); }

    static void RegisterType(engine::TypeBuilder<AIChildCharacter>& builder);

  private:
    std::unique_ptr<AIChildFollowParentBehaviour> _followParentBehaviour;
    std::unique_ptr<AIChildFollowParentBehaviourNew> _followParentBehaviourNew;
    engine::Ref<CharacterLocomotion> _characterLocomotion;
};

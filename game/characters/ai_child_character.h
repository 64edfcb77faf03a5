#pragma once
// AIChildCharacter: the child, a walking character that never blocks another's step and whose presence
// on an object switches the locomotion trace to the child's switch. Both follow behaviours exist from
// construction, so the mother and the child-state sensor can read their status; the child's own work
// runs them.

#include <memory>

#include "game/characters/ai_child_follow_parent_behaviour.h"
#include "game/characters/ai_child_follow_parent_behaviour_new.h"
#include "game/characters/ai_walker_character.h"

class AIChildCharacter : public AIWalkerCharacter {
  public:
    AIChildCharacter()
        : _followParentBehaviour(std::make_unique<AIChildFollowParentBehaviour>(this)),
          _followParentBehaviourNew(std::make_unique<AIChildFollowParentBehaviourNew>(this)) {}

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

  private:
    std::unique_ptr<AIChildFollowParentBehaviour> _followParentBehaviour;
    std::unique_ptr<AIChildFollowParentBehaviourNew> _followParentBehaviourNew;
};

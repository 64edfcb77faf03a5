#pragma once
// AIChildCharacter: the child, a walking character that never blocks another's step and whose presence
// on an object switches the locomotion trace to the child's switch. Its newer follow behaviour exists
// from construction, so the mother can read its status; the child's own work runs it.

#include <memory>

#include "game/characters/ai_child_follow_parent_behaviour_new.h"
#include "game/characters/ai_walker_character.h"

class AIChildCharacter : public AIWalkerCharacter {
  public:
    AIChildCharacter() : _followParentBehaviourNew(std::make_unique<AIChildFollowParentBehaviourNew>(this)) {}

    AIChildFollowParentBehaviourNew* followParentBehaviourNew() const {
        return _followParentBehaviourNew.get();
    }
    AIChildFollowParentBehaviourNew::FollowStatus childFollowStatusNew() const {
        return _followParentBehaviourNew->followStatus;
    }

  private:
    std::unique_ptr<AIChildFollowParentBehaviourNew> _followParentBehaviourNew;
};

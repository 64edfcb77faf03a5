#pragma once
// AIChildFollowParentBehaviour: the child's older way of following its mother, the one the stepped
// locomotion walks by. Only its follow status is declared so far, which the child-state sensor reads;
// the child's own work gives it its following.

#include <cstdint>

#include "engine/reflect/enum_names.h"
#include "game/characters/ai_behaviour.h"

class AIChildFollowParentBehaviour : public AIBehaviour {
  public:
    enum class FollowStatus : std::int32_t { Following = 0, Separated = 1, Reuniting = 2 };

    FollowStatus followStatus = FollowStatus::Following;

    /// Starts Running.
    explicit AIChildFollowParentBehaviour(AICharacter* character) : AIBehaviour(character) {
        _status = Status::Running;
    }

    void SetFollowStatus(FollowStatus value) { followStatus = value; }
    const char* TypeName() const override { return "AIChildFollowParentBehaviour"; }
};

template <>
struct engine::EnumNames<AIChildFollowParentBehaviour::FollowStatus> {
    static constexpr engine::EnumName values[] = {{"Following", 0}, {"Separated", 1}, {"Reuniting", 2}};
};

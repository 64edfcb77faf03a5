#pragma once
// AIChildFollowParentBehaviourNew: the child's newer way of following its mother. Only its follow
// status is declared so far, which the mother's face-child behaviour reads; the child's own work gives
// it its following.

#include <cstdint>

#include "game/characters/ai_behaviour.h"

class AIChildFollowParentBehaviourNew : public AIBehaviour {
  public:
    enum class FollowStatus : std::int32_t { Following = 0, Separated = 1, Reuniting = 2 };
    enum class FollowType : std::int32_t {
        Manhattan = 0,
        World = 1,
        CameraSpace = 2,
        VerticalCameraSpace = 3
    };

    FollowStatus followStatus = FollowStatus::Following;
    FollowType followType = FollowType::Manhattan;

    /// Starts Running.
    explicit AIChildFollowParentBehaviourNew(AICharacter* character) : AIBehaviour(character) {
        _status = Status::Running;
    }

    void SetFollowStatus(FollowStatus value) { followStatus = value; }
    const char* TypeName() const override { return "AIChildFollowParentBehaviourNew"; }
};

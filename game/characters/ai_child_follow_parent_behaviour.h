#pragma once
// AIChildFollowParentBehaviour: the child's older way of following its parent, driving the stepped
// locomotion. Against the newer behaviour it has no pause on door faces, no marker regions and no stop
// switch, always measures the camera-space Manhattan distance, and turns the head every tick, ladders
// included. The child-state sensor reads its status.

#include <cstdint>

#include "engine/reflect/enum_names.h"
#include "game/characters/child_follow_behaviour_core.h"

class CharacterLocomotion;

class AIChildFollowParentBehaviour : public ChildFollowBehaviourCore {
  public:
    enum class FollowStatus : std::int32_t { Following = 0, Separated = 1, Reuniting = 2 };

    FollowStatus followStatus = FollowStatus::Following;

    /// Starts Running, with no parent and no locomotion until the child's start step gives them.
    explicit AIChildFollowParentBehaviour(AICharacter* character) : ChildFollowBehaviourCore(character) {}

    void SetLocomotion(CharacterLocomotion* locomotion);
    /// When it changes: stores it; Following and Reuniting clear the cached door face.
    void SetFollowStatus(FollowStatus value);
    const char* TypeName() const override { return "AIChildFollowParentBehaviour"; }

  protected:
    BaseCharacterLocomotion* ChildLocomotion() const override;
    Status CurrentStatus() const override { return static_cast<Status>(followStatus); }
    void ChangeStatus(Status value) override { SetFollowStatus(static_cast<FollowStatus>(value)); }
    float DistanceToParentFace(const NavFace* parentFace, const NavFace* face) const override;
    void FaceDirection(engine::Vector3 worldDirection) override;
    bool TraceOn() const override;

  private:
    engine::Ref<CharacterLocomotion> _charLoco;
};

template <>
struct engine::EnumNames<AIChildFollowParentBehaviour::FollowStatus> {
    static constexpr engine::EnumName values[] = {{"Following", 0}, {"Separated", 1}, {"Reuniting", 2}};
};

#pragma once
// AIChildFollowParentBehaviourNew: the child's newer way of following its parent, driving the walking
// locomotion. Beside the older behaviour's following it does nothing while child and parent both stand
// on door faces, sends a separated child to the marker face of a region holding the parent, can be told
// to stop looking for the parent (it still walks any path it finds and into a cached door), measures
// distances as its follow type says, and skips the head look on ladders and while switched off. The
// mother reads its status.

#include <cstdint>

#include "engine/reflect/enum_names.h"
#include "game/characters/child_follow_behaviour_core.h"

class SubtractedCharacterLocomotion;

class AIChildFollowParentBehaviourNew : public ChildFollowBehaviourCore {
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

    /// Starts Running, with no parent and no locomotion until the child's start step gives them.
    explicit AIChildFollowParentBehaviourNew(AICharacter* character) : ChildFollowBehaviourCore(character) {}

    void SetLocomotion(SubtractedCharacterLocomotion* locomotion);
    /// When it changes: stores it; Following and Reuniting clear the cached door face.
    void SetFollowStatus(FollowStatus value);
    void StopFollowingMum() { _stopFollowing = true; }
    void EnableFollowMum() { _stopFollowing = false; }
    void SetUpdateHeadLookActive(bool active) { _isUpdateHeadLookActive = active; }
    bool stopFollowing() const { return _stopFollowing; }
    bool isUpdateHeadLookActive() const { return _isUpdateHeadLookActive; }
    /// The distance between the parent's current face and the face by followType; 0 without a parent
    /// standing anywhere, or for an unknown type.
    float CalculateDistanceBetweenParentAndFace(const NavFace* face) const;
    const char* TypeName() const override { return "AIChildFollowParentBehaviourNew"; }

  protected:
    BaseCharacterLocomotion* ChildLocomotion() const override;
    Status CurrentStatus() const override { return static_cast<Status>(followStatus); }
    void ChangeStatus(Status value) override { SetFollowStatus(static_cast<FollowStatus>(value)); }
    float DistanceToParentFace(const NavFace* parentFace, const NavFace* face) const override;
    void FaceDirection(engine::Vector3 worldDirection) override;
    bool PausesOnDoorFaces() const override { return true; }
    bool UsesMarkerRegions() const override { return true; }
    bool StopFollowing() const override { return _stopFollowing; }
    bool HeadLookActive() const override { return _isUpdateHeadLookActive; }
    bool SkipsHeadLookOnLadders() const override { return true; }
    bool TraceOn() const override;

  private:
    engine::Ref<SubtractedCharacterLocomotion> _charLoco;
    bool _isUpdateHeadLookActive = true;
    bool _stopFollowing = false;
};

template <>
struct engine::EnumNames<AIChildFollowParentBehaviourNew::FollowStatus> {
    static constexpr engine::EnumName values[] = {{"Following", 0}, {"Separated", 1}, {"Reuniting", 2}};
};

template <>
struct engine::EnumNames<AIChildFollowParentBehaviourNew::FollowType> {
    static constexpr engine::EnumName values[] = {
        {"Manhattan", 0}, {"World", 1}, {"CameraSpace", 2}, {"VerticalCameraSpace", 3}};
};

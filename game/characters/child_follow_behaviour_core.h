#pragma once
// ChildFollowBehaviourCore: what the child's two follow behaviours share. Every tick the child searches
// a path toward the face its parent is stepping onto and queues it, keeps a follow status (following,
// separated, reuniting), remembers a door the parent walked into so that it can follow through it, and
// turns its head toward the parent. The two generations differ in small ways, which they answer
// through the hooks below: the newer one pauses while both stand on door faces, tries child marker
// regions, has a stop switch and a choice of distance measure, and skips the head look on ladders.
//
// The path and the face lists are kept between ticks so that a tick allocates nothing once warm.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/characters/ai_behaviour.h"
#include "game/world/nav/a_star_pathfinder.h"

class AIWalkerCharacter;
class BaseCharacterLocomotion;
class ChildMarkerRegion;
class NavFace;

class ChildFollowBehaviourCore : public AIBehaviour {
  public:
    /// The followed character; may be none, then the tick does nothing.
    engine::Ref<AIWalkerCharacter> parentCharacter;

    /// Starts Running.
    explicit ChildFollowBehaviourCore(AICharacter* character);

    void Update() override;
    void OnTeleported() override { ClearDoorReference(); }
    void ClearDoorReference();
    /// Among the faces reachable from the end of the child's step: the parent's face when reachable
    /// (isSeparated false), else the face strictly nearest the parent and nearer than the child already
    /// stands (isSeparated true), else none.
    NavFace* GetTargetFace(bool& isSeparated);
    void UpdateHeadlook();

    NavFace* doorTraversedByMother() const { return _doorTraversedByMother; }

  protected:
    enum class Status : std::int32_t { Following = 0, Separated = 1, Reuniting = 2 };

    /// The child's locomotion of the kind this generation drives; none stops the tick.
    virtual BaseCharacterLocomotion* ChildLocomotion() const = 0;
    virtual Status CurrentStatus() const = 0;
    /// Stores a changed status; Following and Reuniting clear the cached door face.
    virtual void ChangeStatus(Status value) = 0;
    /// The distance between the parent's current face and the face, by this generation's measure.
    virtual float DistanceToParentFace(const NavFace* parentFace, const NavFace* face) const = 0;
    /// The head look's direction, given to the child's locomotion.
    virtual void FaceDirection(engine::Vector3 worldDirection) = 0;
    /// Both on door faces: do nothing this tick.
    virtual bool PausesOnDoorFaces() const { return false; }
    /// Separated with no door to follow: try the marker regions holding the parent first, and only
    /// while the stop switch is off.
    virtual bool UsesMarkerRegions() const { return false; }
    virtual bool StopFollowing() const { return false; }
    virtual bool HeadLookActive() const { return true; }
    virtual bool SkipsHeadLookOnLadders() const { return false; }
    /// Whether the developer trace is on for this generation.
    virtual bool TraceOn() const { return false; }

    /// The developer trace line, under this generation's switch.
    void Trace(const std::string& line) const;

    NavFace* _doorTraversedByMother = nullptr;
    float _minDistanceTolerance = 0.0f;
    std::vector<NavFace*> _connectedFaces;
    std::vector<NavFace*> _visitedFaces;
    std::vector<ChildMarkerRegion*> _childMarkerRegions;

  private:
    /// A search from start to destination into _path; false without a finder (the path is then empty).
    bool SearchPath(NavFace* start, NavFace* destination, std::int32_t permissions);
    void DropLastStep();
    /// Traces and hands a new status on.
    void MoveToStatus(Status value);

    std::vector<AStarPathfinder::PathStep> _path;
};

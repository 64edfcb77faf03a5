#pragma once
// LocoPath: the path a walking locomotion walks, shared by both walking locomotions. It keeps the list
// of path steps (made once with room for 30 and reused) and the index of the step being walked, answers
// the bookkeeping questions behaviours, doors and the navigation service ask, and works out how the
// next path step is walked: as a plain face-to-face step, through a door face to its far edge, or off a
// door face from its far side. The locomotions write the step and drive the animator themselves.

#include <cstddef>
#include <vector>

#include "game/characters/loco_step.h"
#include "game/world/nav/a_star_pathfinder.h"

class NavEdge;
class NavFace;

class LocoPath {
  public:
    using PathStep = AStarPathfinder::PathStep;

    /// Room the list is made with; a longer path grows it (never in the per-frame steps).
    static constexpr std::size_t kCapacity = 30;

    /// Which edge a step off a door face ends at: the linked edge of the next face, or the door face's
    /// own edge the path step leaves by.
    enum class DoorExitEnd { DestinationEdge, OriginEdge };

    /// How the path step just moved to is to be walked.
    struct Plan {
        enum class Kind {
            /// The path is walked to its end.
            EndOfPath,
            /// The step cannot be taken (a door entered other than by its front edge, or a step without
            /// its edges): stop where the character is.
            Stop,
            /// Write the step below and walk it.
            Walk,
        };
        Kind kind = Kind::EndOfPath;
        NavFace* startFace = nullptr;
        NavEdge* startEdge = nullptr;
        NavFace* endFace = nullptr;
        NavEdge* endEdge = nullptr;
        LocoStep::LocoStepType type = LocoStep::LocoStepType::Normal;
        /// The walk ends in the door face although the path goes on: break the walk before writing.
        bool breakFirst = false;

        /// Writes the planned step at progress 0 with its half-way point at 0.5.
        void WriteTo(LocoStep& step) const;
    };

    LocoPath() { _steps.reserve(kCapacity); }

    const std::vector<PathStep>& steps() const { return _steps; }
    bool empty() const { return _steps.empty(); }
    std::size_t capacity() const { return _steps.capacity(); }
    /// The step being walked; -1 before the first step of a new path starts.
    int index() const { return _index; }
    int remaining() const { return static_cast<int>(_steps.size()) - _index; }

    /// Empties the list; the index goes back to 0.
    void Clear();
    /// A new path on an empty list: every step is copied and the first is next.
    void Begin(const std::vector<PathStep>& newPath);
    /// A path queued while walking: the steps after the one in progress are replaced.
    void ReplaceAfterCurrent(const std::vector<PathStep>& newPath);
    /// With at least two steps, drops every step after the one in progress.
    void RemoveStepsNotInProgress();
    void RemoveLast();

    /// The last step's face; `currentFace` without a path.
    NavFace* Destination(NavFace* currentFace) const;
    /// The step after the one in progress, none at the end of the path.
    const PathStep* Next() const;
    /// Moving, and the step after the one in progress ends on a door face.
    bool FutureStepDestinationIsDoor(bool moving) const;
    /// Moving, and the face is the destination of the step being walked.
    bool CurrentStepDestIsFace(const NavFace* face, bool moving) const;
    /// Moving, and the face is the origin of the next path step, which is not the path's last.
    bool FutureStepOriginIsFace(const NavFace* face, bool moving) const;

    /// Moves on to the next path step and says how to walk it.
    Plan Advance(DoorExitEnd doorExitEnd);

    /// How fast the step's current half goes: 0.5 in the first half of a StartAtEdge step and the second
    /// half of an EndAtEdge one (a whole face is crossed), else 1.
    static float HalfRate(const LocoStep& step);
    /// Both faces present and flat: a step walked by the walk clip.
    static bool BothFlat(const LocoStep& step);

  private:
    std::vector<PathStep> _steps;
    int _index = 0;
};

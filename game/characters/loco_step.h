#pragma once
// LocoStep: where a character is on its way from one face to the next. A step runs from the centre of
// its start face through one of that face's edges, jumps to the linked edge of the next face (the two
// meet on screen, though they may lie apart in the world) and goes on to that face's centre; at doors
// one half may instead cross a whole face from edge to edge. Every locomotion owns one step for its
// life and rewrites it in place; nothing here allocates.

#include "engine/math/vector3.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"

class Locator;

/// One half of a step: towards the face (from the edge) or towards the edge (from the face).
class LocoHalfStep {
  public:
    enum class Direction { ToFace = 0, ToEdge = 1 };

    Direction direction = Direction::ToFace;
    /// Either may be none.
    NavFace* face = nullptr;
    NavEdge* edge = nullptr;

    void Setup(Direction newDirection, NavFace* newFace, NavEdge* newEdge) {
        direction = newDirection;
        face = newFace;
        edge = newEdge;
    }

    /// The edge when heading for the face, else the face.
    Locator* fromLocator() const {
        return direction == Direction::ToFace ? AsLocator(edge) : AsLocator(face);
    }
    /// The face when heading for the face, else the edge.
    Locator* toLocator() const { return direction == Direction::ToFace ? AsLocator(face) : AsLocator(edge); }

  private:
    static Locator* AsLocator(Locator* locator) { return locator; }
};

class LocoStep {
  public:
    enum class LocoStepType {
        Normal = 0,
        /// The first half crosses the start face from one edge to the other.
        StartAtEdge = 1,
        /// The second half crosses the end face and stops at its far edge.
        EndAtEdge = 2,
    };

    /// Made with the step and never replaced: setting a step overwrites their contents.
    LocoHalfStep start;
    LocoHalfStep end;
    /// 0 at the start face, 1 at the end face.
    float progress = 0.0f;
    /// The progress at which the step passes from its start half to its end half.
    float halfwayParam = 0.5f;
    LocoStepType locoStepType = LocoStepType::Normal;

    /// The half-way point itself still belongs to the first half.
    bool inFirstHalf() const { return progress <= halfwayParam; }
    const LocoHalfStep& currentHalfStep() const { return inFirstHalf() ? start : end; }
    /// The face the character counts as standing on.
    NavFace* currentFace() const { return currentHalfStep().face; }

    /// Both faces present and exactly one of them a stair run.
    bool StairTransition() const { return ExactlyOneIs(NavFace::NavFaceType::Stairs); }
    /// Both faces present and exactly one of them a ladder.
    bool LadderTransition() const { return ExactlyOneIs(NavFace::NavFaceType::Ladder); }
    /// Both faces are stair runs.
    bool StairMovement() const { return BothAre(NavFace::NavFaceType::Stairs); }
    /// Both faces are ladders.
    bool LadderMovement() const { return BothAre(NavFace::NavFaceType::Ladder); }

    /// Face centre to edge, then linked edge to face centre.
    void SetStep(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace, NavEdge* toFaceEdge,
                 float newProgress, float newHalfwayParam);
    /// Edge to face in the first half, face to edge in the second; atEdge says which half crosses a
    /// whole face. StartAtEdge and EndAtEdge steps need both edges.
    void SetStepToNavEdge(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace, NavEdge* toFaceEdge,
                          float newProgress, float newHalfwayParam, LocoStepType atEdge);
    /// Unchecked: locomotions clamp before they write.
    void SetProgress(float value) { progress = value; }

    /// The two steps share a face (start with start, start with end either way, or end with end).
    bool Overlaps(const LocoStep& other) const;

    /// The world point for the current progress. A step whose end half has no face, or that has no
    /// edge at all, stands at its start face's centre; a step without a start face (a locomotion not
    /// yet placed) gives the zero vector.
    engine::Vector3 GetCurrentWorldPosition() const;

  private:
    bool ExactlyOneIs(NavFace::NavFaceType type) const {
        if (start.face == nullptr || end.face == nullptr) return false;
        return (start.face->navFaceType == type) != (end.face->navFaceType == type);
    }
    bool BothAre(NavFace::NavFaceType type) const {
        if (start.face == nullptr || end.face == nullptr) return false;
        return start.face->navFaceType == type && end.face->navFaceType == type;
    }
};

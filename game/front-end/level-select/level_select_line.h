#pragma once
// LevelSelectLine: a line in the world through a list of points, drawn from its start up to a progress
// (0..1 of its length), with an optional effect at the drawn end. Lines chain: one animation fills a
// line, then its nextLine, and so on. The level select joins its buttons with them and its bookmarks
// animate them (AnimateToProgress is called by name).

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelSelectLine : public engine::Behaviour {
  public:
    /// The corners of the line, in order (their world positions count).
    std::vector<engine::Ref<engine::Transform>> points;
    /// Draws the line; it is given positions in this line's local space.
    engine::Ref<engine::LineRenderer> lineRenderer;
    /// Hide the line while it faces away from the current camera.
    bool hideWhenBackface = true;
    /// How much of the line is drawn, 0..1 of its total length.
    float progress = 1.0f;
    /// Filled after this one by an animation; may be empty.
    engine::Ref<LevelSelectLine> nextLine;
    /// Kept at the drawn end (a child of the line); may be empty.
    engine::Ref<engine::ParticleSystem> tipSystem;

    void Start() override;
    void LateUpdate() override;

    /// Sum of the distances between consecutive points; 0 for fewer than two.
    float GetTotalLength();
    /// The world point at the current progress: the last point when the whole line is drawn.
    engine::Vector3 GetPositionForProgressLS();
    void UpdateLine();
    /// Fills the line to targetProgress (clamped to 0..1) over duration seconds of scaled time, then
    /// the chain after it; at once under the replay flag or with no duration.
    engine::Routine AnimateToProgress(float targetProgress, float duration);

    static void RegisterType(engine::TypeBuilder<LevelSelectLine>& builder);

  private:
    /// The live points' world positions, into kept storage.
    void GatherPoints();
    /// Whether following nextLine from this line ever comes back to a line already passed.
    bool ChainLoops() const;

    std::vector<engine::Vector3> _worldPoints;
};

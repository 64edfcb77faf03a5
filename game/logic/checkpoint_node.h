#pragma once
// CheckpointNode: a bookmark of the scene's checkpoint graph that, when it runs, puts the scene into
// the state of its checkpoint: mover angles and displacements, the older geared drivers, the walkable
// graph and the characters' places, in that order, so characters land on faces already re-posed. It
// lists nothing below itself: it is run directly (by the resume load and the play-through) or by a
// chain, and always counts as finished playing.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "game/logic/bookmark.h"

class Mover;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CharacterLocator;

/// A mover's rotation angle at a checkpoint.
struct RotatorStartAngle {
    engine::Ref<Mover> mover;
    float angle = 0.0f;

    static void RegisterType(engine::TypeBuilder<RotatorStartAngle>& builder);
};

/// A mover's displacement along its track at a checkpoint.
struct DraggerStartDisplacement {
    engine::Ref<Mover> mover;
    float displacement = 0.0f;

    static void RegisterType(engine::TypeBuilder<DraggerStartDisplacement>& builder);
};

class CheckpointNode : public Bookmark {
  public:
    static constexpr const char* defaultCheckpointName = "Checkpoint";

    /// Authoring preview switch.
    bool preview = false;
    /// Whether the resume recording treats this node as a checkpoint; when clear the node only restores.
    bool useForSaveResume = true;
    std::vector<engine::Ref<CharacterLocator>> characterLocators;
    /// Applied in order: two entries for one mover leave the later angle.
    std::vector<RotatorStartAngle> rotatorAngles;
    std::vector<DraggerStartDisplacement> draggerDisplacements;

    /// Names the node when its name is empty; lists nothing below it.
    void OnInit() override;
    /// The restoration, then Finish. Entries whose mover or locator is gone are skipped with a line.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return name; }
    /// U+F0C7 for a resume checkpoint, else empty.
    std::string icon() const override;

    const engine::Color& customNodeColor() const { return _customNodeColor; }

    static void RegisterType(engine::TypeBuilder<CheckpointNode>& builder);

  private:
    void RestoreMovers();
    void PlaceCharacters();

    engine::Color _customNodeColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace GameLogic

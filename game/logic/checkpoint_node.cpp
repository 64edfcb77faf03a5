/*
 * Restores a checkpoint within one call of OnExecute. Movers and character locators come from the
 * node's own lists, while geared drivers and geometry chunks are found by searching for their
 * type. Each stage relies on the ones before it, so their order must stay. An entry that is gone
 * is logged and the remaining work still runs, so the node finishes either way.
 */
#include "game/logic/checkpoint_node.h"

#include <vector>

#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/character_locator.h"
#include "game/mechanisms/drivers/deprecated_dragger_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_geared_driver.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

// One body serves both geared driver classes, which need only enabled and ForceGearedObjectTarget.
// A disabled driver is left as it is.
template <class Driver>
void ForceEnabledGearedDrivers() {
    std::vector<Driver*> drivers;
    engine::FindObjectsOfType(drivers);
    for (Driver* driver : drivers)
        if (driver->enabled()) driver->ForceGearedObjectTarget();
}

}  // namespace

void RotatorStartAngle::RegisterType(engine::TypeBuilder<RotatorStartAngle>& builder) {
    builder.Field("mover", &RotatorStartAngle::mover).Field("angle", &RotatorStartAngle::angle);
}

void DraggerStartDisplacement::RegisterType(engine::TypeBuilder<DraggerStartDisplacement>& builder) {
    builder.Field("mover", &DraggerStartDisplacement::mover)
        .Field("displacement", &DraggerStartDisplacement::displacement);
}

void CheckpointNode::OnInit() {
    // An authored name is kept. The name also appears in the error lines of the restoration, so it
    // is filled in before the node runs.
    if (name.empty()) name = defaultCheckpointName;
}

std::string CheckpointNode::icon() const {
    return useForSaveResume ? "\xEF\x83\x87" : std::string();  // U+F0C7
}

void CheckpointNode::OnExecute() {
    // The movers go first, so the drivers forced next find the angles and displacements already
    // restored.
    RestoreMovers();
    ForceEnabledGearedDrivers<DEPRECATED_RotatorGearedDriver>();
    ForceEnabledGearedDrivers<DEPRECATED_DraggerGearedDriver>();

    // The walkable graph must follow the restored geometry before any character looks for a face.
    std::vector<GeoChunk*> chunks;
    engine::FindObjectsOfType(chunks);
    // Every chunk updates before the single call on the service, which would otherwise work while
    // some chunks still had their old nav. Without a service the characters are still tried, and a
    // locator that has a character then logs its missing face.
    for (GeoChunk* chunk : chunks) chunk->UpdateNav();
    if (const engine::Ref<NavService> nav = NavService::Instance())
        nav->UpdateFaceCameraPositionAndEdgeVectors();

    PlaceCharacters();
    Finish();
}

void CheckpointNode::RestoreMovers() {
    for (const RotatorStartAngle& entry : rotatorAngles) {
        if (Mover* mover = entry.mover.Get())
            mover->rotator.SetRotationToAngle(entry.angle);
        else
            D::Error("SaveResume", "CheckpointNode: " + name + " has a rotator angle without a mover", this);
    }
    // Displacements follow after all the angles, so a mover named in both lists gets its angle
    // first.
    for (const DraggerStartDisplacement& entry : draggerDisplacements) {
        if (Mover* mover = entry.mover.Get())
            mover->translator.SetDisplacement(entry.displacement);
        else
            D::Error("SaveResume", "CheckpointNode: " + name + " has a dragger displacement without a mover",
                     this);
    }
}

void CheckpointNode::PlaceCharacters() {
    // Locators run in list order: if two of them place the same character, it ends up at the later
    // one. A locator that exists but cannot place its character logs that itself, and the loop
    // goes on.
    for (const engine::Ref<CharacterLocator>& ref : characterLocators) {
        if (CharacterLocator* locator = ref.Get())
            locator->TeleportCharacter();
        else
            D::Error("SaveResume", "CheckpointNode: " + name + " has a character locator that is gone", this);
    }
}

void CheckpointNode::RegisterType(engine::TypeBuilder<CheckpointNode>& builder) {
    builder.Field("preview", &CheckpointNode::preview)
        .Field("useForSaveResume", &CheckpointNode::useForSaveResume)
        .Field("characterLocators", &CheckpointNode::characterLocators)
        .Field("rotatorAngles", &CheckpointNode::rotatorAngles)
        .Field("draggerDisplacements", &CheckpointNode::draggerDisplacements)
        .Field("_customNodeColor", &CheckpointNode::_customNodeColor);
}

}  // namespace GameLogic

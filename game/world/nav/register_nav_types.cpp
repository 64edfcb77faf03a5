/*
 * Describes the navigation enums, records and components to the reflection layer, pairing C++
 * types and members with the strings they are known by. It runs as one straight sequence: enums,
 * then plain records, then components, with a base class registered ahead of the classes that name
 * it as their second template argument. The strings are independent of the C++ identifiers, so
 * renaming a member in code leaves its registered name as it was, while editing a string changes
 * what lookups by name must use.
 */
#include "game/world/nav/register_nav_types.h"

#include "game/characters/base_character_locomotion.h"
#include "game/foundation/services/registration.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/character_nav_detector.h"
#include "game/world/nav/flood_fill_pathfinder.h"
#include "game/world/nav/interdimensional_nav_indicator.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_blocker_plane.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge_creator.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_creator.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/world_base.h"
#include "game/world/nav/world_cube.h"
#include "game/world/nav/world_face.h"

namespace {

using engine::Overload;

}  // namespace

void RegisterNavTypes() {
    // Nested enums are registered with their owner's name and a dot, so the string differs from
    // the C++ spelling with its double colon.
    RegisterEnum<NavFace::NavFaceType>("NavFace.NavFaceType");
    RegisterEnum<NavFace::NavAudioType>("NavFace.NavAudioType");
    RegisterEnum<NavEdgeLink::NavLinkType>("NavEdgeLink.NavLinkType");
    RegisterEnum<NavBlockerType>("NavBlockerType");
    RegisterRecord<NavEdgeCreator>("NavEdgeCreator", [](auto& t) {
        t.Field("enabled", &NavEdgeCreator::enabled)
            .Field("localPosition", &NavEdgeCreator::localPosition)
            .Field("localRotation", &NavEdgeCreator::localRotation)
            .Field("width", &NavEdgeCreator::width);
    });
    // Registered after NavEdgeCreator, the record for single edges, while this one exposes a field
    // named edges.
    RegisterRecord<NavFaceCreator>("NavFaceCreator", [](auto& t) {
        t.Field("enabled", &NavFaceCreator::enabled)
            .Field("localPosition", &NavFaceCreator::localPosition)
            .Field("localRotation", &NavFaceCreator::localRotation)
            .Field("edges", &NavFaceCreator::edges);
    });
    RegisterComponent<NavService>("NavService");
    RegisterComponent<NavBlocker>("NavBlocker");
    // The second template argument names the base, here NavBlocker, which the line above has
    // already registered.
    RegisterComponent<NavBlockerPlane, NavBlocker>("NavBlockerPlane");
    RegisterComponent<NavBlockerVolume, NavBlocker>("NavBlockerVolume");
    // RegisterPathTypes uses the same strings for both path finders, so a renaming has to be made
    // in both places.
    RegisterComponent<AStarPathfinder>("AStarPathfinder");
    RegisterComponent<FloodFillPathfinder>("FloodFillPathfinder");
    // These three names also appear in RegisterTapToWalkTypes and must stay equal to the ones
    // there.
    RegisterComponent<NavInput>("NavInput");
    RegisterComponent<NavIndicator>("NavIndicator");
    RegisterComponent<InterdimensionalNavIndicator, NavIndicator>("InterdimensionalNavIndicator");
    using engine::Overload;
    RegisterComponent<WorldBase>("WorldBase", [](auto& t) {
        t.Field("navFaceType", &WorldBase::navFaceType)
            .Field("navAudioType", &WorldBase::navAudioType)
            .Field("hasManualDepthOffset", &WorldBase::hasManualDepthOffset)
            .Field("manualDepthOffset", &WorldBase::manualDepthOffset)
            .Method("Highlight", &WorldBase::Highlight);
    });
    // Lists just what the holder adds; the face type, audio type and depth offset fields are
    // listed on its base, WorldBase.
    RegisterComponent<NavFaceHolder, WorldBase>("NavFaceHolder", [](auto& t) {
        t.Field("offScreen", &NavFaceHolder::offScreen)
            .Method("SetHolderFacePositionRotation", &NavFaceHolder::SetHolderFacePositionRotation);
    });
    RegisterComponent<NavEdgeHolder>("NavEdgeHolder", [](auto& t) {
        t.Field("isClosedEdge", &NavEdgeHolder::isClosedEdge).Method("Init", &NavEdgeHolder::Init);
    });
    RegisterComponent<WorldFace, WorldBase>("WorldFace", [](auto& t) {
        t.Field("edgeAPosition", &WorldFace::edgeAPosition)
            .Field("edgeBPosition", &WorldFace::edgeBPosition)
            .Field("edgeCPosition", &WorldFace::edgeCPosition)
            .Field("edgeDPosition", &WorldFace::edgeDPosition)
            .Method("Init", &WorldFace::Init);
    });
    RegisterComponent<WorldCube>("WorldCube",
                                 [](auto& t) { t.Field("enabledFaces", &WorldCube::enabledFaces); });
    RegisterComponent<CharacterNavDetector>("CharacterNavDetector", [](auto& t) {
        t.Field("transformToSearch", &CharacterNavDetector::transformToSearch)
            .Method("FindObjects", &CharacterNavDetector::FindObjects)
            .Method("IsCharacterOnNav", Overload<>(&CharacterNavDetector::IsCharacterOnNav))
            .Method("IsCharacterOnNav",
                    Overload<const BaseCharacterLocomotion*>(&CharacterNavDetector::IsCharacterOnNav),
                    {"character"});
    });
}

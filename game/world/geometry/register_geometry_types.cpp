#include "game/world/geometry/register_geometry_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine_types.h"
#include "game/characters/base_character_locomotion.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/world/geometry/generated_mesh_collection.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/character_nav_detector.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/register_nav_types.h"
#include "game/world/nav/world_base.h"
#include "game/world/nav/world_cube.h"
#include "game/world/nav/world_face.h"

namespace {

using engine::TypeRegistry;

using engine::Unregistered;

/// What a designer sets on a face: shared by the face object and its stored entry.
template <class T>
void AddFaceSettingsFields(engine::TypeBuilder<T>& builder) {
    builder.Field("enabled", &GeoFaceSettings::enabled)
        .Field("mesh", &GeoFaceSettings::mesh)
        .Field("texture", &GeoFaceSettings::texture)
        .Field("hasNav", &GeoFaceSettings::hasNav)
        .Field("cullUnusedEdges", &GeoFaceSettings::cullUnusedEdges)
        .Field("hasManualDepthOffset", &GeoFaceSettings::hasManualDepthOffset)
        .Field("manualDepthOffset", &GeoFaceSettings::manualDepthOffset)
        .Field("navAudioType", &GeoFaceSettings::navAudioType)
        .Field("navType", &GeoFaceSettings::navType)
        .Field("rotation", &GeoFaceSettings::rotation);
}

void RegisterGeometryAssets() {
    if (Unregistered<GeoFace::NavType>())
        TypeRegistry::RegisterEnum<GeoFace::NavType>("GeoFace.NavType", kGameModule,
                                                     {{"Flat", 0}, {"Stairs", 1}, {"Ladder", 2}});
    if (Unregistered<GeoFace>()) {
        auto builder = TypeRegistry::Register<GeoFace>("GeoFace", kGameModule);
        builder.Base<engine::ScriptableObject>()
            .Field("faceId", &GeoFace::faceId)
            .Field("isInner", &GeoFace::isInner)
            .Field("normal", &GeoFace::normal)
            .Field("up", &GeoFace::up);
        AddFaceSettingsFields(builder);
    }
    if (Unregistered<GeoBlock>())
        TypeRegistry::Register<GeoBlock>("GeoBlock", kGameModule)
            .Base<engine::ScriptableObject>()
            .Field("blockId", &GeoBlock::blockId)
            .Field("localPosition", &GeoBlock::localPosition)
            .Field("localRotation", &GeoBlock::localRotation)
            .Field("faces", &GeoBlock::faces)
            .Method("InitWithID", &GeoBlock::InitWithID, {"_idIndex"})
            .Method("AddFace", &GeoBlock::AddFace, {"idx", "normal", "up"});
    if (Unregistered<GeoFaceNavPair>())
        TypeRegistry::Register<GeoFaceNavPair>("GeoFaceNavPair", kGameModule)
            .Base<engine::ScriptableObject>()
            .Field("geoFaceId", &GeoFaceNavPair::geoFaceId);
}

void RegisterChunk() {
    using Side = GeoChunk::Side;
    using FaceEntry = GeoChunk::FaceEntry;
    using BlockEntry = GeoChunk::BlockEntry;
    if (Unregistered<Side>())
        TypeRegistry::RegisterEnum<Side>(
            "GeoChunk.Side", kGameModule,
            {{"Top", 0}, {"Bottom", 1}, {"Left", 2}, {"Right", 3}, {"Front", 4}, {"Back", 5}});
    if (Unregistered<FaceEntry>()) {
        auto builder = TypeRegistry::Register<FaceEntry>("GeoChunk.FaceEntry", kGameModule);
        builder.Field("side", &FaceEntry::side);
        AddFaceSettingsFields(builder);
        builder.Field("eulerAngles", &FaceEntry::eulerAngles)
            .Field("normal", &FaceEntry::normal)
            .Field("up", &FaceEntry::up);
    }
    if (Unregistered<BlockEntry>())
        TypeRegistry::Register<BlockEntry>("GeoChunk.BlockEntry", kGameModule)
            .Field("blockId", &BlockEntry::blockId)
            .Field("localPosition", &BlockEntry::localPosition)
            .Field("localRotation", &BlockEntry::localRotation)
            .Field("localEulerAngles", &BlockEntry::localEulerAngles)
            .Field("faces", &BlockEntry::faces);
    if (Unregistered<GeoChunk>()) {
        auto builder = TypeRegistry::Register<GeoChunk>("GeoChunk", kGameModule);
        builder.Base<engine::Behaviour>();
        GeoChunk::RegisterType(builder);
    }
    if (Unregistered<GeneratedMeshCollection>())
        TypeRegistry::Register<GeneratedMeshCollection>("GeneratedMeshCollection", kGameModule)
            .Base<engine::Behaviour>()
            .Field("meshKeys", &GeneratedMeshCollection::meshKeys)
            .Field("meshes", &GeneratedMeshCollection::meshes);
}

void RegisterFaceHosts() {
    using engine::Behaviour;
    using engine::Overload;
    if (Unregistered<WorldBase>())
        TypeRegistry::Register<WorldBase>("WorldBase", kGameModule)
            .Base<Behaviour>()
            .Field("navFaceType", &WorldBase::navFaceType)
            .Field("navAudioType", &WorldBase::navAudioType)
            .Field("hasManualDepthOffset", &WorldBase::hasManualDepthOffset)
            .Field("manualDepthOffset", &WorldBase::manualDepthOffset)
            .Method("Highlight", &WorldBase::Highlight);
    if (Unregistered<NavFaceHolder>())
        TypeRegistry::Register<NavFaceHolder>("NavFaceHolder", kGameModule)
            .Base<WorldBase>()
            .Field("offScreen", &NavFaceHolder::offScreen)
            .Method("SetHolderFacePositionRotation", &NavFaceHolder::SetHolderFacePositionRotation);
    if (Unregistered<NavEdgeHolder>())
        TypeRegistry::Register<NavEdgeHolder>("NavEdgeHolder", kGameModule)
            .Base<Behaviour>()
            .Field("isClosedEdge", &NavEdgeHolder::isClosedEdge)
            .Method("Init", &NavEdgeHolder::Init);
    if (Unregistered<WorldFace>())
        TypeRegistry::Register<WorldFace>("WorldFace", kGameModule)
            .Base<WorldBase>()
            .Field("edgeAPosition", &WorldFace::edgeAPosition)
            .Field("edgeBPosition", &WorldFace::edgeBPosition)
            .Field("edgeCPosition", &WorldFace::edgeCPosition)
            .Field("edgeDPosition", &WorldFace::edgeDPosition)
            .Method("Init", &WorldFace::Init);
    if (Unregistered<WorldCube>())
        TypeRegistry::Register<WorldCube>("WorldCube", kGameModule)
            .Base<Behaviour>()
            .Field("enabledFaces", &WorldCube::enabledFaces);
    if (Unregistered<CharacterNavDetector>())
        TypeRegistry::Register<CharacterNavDetector>("CharacterNavDetector", kGameModule)
            .Base<Behaviour>()
            .Field("transformToSearch", &CharacterNavDetector::transformToSearch)
            .Method("FindObjects", &CharacterNavDetector::FindObjects)
            .Method("IsCharacterOnNav", Overload<>(&CharacterNavDetector::IsCharacterOnNav))
            .Method("IsCharacterOnNav",
                    Overload<const BaseCharacterLocomotion*>(&CharacterNavDetector::IsCharacterOnNav),
                    {"character"});
}

}  // namespace

void RegisterGeometryTypes() {
    engine::RegisterEngineTypes();  // before the stand-ins below, so the engine's own always win
    RegisterNavTypes();             // the face enumerations
    RegisterGeometryAssets();
    RegisterChunk();
    RegisterFaceHosts();
}

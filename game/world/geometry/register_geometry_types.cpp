/*
 * Describes the geometry types to the engine's reflection: names, fields and a few callable
 * methods. A face exists in two forms, the live GeoFace and the stored GeoChunk.FaceEntry, and
 * both take their designer settings from one template so that the two field lists cannot drift
 * apart. The remaining fields differ by form: the live types list ids and computed state, the
 * stored records list sides and optional overrides.
 */
#include "game/world/geometry/register_geometry_types.h"

#include "engine/assets/scriptable_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "game/foundation/services/registration.h"
#include "game/world/geometry/generated_mesh_collection.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/geo_face_nav_pair.h"

namespace {

/// What a designer sets on a face: shared by the face object and its stored entry.
template <class T>
void AddFaceSettingsFields(engine::TypeBuilder<T>& builder) {
    // A setting added to GeoFaceSettings must be listed here as well, or both the face and its
    // stored entry lack it in their field lists. T has to derive from GeoFaceSettings for these
    // member pointers to fit.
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

}  // namespace

void RegisterGeometryTypes() {
    // GeoFace inherits NavType from GeoFaceSettings, so this one registration also serves the
    // stored entry.
    RegisterEnum<GeoFace::NavType>("GeoFace.NavType");
    RegisterComponent<GeoFace, engine::ScriptableObject>("GeoFace", [](auto& t) {
        t.Field("faceId", &GeoFace::faceId)
            .Field("isInner", &GeoFace::isInner)
            .Field("normal", &GeoFace::normal)
            .Field("up", &GeoFace::up);
        AddFaceSettingsFields(t);
    });
    RegisterComponent<GeoBlock, engine::ScriptableObject>("GeoBlock", [](auto& t) {
        // InitWithID takes the id index, not the id: index 2 gives block id 20.
        t.Field("blockId", &GeoBlock::blockId)
            .Field("localPosition", &GeoBlock::localPosition)
            .Field("localRotation", &GeoBlock::localRotation)
            .Field("faces", &GeoBlock::faces)
            .Method("InitWithID", &GeoBlock::InitWithID, {"_idIndex"})
            .Method("AddFace", &GeoBlock::AddFace, {"idx", "normal", "up"});
    });
    // navFace is not listed: the walkable face is made while playing, and only the id of its
    // geometry face is described.
    RegisterComponent<GeoFaceNavPair, engine::ScriptableObject>(
        "GeoFaceNavPair", [](auto& t) { t.Field("geoFaceId", &GeoFaceNavPair::geoFaceId); });
    using Side = GeoChunk::Side;
    using FaceEntry = GeoChunk::FaceEntry;
    using BlockEntry = GeoChunk::BlockEntry;
    RegisterEnum<Side>("GeoChunk.Side");
    RegisterRecord<FaceEntry>("GeoChunk.FaceEntry", [](auto& t) {
        t.Field("side", &FaceEntry::side);
        AddFaceSettingsFields(t);
        // Optional values: eulerAngles replaces rotation when present, and normal and up replace
        // the slot's own axes.
        t.Field("eulerAngles", &FaceEntry::eulerAngles)
            .Field("normal", &FaceEntry::normal)
            .Field("up", &FaceEntry::up);
    });
    // localEulerAngles is an alternative to localRotation that is read but not written:
    // StoredFormOfBlocks fills localRotation alone.
    RegisterRecord<BlockEntry>("GeoChunk.BlockEntry", [](auto& t) {
        t.Field("blockId", &BlockEntry::blockId)
            .Field("localPosition", &BlockEntry::localPosition)
            .Field("localRotation", &BlockEntry::localRotation)
            .Field("localEulerAngles", &BlockEntry::localEulerAngles)
            .Field("faces", &BlockEntry::faces);
    });
    RegisterComponent<GeoChunk>("GeoChunk");
    RegisterComponent<GeneratedMeshCollection>("GeneratedMeshCollection", [](auto& t) {
        t.Field("meshKeys", &GeneratedMeshCollection::meshKeys)
            .Field("meshes", &GeneratedMeshCollection::meshes);
    });
}

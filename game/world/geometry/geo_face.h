#pragma once
// GeoFace: one of the six faces of a block (GeoBlock) of a block chunk (GeoChunk). A face is a plain
// quad textured from a sprite, or carries a mesh of its own (a ladder, stairs, a decoration); it can
// be switched off and marked walkable.
//
// GeoFaceSettings holds what a designer sets on a face. The chunk's stored form (see CHUNK_FORMAT.md)
// lists those settings per face, so the face and its stored entry share one record.

#include <cstdint>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/world/nav/nav_face.h"

namespace engine {
class Mesh;
class Sprite;
}  // namespace engine

struct GeoFaceSettings {
    /// How the face's walkable face is shaped and posed. Stored by number or by name.
    enum class NavType : std::int32_t { Flat = 0, Stairs = 1, Ladder = 2 };

    /// A disabled face is left out of the mesh (it may still be walkable, see hasNav).
    bool enabled = true;
    /// Custom geometry in the face's frame; none means a quad.
    engine::Ref<engine::Mesh> mesh;
    /// Texture region of this face; none means the chunk's defaultFaceTexture.
    engine::Ref<engine::Sprite> texture;
    /// Walkable: the chunk makes a walkable face for it while playing.
    bool hasNav = false;
    /// Copied to the walkable face.
    bool cullUnusedEdges = false;
    /// A designer depth offset for characters drawn on this face.
    bool hasManualDepthOffset = false;
    float manualDepthOffset = 0.0f;
    /// Footstep surface of the walkable face.
    NavFace::NavAudioType navAudioType = NavFace::NavAudioType::Default;
    NavType navType = NavType::Flat;
    /// Extra rotation of the face inside its block (F in the chunk's pose formulas).
    engine::Quaternion rotation = engine::Quaternion::identity;

    /// Rotations compare as the engine's approximate equality does.
    bool operator==(const GeoFaceSettings& other) const = default;
};

class GeoFace final : public engine::ScriptableObject, public GeoFaceSettings {
  public:
    GeoFace() { name = "GeoFace"; }

    /// Block id + slot + 1.
    int faceId = 0;
    /// Hidden by a neighbouring block's face; computed by the chunk's inner-face pass.
    bool isInner = false;
    /// Outward direction and up direction in block space, set at creation from the slot.
    engine::Vector3 normal{0.0f, 0.0f, 0.0f};
    engine::Vector3 up{0.0f, 0.0f, 0.0f};

    /// A new face object with the same fields.
    GeoFace* Clone() const;
};

template <>
struct engine::EnumNames<GeoFace::NavType> {
    static constexpr engine::EnumName values[] = {{"Flat", 0}, {"Stairs", 1}, {"Ladder", 2}};
};

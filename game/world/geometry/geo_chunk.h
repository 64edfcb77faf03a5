#pragma once
// GeoChunk: a group of unit blocks (GeoBlock) that makes most of a level's visible and walkable
// geometry. It builds one mesh from its visible faces for the mesh filter on its object, and while
// playing it turns its walkable faces into faces of the navigation graph and keeps them posed where
// its geometry is.
//
// Geometry (geo_chunk.cpp, geo_chunk_mesh.cpp): blocks by id, the inner-face pass (a face hidden by a
// neighbour's face is left out of the mesh and of navigation), the mesh build, pose queries.
// Navigation (geo_chunk_nav.cpp): generation on the first enabling with a service present,
// registration following the enabled state, re-pose in the per-frame step after any move.
// Stored form (geo_chunk_stored_form.cpp): the scene holds a block list with per-face settings (see
// CHUNK_FORMAT.md); loading makes the block and face objects, then the inner faces and the mesh.
//
// Pose notation: C is the chunk's world rotation, B a block's localRotation, F a face's rotation, n
// and u the face's normal and up; rotations compose right to left (C*B*F applies F first).

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/serialization_callback_receiver.h"
#include "engine/reflect/type_builder.h"
#include "game/world/geometry/geo_constants.h"
#include "game/world/geometry/geo_face.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Sprite;
}  // namespace engine

class GeoBlock;
class GeoFaceNavPair;
class NavFace;

class GeoChunk final : public engine::Behaviour, public engine::ISerializationCallbackReceiver {
  public:
    /// A block's face slots by name, for the stored form.
    enum class Side : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3, Front = 4, Back = 5 };

    /// What a face entry holds until the file names its side.
    static constexpr Side kNoSide = static_cast<Side>(-1);

    /// One face's settings in the stored form; faces a block lists no entry for keep the defaults.
    struct FaceEntry : GeoFaceSettings {
        Side side = kNoSide;
        /// Degrees; when given, stands in for rotation (easier to write by hand).
        std::optional<engine::Vector3> eulerAngles;
        /// Only when they differ from the slot's own axes.
        std::optional<engine::Vector3> normal;
        std::optional<engine::Vector3> up;

        bool operator==(const FaceEntry& other) const = default;
    };

    /// One block in the stored form.
    struct BlockEntry {
        /// 0 takes the chunk's next id that the list does not give; otherwise a positive multiple of 10,
        /// unique in the chunk.
        int blockId = 0;
        engine::Vector3 localPosition{0.0f, 0.0f, 0.0f};
        engine::Quaternion localRotation = engine::Quaternion::identity;
        /// Degrees; when given, stands in for localRotation.
        std::optional<engine::Vector3> localEulerAngles;
        std::vector<FaceEntry> faces;

        bool operator==(const BlockEntry& other) const = default;
    };

    /// Declared for the editor's drawing; nothing here reads it.
    static inline bool DrawWireframes = false;

    GeoChunk();
    ~GeoChunk() override;

    /// Texture region for quads whose face has no texture; none means UVs over 0..1.
    engine::Ref<engine::Sprite> defaultFaceTexture;
    /// The blocks, in creation order. An entry may read null once its block is gone.
    std::vector<engine::Ref<GeoBlock>> blocks;
    /// One entry per walkable face made, in generation order.
    std::vector<engine::Ref<GeoFaceNavPair>> geoFaceNavPairs;
    /// Passed to every walkable face made.
    bool offScreenNav = false;
    /// Leave faces that point away from the camera out of the mesh.
    bool cullBackFaces = false;

    // ---- Engine entry points ----
    /// The editor's notice when the component is added or reset: one block at the origin and its mesh.
    void Reset();
    /// Builds the mesh of a chunk whose geometry was just loaded.
    void Awake() override;
    /// While playing: makes the walkable faces (first time with a service), registers them and asks
    /// for a re-pose in the first per-frame step.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// While playing: destroys the block, face and pair objects.
    void OnDestroy() override;

    // ---- Geometry ----
    /// Finds the mesh filter and renderer on the same object when they are missing.
    void CheckRequiredComponents();
    /// A new block with the next id, at the origin with identity rotation, appended to blocks.
    GeoBlock* AddBlock();
    void UpdateChunk() { UpdateChunk(false); }
    void UpdateChunk(bool generateUV2s);
    void GenerateUV2s() { UpdateChunk(true); }
    /// Marks every face hidden by the face of a neighbouring block as inner.
    void UpdateInnerFaces();
    /// Replaces the filter's mesh with one built from the visible faces. Nothing without a filter.
    /// Keeps the old mesh's secondary UVs when updateUV2s is false and the vertex count is unchanged.
    void UpdateMesh(bool updateUV2s);

    /// The occluding face hides the face: it is enabled, has no mesh or the face's very mesh, and the
    /// face's mesh stays on the outer side of the block.
    static bool IsFaceOccludedByFace(const GeoFace& face, const GeoFace& occludingFace);
    /// No mesh, or a mesh whose local bounds do not reach below y = 0.
    static bool IsFaceMeshOnlyExternal(const engine::Mesh* mesh);
    /// The first block at the position (the engine's vector equality), or null.
    GeoBlock* FindBlockAtLocalPosition(engine::Vector3 localPosition) const;
    /// The first face of block, in slot order, whose chunk-space normal is opposite the match face's.
    static GeoFace* FindAdjoiningFaceInBlock(const GeoBlock& matchFaceBlock, const GeoFace& matchFace,
                                             const GeoBlock& block);

    GeoBlock* GetBlockWithID(int blockID) const;
    /// The face in slot faceID mod 10 - 1 of block faceID / 10 * 10; null when there is none.
    GeoFace* GetFaceWithID(int faceID) const;
    GeoBlock* GetBlockForFace(const GeoFace& face) const;

    // Pose queries from the current chunk transform (position queries apply its scale too). A face
    // that belongs to no block of this chunk logs an error and is taken as standing in a block at the
    // chunk's origin.
    engine::Vector3 GetLocalPositionOfFace(const GeoFace& face) const;
    engine::Vector3 GetWorldPositionOfFace(const GeoFace& face) const;
    engine::Vector3 GetFaceWorldPosition(const GeoFace& face) const { return GetWorldPositionOfFace(face); }
    engine::Vector3 GetWorldPositionOfBlock(const GeoBlock& block) const;
    /// B*F*(up onto n).
    engine::Quaternion GetLocalRotationOfFace(const GeoFace& face) const;
    /// C*B*F*(up onto n).
    engine::Quaternion GetWorldRotationOfFace(const GeoFace& face) const;
    engine::Quaternion GetFaceWorldOrientation(const GeoFace& face) const {
        return GetWorldRotationOfFace(face);
    }
    /// (C*B*F) applied to d.
    engine::Vector3 GetFaceWorldDirection(const GeoFace& face, engine::Vector3 d) const;
    engine::Vector3 GetFaceWorldNormal(const GeoFace& face) const;

    /// Names the block and face objects, then gives this chunk copies of its objects when another
    /// chunk of the scene has the very same first block (a duplicated chunk).
    void CheckScriptableObjectInstances();
    /// Replaces every block (with copies of its faces) and every pair with a copy.
    void ReinstantiateScriptableObjects();

    // ---- Navigation ----
    /// Makes the walkable faces and their pairs, once per chunk, when a navigation service exists.
    void GenerateNavFaces();
    void RegisterNav();
    /// The pairs and their faces stay for a later registration.
    void UnRegisterNav();
    /// Re-poses the walkable faces when the chunk's transform changed and a service exists.
    void UpdateNav();
    /// Re-poses every paired walkable face and marks it dirty.
    void UpdateNavPositionAndOrientation();
    /// Null when the face has no walkable face.
    NavFace* GetNavFaceFromGeoFace(const GeoFace& geoFace) const;
    /// -1 when the face is none of this chunk's.
    int GetFaceIdForNavFace(const NavFace* face) const;

    // ---- Stored form ----
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;

    engine::MeshFilter* meshFilter() const;
    engine::MeshRenderer* meshRenderer() const;
    bool hasCreatedGeoFaceNavPairs() const { return _hasCreatedGeoFaceNavPairs; }
    int idCounter() const { return _idCounter; }

    /// Registers the stored fields, which are private.
    static void RegisterType(engine::TypeBuilder<GeoChunk>& builder);

  private:
    /// Where a face's walkable face stands and how it is turned, by the face's navType.
    void NavPose(const GeoBlock& block, const GeoFace& face, engine::Vector3& position,
                 engine::Quaternion& rotation) const;
    std::shared_ptr<NavFace> MakeNavFace(const GeoBlock& block, const GeoFace& face) const;
    /// The face with the id and its block; null (block too, when it is missing) when there is none.
    GeoFace* FindFace(int faceID, const GeoBlock*& block) const;
    /// The face's block, or null after an error line.
    const GeoBlock* BlockOfFaceOrReport(const GeoFace& face) const;
    void DestroyGeometryObjects();
    /// The live blocks in their stored form.
    std::vector<BlockEntry> StoredFormOfBlocks() const;
    void RebuildFromStored(const std::vector<BlockEntry>& entries);

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    bool _hasCreatedGeoFaceNavPairs = false;
    /// Last block id index handed out.
    int _idCounter = kGeoFirstIdCounter;
    /// Editor selection by id, stored with the scene; ChunkEditing reads and writes it.
    friend class ChunkEditing;
    std::vector<int> _selectedBlocks;
    std::vector<int> _selectedFaces;

    /// The block list as the scene stores it: filled before a write, consumed (and emptied) after a
    /// read. A read that does not name the blocks, or names them as they are, leaves the live objects.
    std::optional<std::vector<BlockEntry>> _storedBlocks;
    /// Geometry arrived before set-up; the mesh is built there, once the scene's camera is live.
    bool _buildMeshOnSetUp = false;
};

template <>
struct engine::EnumNames<GeoChunk::Side> {
    static constexpr engine::EnumName values[] = {{"Top", 0},   {"Bottom", 1}, {"Left", 2},
                                                  {"Right", 3}, {"Front", 4},  {"Back", 5}};
};

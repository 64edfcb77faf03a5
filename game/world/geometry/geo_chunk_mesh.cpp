// GeoChunk: the mesh build.

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/sprite.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "tavik-common/core/Console/d.h"

using engine::Color32;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

/// The part of the texture a face's UVs span.
struct UvRegion {
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

UvRegion RegionOf(const engine::Sprite* sprite) {
    if (sprite == nullptr) return {};
    const auto& uv = sprite->uv();
    return {uv[1].x, uv[1].y, uv[3].x - uv[1].x, uv[3].y - uv[1].y};
}

/// The growing arrays of the chunk mesh.
struct MeshLists {
    // Vertices, normals and UVs run in parallel: whatever adds a vertex must add one entry to
    // each, even a placeholder, or later faces read their neighbours' values.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    // Indices into the whole chunk's vertex list, not into one face's.
    std::vector<int> triangles;
    std::vector<Color32> colours;
    /// False once a face mesh brought no colour per vertex: a colour list shorter than the vertex
    /// list is corrupt, so the chunk mesh then carries none at all.
    bool coloursComplete = true;
};

// Compares mesh pointers over the filters found in the loaded scenes. UpdateMesh asks this before
// destroying its old mesh, because another object's filter may still draw the same one.
bool SharedByAnotherFilter(const engine::Mesh* mesh, const engine::MeshFilter* own) {
    bool shared = false;
    std::vector<engine::MeshFilter*> filters;
    engine::SceneManager::ForEachLoadedScene([&](engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects()) root->GetComponentsInChildren(filters, true);
    });
    for (const engine::MeshFilter* filter : filters)
        if (filter != own && filter->sharedMesh() == mesh) shared = true;
    return shared;
}

void AddQuad(MeshLists& lists, Vector3 blockPosition, Quaternion blockFace, const GeoFace& face,
             const UvRegion& region) {
    // Taken before the corners are appended, so the six indices below start at this quad's first
    // vertex.
    const int base = static_cast<int>(lists.vertices.size());
    const Vector3 n = face.normal;
    const Vector3 u = face.up;
    // With n = (0, 1, 0) and u = (0, 0, 1), r is (-1, 0, 0) and the corners are (±0.5, 0.5, ±0.5):
    // a unit square half a unit out from the block's centre. This needs n and u to be
    // perpendicular unit vectors.
    const Vector3 r = Vector3::Cross(u, n);
    const Vector3 corners[4] = {(n - u - r) / 2.0f, (n - u + r) / 2.0f, (n + u - r) / 2.0f,
                                (n + u + r) / 2.0f};
    for (const Vector3& corner : corners) lists.vertices.push_back(blockPosition + blockFace * corner);
    const float right = region.left + region.width;
    const float top = region.bottom + region.height;
    // Same order as the corners: the -r side takes the region's right edge and the +r side its
    // left.
    lists.uvs.insert(lists.uvs.end(), {Vector2{right, region.bottom}, Vector2{region.left, region.bottom},
                                       Vector2{right, top}, Vector2{region.left, top}});
    const Vector3 normal = blockFace * n;
    lists.normals.insert(lists.normals.end(), 4, normal);
    // Both triangles wind the same way: the cross product of their edges is r x u, which equals n,
    // so they face along the normal. Changing the corner order means changing this list too.
    lists.triangles.insert(lists.triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    lists.colours.insert(
        lists.colours.end(), 4,
        Color32(kGeoQuadColourChannel, kGeoQuadColourChannel, kGeoQuadColourChannel, kGeoQuadColourAlpha));
}

void AddFaceMesh(MeshLists& lists, Vector3 blockPosition, const GeoBlock& block, const GeoFace& face,
                 const engine::Mesh& faceMesh, const UvRegion& region, const engine::Mesh& chunkMesh) {
    const int count = faceMesh.vertexCount();
    // Tested before anything is appended, so a rejected mesh leaves the lists as they were and
    // only this face is missing.
    if (!faceMesh.IsSubMeshDrawable(0)) {
        D::Error("Mesh " + faceMesh.name + " has triangles naming vertices it does not have; face " +
                     std::to_string(face.faceId) + " left out",
                 &chunkMesh);
        return;
    }
    const int base = static_cast<int>(lists.vertices.size());
    // Face meshes are modelled with +z pointing out of the block and +y along the face's up; this
    // turns them onto the slot's axes.
    const Quaternion look = Quaternion::LookRotation(face.normal, face.up);
    const Quaternion blockFace = block.localRotation * face.rotation;
    const Quaternion normalTurn = block.localRotation * look * face.rotation;
    const Vector3 centre = face.normal * kGeoHalfBlock;

    const auto& uvs = faceMesh.uv();
    const bool uvsMatch = static_cast<int>(uvs.size()) == count;
    if (!uvsMatch)
        D::Error("Mesh " + faceMesh.name + " has " + std::to_string(uvs.size()) + " UVs, should be " +
                     std::to_string(count),
                 &chunkMesh);
    const auto& normals = faceMesh.normals();
    const bool normalsMatch = static_cast<int>(normals.size()) == count;
    if (!normalsMatch)
        D::Error("Mesh " + faceMesh.name + " has " + std::to_string(normals.size()) + " normals, should be " +
                     std::to_string(count),
                 &chunkMesh);
    const auto& colours = faceMesh.colors();
    if (!colours.empty() && static_cast<int>(colours.size()) != count)
        D::Error("Mesh " + faceMesh.name + " has " + std::to_string(colours.size()) + " colours, should be " +
                     std::to_string(count),
                 &chunkMesh);
    // An empty colour list is no error, yet it clears the flag just as a wrong length does. The
    // flag is never set again during the build.
    if (static_cast<int>(colours.size()) != count) lists.coloursComplete = false;

    const auto& vertices = faceMesh.vertices();
    for (int i = 0; i < count; ++i) {
        // Applied from the inside out: turn onto the slot, push out to the face's centre, turn by
        // face and block, then move to the block. The mesh's own origin therefore lands on the
        // face's centre.
        lists.vertices.push_back(blockPosition + blockFace * (centre + look * vertices[i]));
        // Squeezes the mesh's UVs into the region: with left 0.25 and width 0.25, a u of 0.5
        // becomes 0.375. Mismatched lists give zeros, which keeps the arrays parallel.
        lists.uvs.push_back(uvsMatch ? Vector2{region.left + region.width * uvs[i].x,
                                               region.bottom + region.height * uvs[i].y}
                                     : Vector2{0.0f, 0.0f});
        lists.normals.push_back(normalsMatch ? (normalTurn * normals[i]).normalized() : Vector3::zero);
        // The flag also guards the index: while it is true, this mesh has a colour for each
        // vertex.
        if (lists.coloursComplete) lists.colours.push_back(static_cast<Color32>(colours[i]));
    }
    // Shifted past the vertices already present: with base 8, index 2 becomes 10.
    for (int index : faceMesh.triangles()) lists.triangles.push_back(index + base);
}

}  // namespace

// Rebuilds from nothing in chunk space, so moving the chunk needs no new mesh unless back faces
// are culled. It reads isInner as it stands; after a block change UpdateInnerFaces has to run
// first.
void GeoChunk::UpdateMesh(bool updateUV2s) {
    engine::MeshFilter* filter = _meshFilter.Get();
    if (filter == nullptr) return;

    std::vector<Vector2> previousUV2s;
    if (engine::Mesh* previous = filter->sharedMesh()) {
        // Copied out now, since the old mesh may be destroyed two lines down.
        previousUV2s = previous->uv2();
        filter->SetSharedMesh(nullptr);
        if (!SharedByAnotherFilter(previous, filter)) engine::Object::DestroyImmediate(previous);
    }
    engine::Mesh* mesh = engine::Mesh::Create(gameObject()->name + "Mesh");

    const Quaternion chunkRotation = transform()->rotation();
    Vector3 cameraForward;
    bool cullWithCamera = false;
    if (cullBackFaces) {
        if (const engine::Camera* camera = CameraUtil::GetCamera()) {
            cameraForward = camera->transform()->forward();
            cullWithCamera = true;
        } else {
            D::Warn("Geo",
                    "GeoChunk " + gameObject()->name +
                        " culls back faces but finds no camera; every face is kept",
                    this);
        }
    }

    MeshLists lists;
    for (const engine::Ref<GeoBlock>& ref : blocks) {
        const GeoBlock* block = ref.Get();
        if (block == nullptr) continue;
        for (const engine::Ref<GeoFace>& faceRef : block->faces) {
            const GeoFace* face = faceRef.Get();
            if (face == nullptr || face->isInner || !face->enabled) continue;
            const Quaternion blockFace = block->localRotation * face->rotation;
            // Compares with the camera's view direction, not its position, at the time of the
            // build; a later camera turn changes nothing until the next one. With forward (0, 0,
            // 1), a normal of (0, 0, 1) gives 1 and is dropped, while (0, 1, 0) gives 0 and stays.
            if (cullWithCamera &&
                Vector3::Dot(chunkRotation * blockFace * face->normal, cameraForward) > 0.0f)
                continue;
            const engine::Sprite* sprite = face->texture ? face->texture.Get() : defaultFaceTexture.Get();
            const UvRegion region = RegionOf(sprite);
            if (const engine::Mesh* faceMesh = face->mesh.Get())
                AddFaceMesh(lists, block->localPosition, *block, *face, *faceMesh, region, *mesh);
            else
                AddQuad(lists, block->localPosition, blockFace, *face, region);
        }
    }

    // Read before the vertex list is moved away; the colour and UV2 checks below need it.
    const std::size_t vertexCount = lists.vertices.size();
    mesh->SetVertices(std::move(lists.vertices));
    mesh->SetUV(std::move(lists.uvs));
    mesh->SetNormals(std::move(lists.normals));
    // Colours gathered before the flag was cleared may still be in the list, hence both tests.
    if (lists.coloursComplete && lists.colours.size() == vertexCount) mesh->SetColors32(lists.colours);
    mesh->SetTriangles(lists.triangles);
    // Six quads make 24 vertices; hiding one leaves 20, and the old UV2s no longer fit and are
    // dropped.
    if (!updateUV2s && !previousUV2s.empty() && previousUV2s.size() == vertexCount)
        mesh->SetUV2(std::move(previousUV2s));
    // Assigned last, so the filter never holds a half-filled mesh.
    filter->SetSharedMesh(mesh);
}

/*
 * Holds a mesh's vertex arrays and sub-mesh index lists, and derives bounds, normals and combined
 * meshes from them. SetTriangles checks indices against the vertices present at that moment and
 * records the highest one per sub-mesh. Vertices can be replaced later without touching the
 * triangles, so IsSubMeshDrawable compares that stored index with the current count, and
 * RecalculateNormals relies on it before indexing. CombineMeshes builds a complete new data set
 * and swaps it in at the end.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/render_assets.h"

namespace engine {
namespace {
// A static empty list, so that a getter returning a reference has something that outlives the call
// when the request is invalid.
const std::vector<int>& NoIndices() {
    static const std::vector<int> none;
    return none;
}
const std::vector<Vector2>& NoUVs() {
    static const std::vector<Vector2> none;
    return none;
}

// Appends the source's attribute when it has one entry per vertex, else `count` fill values.
template <class T>
void AppendAttribute(std::vector<T>& out, const std::vector<T>& source, std::size_t count, T fill) {
    if (source.size() == count)
        out.insert(out.end(), source.begin(), source.end());
    else
        out.insert(out.end(), count, fill);
}
}  // namespace

Mesh::Mesh() {
    RenderAssets::Track(this);
}

Mesh* Mesh::Create(std::string_view name) {
    auto* mesh = Object::Create<Mesh>();
    mesh->name = std::string(name);
    return mesh;
}

Mesh* Mesh::Create(const Mesh& source) {
    auto* mesh = Object::Create<Mesh>();
    mesh->name = source.name;
    // Copies each sub-mesh's stored highest index along with its list, so nothing needs checking
    // again.
    mesh->_data = source._data;
    return mesh;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // Triangles and other attributes are not adjusted to the new count. A sub-mesh that now points
    // past the end stays stored but stops being drawable.
    _data.vertices = std::move(vertices);
    RecalculateBounds();
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    if (channel == 0) return _data.uv;
    if (channel == 1) return _data.uv2;
    Log::Error("Mesh::GetUVs: channel " + std::to_string(channel) + " does not exist (0 and 1 do)", this);
    return NoUVs();
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel == 0) {
        _data.uv = std::move(uvs);
    } else if (channel == 1) {
        _data.uv2 = std::move(uvs);
    } else {
        Log::Error("Mesh::SetUVs: channel " + std::to_string(channel) + " does not exist (0 and 1 do)", this);
    }
}

std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    out.reserve(_data.colors.size());
    for (const Color& c : _data.colors) out.push_back(static_cast<Color32>(c));
    return out;
}

void Mesh::SetColors32(std::span<const Color32> colors) {
    _data.colors.clear();
    _data.colors.reserve(colors.size());
    for (Color32 c : colors) _data.colors.emplace_back(c);
}

void Mesh::SetSubMeshCount(int count) {
    // Never below one, because triangles() reads sub-mesh 0 without a check.
    _data.subMeshes.resize(static_cast<std::size_t>(std::max(1, count)));
}

// All checks run before anything is changed, so a refused list neither alters the target nor adds
// sub-meshes. An empty list passes them and empties the sub-mesh, leaving its highest index at -1.
void Mesh::SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds) {
    if (subMesh < 0) {
        Log::Error(
            "Mesh '" + name + "': sub-mesh " + std::to_string(subMesh) + " cannot exist; triangles not set",
            this);
        return;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': " + std::to_string(triangles.size()) +
                       " indices are not whole triangles; sub-mesh " + std::to_string(subMesh) + " unchanged",
                   this);
        return;
    }
    int maxIndex = -1;
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error("Mesh '" + name + "': triangle index " + std::to_string(index) + " is outside the " +
                           std::to_string(vertexCount()) + " vertices; sub-mesh " + std::to_string(subMesh) +
                           " unchanged (set the vertices first)",
                       this);
            return;
        }
        maxIndex = std::max(maxIndex, index);
    }
    // Grow first and take the reference afterwards: resizing can move the sub-meshes in memory.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    SubMesh& target = _data.subMeshes[static_cast<std::size_t>(subMesh)];
    target.indices.assign(triangles.begin(), triangles.end());
    target.maxIndex = maxIndex;
    if (calculateBounds) RecalculateBounds();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '" + name + "': no sub-mesh " + std::to_string(subMesh) + " (it has " +
                       std::to_string(subMeshCount()) + ")",
                   this);
        return NoIndices();
    }
    return _data.subMeshes[static_cast<std::size_t>(subMesh)].indices;
}

// Needs no walk over the indices. With 4 vertices, the list 0 1 2 0 2 3 stores 3, and 3 < 4 is
// drawable; after shrinking to 3 vertices, 3 < 3 fails. An empty or nonexistent sub-mesh is not
// drawable either, and no error is logged.
bool Mesh::IsSubMeshDrawable(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return false;
    const SubMesh& s = _data.subMeshes[static_cast<std::size_t>(subMesh)];
    return !s.indices.empty() && s.maxIndex < vertexCount();
}

void Mesh::RecalculateBounds() {
    // A non-finite vertex cannot be drawn, and would make the box (and so the culling) meaningless.
    bool any = false;
    Vector3 lo, hi;
    for (const Vector3& v : _data.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
        // The first finite vertex seeds both corners. Starting from a fixed point such as the
        // origin would stretch the box to include it.
        lo = any ? Vector3::Min(lo, v) : v;
        hi = any ? Vector3::Max(hi, v) : v;
        any = true;
    }
    if (any)
        _data.bounds.SetMinMax(lo, hi);
    else
        _data.bounds = Bounds();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_data.vertices.size(), Vector3::zero);
    for (int s = 0; s < subMeshCount(); ++s) {
        // A stale sub-mesh would index past both the vertices and the normals below, so it
        // contributes nothing.
        if (!IsSubMeshDrawable(s)) continue;
        const std::vector<int>& indices = _data.subMeshes[static_cast<std::size_t>(s)].indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3& a = _data.vertices[static_cast<std::size_t>(indices[i])];
            const Vector3& b = _data.vertices[static_cast<std::size_t>(indices[i + 1])];
            const Vector3& c = _data.vertices[static_cast<std::size_t>(indices[i + 2])];
            // The cross product's length is twice the area, which gives the weighting for free.
            Vector3 n = Vector3::Cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) {
                // Left unnormalised until all sub-meshes are summed. A right triangle with legs of
                // 2 adds a vector of length 4, one with legs of 1 a vector of length 1, so the
                // larger counts four times as much.
                Vector3& slot = normals[static_cast<std::size_t>(indices[i + k])];
                slot = slot + n;
            }
        }
    }
    for (Vector3& n : normals) n = n.normalized();
    _data.normals = std::move(normals);
}

void Mesh::Clear() {
    // A fresh Data also resets the bounds and brings the single empty sub-mesh that other methods
    // count on.
    _data = Data();
}

// Works in two passes. The first drops unusable instances and finds which attributes at least one
// source has in full; the second appends every part, filling the gaps so that each attribute kept
// has one entry per output vertex. A part brings all the vertices of its mesh, not just those its
// sub-mesh uses, so two sub-meshes of one mesh copy its vertices twice.
void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices) {
    struct Part {
        const Mesh* mesh;
        int subMesh;
        Matrix4x4 transform;
    };
    std::vector<Part> parts;
    bool anyNormals = false, anyUV = false, anyUV2 = false, anyColors = false;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const Mesh* mesh = instances[i].mesh.Get();
        if (mesh == nullptr) {
            Log::Error("Mesh::CombineMeshes: instance " + std::to_string(i) + " has no mesh; left out", this);
            continue;
        }
        if (instances[i].subMeshIndex < 0 || instances[i].subMeshIndex >= mesh->subMeshCount()) {
            Log::Error("Mesh::CombineMeshes: instance " + std::to_string(i) + " names sub-mesh " +
                           std::to_string(instances[i].subMeshIndex) + " of '" + mesh->name +
                           "', which has " + std::to_string(mesh->subMeshCount()) + "; left out",
                       this);
            continue;
        }
        parts.push_back(
            {mesh, instances[i].subMeshIndex, useMatrices ? instances[i].transform : Matrix4x4::identity});
        std::size_t n = mesh->_data.vertices.size();
        // Without n > 0, a mesh with no vertices would match on 0 == 0 and appear to supply every
        // attribute.
        anyNormals |= mesh->_data.normals.size() == n && n > 0;
        anyUV |= mesh->_data.uv.size() == n && n > 0;
        anyUV2 |= mesh->_data.uv2.size() == n && n > 0;
        anyColors |= mesh->_data.colors.size() == n && n > 0;
    }

    // Built apart, so this mesh may be one of the sources.
    Data out;
    // Unmerged sub-meshes are numbered by accepted part, not by instance: if instance 1 of three
    // is left out, instance 2 becomes sub-mesh 1.
    out.subMeshes.resize(mergeSubMeshes ? 1 : std::max<std::size_t>(1, parts.size()));
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Data& in = parts[p].mesh->_data;
        const Matrix4x4& m = parts[p].transform;
        // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2
        // turns the direction (1, 1, 0) into (0.5, 1, 0), where the plain matrix would give (2, 1,
        // 0).
        const Matrix4x4 normalMatrix = Matrix4x4::Transpose(Matrix4x4::Inverse(m));
        // Taken before this part's vertices are appended, so it is the offset for its indices:
        // after a part of 4 vertices, index 2 becomes 6.
        const int base = static_cast<int>(out.vertices.size());
        const std::size_t n = in.vertices.size();
        for (const Vector3& v : in.vertices) out.vertices.push_back(m.MultiplyPoint3x4(v));
        if (anyNormals) {
            std::size_t start = out.normals.size();
            AppendAttribute(out.normals, in.normals, n, Vector3::zero);
            // Only real normals are transformed; the zero fill stays exactly zero.
            if (in.normals.size() == n)
                for (std::size_t k = start; k < out.normals.size(); ++k)
                    out.normals[k] = normalMatrix.MultiplyVector(out.normals[k]).normalized();
        }
        if (anyUV) AppendAttribute(out.uv, in.uv, n, Vector2(0.0f, 0.0f));
        if (anyUV2) AppendAttribute(out.uv2, in.uv2, n, Vector2(0.0f, 0.0f));
        if (anyColors) AppendAttribute(out.colors, in.colors, n, Color::white);

        const SubMesh& source = in.subMeshes[static_cast<std::size_t>(parts[p].subMesh)];
        SubMesh& target = out.subMeshes[mergeSubMeshes ? 0 : p];
        // The vertices are already in, and stay, so the attributes and the next part's offset
        // still line up.
        if (source.maxIndex >= static_cast<int>(n)) {
            Log::Error("Mesh::CombineMeshes: '" + parts[p].mesh->name +
                           "' has triangles past its vertices; its vertices are kept, its triangles left out",
                       this);
            continue;
        }
        for (int index : source.indices) target.indices.push_back(index + base);
        // An empty source stores -1; adding a base of 4 would record 3 as a highest index that no
        // triangle uses.
        if (!source.indices.empty()) target.maxIndex = std::max(target.maxIndex, source.maxIndex + base);
    }
    // Replaced only after the loop, since `in` may refer to this mesh's own data until then.
    _data = std::move(out);
    RecalculateBounds();
}

}  // namespace engine

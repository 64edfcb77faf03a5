/*
 * Spreads copies of one mesh over the surface of another and combines them into a single mesh.
 * ScatterPoints picks the places and stores a point and a normal for each at the same index;
 * GenerateMesh reads both lists, builds a posed copy per point and gives the combined result to
 * the object's filter. Both draw from the one random sequence that ScatterWithSeed starts, so the
 * same seed and settings repeat the same result.
 */
#include "game/mechanisms/objects/scatter_mesh.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tavik-common/core/Console/d.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

/// Heron's formula; a sliver whose float sides do not quite close reads as no area.
float TriangleArea(Vector3 a, Vector3 b, Vector3 c) {
    const float ab = Vector3::Distance(a, b);
    const float bc = Vector3::Distance(b, c);
    const float ca = Vector3::Distance(c, a);
    // Half the perimeter. Sides 3, 4 and 5 give s = 6, a product of 6 * 3 * 2 * 1 = 36 and an area
    // of 6.
    const float s = (ab + bc + ca) / 2.0f;
    const float product = s * (s - ab) * (s - bc) * (s - ca);
    return product > 0.0f ? std::sqrt(product) : 0.0f;
}

}  // namespace

void ScatterMesh::Scatter() {
    // The guard is only here; ScatterWithSeed itself works whether or not the application is
    // playing.
    if (engine::Application::IsPlaying()) return;
    ScatterWithSeed();
}

void ScatterMesh::ScatterWithSeed() {
    // The state must be set before both steps. An added, dropped or reordered draw in either of
    // them changes the values that later draws receive, and with them the layout a given seed
    // produces.
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    ScatterPoints();
    GenerateMesh();
}

void ScatterMesh::ScatterPoints() {
    // Emptied before the checks, so a failed scatter leaves no points from an earlier one for
    // GenerateMesh to use.
    _scatteredPoints.clear();
    _scatteredNormals.clear();
    const engine::Mesh* surface = surfaceMesh.Get();
    if (surface == nullptr) {
        D::Error("ScatterMesh", gameObject()->name, "has no surfaceMesh to scatter over.", this);
        return;
    }
    const std::vector<Vector3>& vertices = surface->vertices();
    const std::vector<Vector3>& normals = surface->normals();
    const std::vector<int>& triangles = surface->triangles();
    // Indices past a vertex list that shrank after they were set name no triangle.
    const std::size_t triangleCount = surface->IsSubMeshDrawable(0) ? triangles.size() / 3 : 0;
    std::vector<float> areas(triangleCount);
    float total = 0.0f;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        areas[t] = TriangleArea(vertices[triangles[3 * t]], vertices[triangles[3 * t + 1]],
                                vertices[triangles[3 * t + 2]]);
        total += areas[t];
    }
    // Written as a negated comparison so that a total that is not a number is turned away as well.
    if (triangleCount == 0 || !(total > 0.0f)) {
        D::Error("ScatterMesh", gameObject()->name, "scatters nothing: its surfaceMesh", surface->name,
                 triangleCount == 0 ? "has no triangles." : "has no area.", this);
        return;
    }

    // Normals are looked up by vertex index, so they are used only when there is exactly one for
    // each vertex.
    const bool hasNormals = normals.size() == vertices.size();
    std::size_t lastWithArea = 0;
    for (std::size_t t = 0; t < triangleCount; ++t)
        if (areas[t] > 0.0f) lastWithArea = t;
    for (int j = 0; j < scatterCount; ++j) {
        // The thresholds divide the total area evenly, so larger triangles get more points. With
        // areas 4 and 6 and four points they are 2.5, 5, 7.5 and 10: the first falls in triangle 0
        // and the other three in triangle 1. Only the place within the triangle is random. A
        // scatterCount of 0 or less never enters the loop.
        const float threshold = total / static_cast<float>(scatterCount) * static_cast<float>(j + 1);
        // The last thresholds can round a hair past the summed areas: they belong to the last triangle
        // with area, not back on the first.
        std::size_t chosen = lastWithArea;
        float running = 0.0f;
        for (std::size_t t = 0; t < triangleCount; ++t) {
            running += areas[t];
            // A triangle without area leaves the running sum unchanged, so it cannot be the first
            // to reach a threshold.
            if (running >= threshold) {
                chosen = t;
                break;
            }
        }
        const int ia = triangles[3 * chosen];
        const int ib = triangles[3 * chosen + 1];
        const int ic = triangles[3 * chosen + 2];
        float r1 = engine::Random::value();
        float r2 = engine::Random::value();
        // Two free numbers cover a parallelogram, twice the triangle. Pairs from the far half are
        // folded back: 0.8 and 0.5 become 0.2 and 0.5, whose sum of 0.7 lies inside, and the
        // spread stays even.
        if (r1 + r2 > 1.0f) {
            r1 = 1.0f - r1;
            r2 = 1.0f - r2;
        }
        const Vector3 a = vertices[ia];
        const Vector3 b = vertices[ib];
        const Vector3 c = vertices[ic];
        // The corner weights are r1 for a, r2 for c and 1 - r1 - r2 for b, none of them negative
        // after the fold.
        _scatteredPoints.push_back(b + r1 * (a - b) + r2 * (c - b));
        _scatteredNormals.push_back(hasNormals ? (normals[ia] + normals[ib] + normals[ic]) / 3.0f
                                               : Vector3::zero);
    }
}

void ScatterMesh::GenerateMesh() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    const engine::Mesh* copied = scatterMesh.Get();
    engine::Mesh* surface = surfaceMesh.Get();
    if (filter == nullptr || copied == nullptr || surface == nullptr) {
        D::Error("ScatterMesh", gameObject()->name, "needs",
                 filter == nullptr ? "a MeshFilter" : (copied == nullptr ? "a scatterMesh" : "a surfaceMesh"),
                 "to generate its mesh.", this);
        return;
    }
    const float weight = engine::Mathf::Clamp01(copySurfaceNormalWeight);
    std::vector<engine::CombineInstance> instances;
    std::vector<engine::Mesh*> made;
    instances.reserve(_scatteredPoints.size() + 1);
    made.reserve(_scatteredPoints.size());
    for (std::size_t p = 0; p < _scatteredPoints.size(); ++p) {
        const Vector3 normal = _scatteredNormals[p].normalized();
        // Each point needs a copy of its own because the blend below can give every copy different
        // normals.
        engine::Mesh* copy = engine::Mesh::Create(copied->name);
        copy->SetVertices(copied->vertices());
        copy->SetUV(copied->uv());
        copy->SetUV2(copied->uv2());
        copy->SetTriangles(copied->triangles());
        std::vector<Vector3> normals = copied->normals();
        // Moves each normal towards the surface's by the weight: 0.25 goes a quarter of the way
        // and 1 replaces it. A weight of 0 or less keeps the copied normals.
        if (copySurfaceNormalWeight > 0.0f)
            for (Vector3& n : normals) n = normal + (n - normal) * weight;
        copy->SetNormals(std::move(normals));
        made.push_back(copy);

        const Vector3 position = _scatteredPoints[p] + displacement * normal;
        const float spin = static_cast<float>(engine::Random::Range(0, 360));
        // The factors apply from right to left: the copyRotation turns about up and then right,
        // next the spin about forward, and last the turn that points forward along the surface
        // normal. The spin therefore ends up being about that normal.
        const Quaternion rotation = Quaternion::LookRotation(normal) *
                                    Quaternion::AngleAxis(spin, Vector3::forward) *
                                    Quaternion::AngleAxis(copyRotation.x, Vector3::right) *
                                    Quaternion::AngleAxis(copyRotation.y, Vector3::up);
        instances.push_back({engine::Ref<engine::Mesh>(copy), 0,
                             engine::Matrix4x4::TRS(position, rotation, Vector3::one * copyScale)});
    }
    // The points were taken in the surface mesh's own coordinates, so the identity matrix keeps it
    // lined up with the copies.
    if (keepSurfaceMesh)
        instances.push_back({engine::Ref<engine::Mesh>(surface), 0, engine::Matrix4x4::identity});

    engine::Mesh* combined = engine::Mesh::Create("(" + surface->name + ") generated");
    combined->CombineMeshes(instances);
    // The instances refer to these copies, so they can go only after CombineMeshes has read them.
    for (engine::Mesh* copy : made) engine::Object::DestroyImmediate(copy);
    filter->SetMesh(combined);
}

void ScatterMesh::RegisterType(engine::TypeBuilder<ScatterMesh>& builder) {
    // The scattered points and normals are registered along with the settings, so they count among
    // the component's fields and are not just working data.
    builder.Field("surfaceMesh", &ScatterMesh::surfaceMesh)
        .Field("scatterMesh", &ScatterMesh::scatterMesh)
        .Field("scatterCount", &ScatterMesh::scatterCount)
        .Field("copyScale", &ScatterMesh::copyScale)
        .Field("copyRotation", &ScatterMesh::copyRotation)
        .Field("displacement", &ScatterMesh::displacement)
        .Field("copySurfaceNormalWeight", &ScatterMesh::copySurfaceNormalWeight)
        .Field("keepSurfaceMesh", &ScatterMesh::keepSurfaceMesh)
        .Field("seed", &ScatterMesh::seed)
        .Field("liveUpdate", &ScatterMesh::liveUpdate)
        .Field("scatterButton", &ScatterMesh::scatterButton)
        .Field("_scatteredPoints", &ScatterMesh::_scatteredPoints)
        .Field("_scatteredNormals", &ScatterMesh::_scatteredNormals)
        .Method("Scatter", &ScatterMesh::Scatter);
}

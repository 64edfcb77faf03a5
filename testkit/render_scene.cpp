/*
 * Fills the current engine with a fixed scene: a camera, a grid of cubes sharing one mesh and one
 * material, and see-through panels between the grid and the camera. Build sets the screen size and
 * installs the renderer before it creates any object, then passes the meshes from Cube and Panel
 * to Spawn. Positions follow from constants and loop indices alone, so repeated builds place
 * everything alike.
 */
#include "testkit/render_scene.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_system.h"
#include "engine/render/shader.h"

using namespace engine;

namespace testkit {
namespace {

// Cubes are 0.5 wide, twice kHalfSide, so this spacing leaves a gap of 0.1 between neighbours in a
// row.
constexpr float kSpacing = 0.6f;
constexpr float kHalfSide = 0.25f;

// Four vertices per side with the side's normal, as block meshes carry them.
Mesh* Cube() {
    Mesh* mesh = Mesh::Create("Cube");
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 n = axes[axis] * sign;
            // Taking the axes in cyclic order keeps u, v and the positive axis in the same
            // handedness for all three. For the negative side u and v stay as they are, which
            // mirrors the corners and calls for the reversed index order below.
            const Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const int base = static_cast<int>(vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of corner picks the side along u, bit 1 along v. For axis 0, sign 1 and
                // corner 1 the vertex is (0.25, 0.25, -0.25).
                const float su = (corner & 1) ? 1.0f : -1.0f, sv = (corner & 2) ? 1.0f : -1.0f;
                vertices.push_back((n + u * su + v * sv) * kHalfSide);
                normals.push_back(n);
            }
            // Clockwise seen from outside: front faces, whichever way the side points.
            if (sign > 0)
                triangles.insert(triangles.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
            else
                triangles.insert(triangles.end(), {base, base + 3, base + 1, base, base + 2, base + 3});
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    return mesh;
}

// A 6 by 8 rectangle wound clockwise as seen from negative z. Build gives it the camera's
// rotation, which turns that side to the camera. Unlike Cube, it sets no normals.
Mesh* Panel() {
    Mesh* mesh = Mesh::Create("Panel");
    mesh->SetVertices({{-3, -4, 0}, {-3, 4, 0}, {3, 4, 0}, {3, -4, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

void Spawn(Mesh* mesh, Material* material, Vector3 position, Quaternion rotation = Quaternion::identity) {
    GameObject* object = GameObject::Create("Mesh");
    object->transform()->SetPositionAndRotation(position, rotation);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

}  // namespace

void RenderBenchScene::Build(bool orthographic) {
    Screen::SetSize(1080, 1920);
    RenderSystem::Install();
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 9.6f;
    camera->fieldOfView = 60.0f;
    const Quaternion look = Quaternion::Euler(20.0f, 30.0f, 0.0f);
    // Moves the camera 17 units back along its own view direction, so it looks straight at the
    // origin, the middle of the grid.
    camera->transform()->SetPositionAndRotation(look * Vector3(0, 0, -17.0f), look);

    Shader* uber = Shader::Find(Shader::kUberName);
    Material* solid = Material::Create(uber);
    solid->SetColor(Color(0.9f, 0.8f, 0.7f, 1.0f));
    Mesh* cube = Cube();
    // Half the grid's width, 28 * 0.6 * 0.5 = 8.4, so x runs from -8.4 to 8.4; y is stretched by
    // 1.6 to 13.44 each way. Depth cycles through 0, 0.4 and 0.8 along rows and columns.
    const float half = (kGrid - 1) * kSpacing * 0.5f;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            Spawn(cube, solid, {x * kSpacing - half, (y * kSpacing - half) * 1.6f, ((x + y) % 3) * 0.4f});

    Material* glass = Material::Create(uber);
    glass->SetColor(Color(0.2f, 0.4f, 1.0f, 0.4f));
    glass->SetRenderQueue(RenderQueue::Transparent);
    Mesh* panel = Panel();
    // The centres are 3 apart in x, from -4.5 to 4.5, and each panel is 6 wide, so neighbours
    // overlap. Each lies one unit further towards negative z than the last, which gives the
    // overlaps a definite depth order.
    for (int i = 0; i < kPanels; ++i) Spawn(panel, glass, {-4.5f + 3.0f * i, 0, -2.0f - i}, look);
}

}  // namespace testkit

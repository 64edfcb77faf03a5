/*
 * Generate checks the filter and the grid settings, refills the height field with random values,
 * then walks the quads and reads their corner heights back through GetHeight. The vertex, colour,
 * texture coordinate and index arrays grow in step and go into a new mesh at the end. The
 * positions stay at y = 0; the heights travel only in the colours.
 */
#include "game/mechanisms/objects/water_plane_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector2;
using engine::Vector3;

// Each axis has one more corner than it has quads, so 2 x 3 quads need 3 x 4 = 12 heights. A
// negative count is taken as zero.
void WaterPlaneGenerator::PopulateNoiseHeightField() {
    const int count = (std::max(numQuadsX, 0) + 1) * (std::max(numQuadsZ, 0) + 1);
    noiseHeightField.resize(static_cast<std::size_t>(count));
    for (float& height : noiseHeightField) height = engine::Random::value();
}

// The grid is centred on the origin, so half its extent is added before dividing by the quad size:
// with 4 quads of size 1, x = -2 falls in column 0 and x = 2 in column 4.
float WaterPlaneGenerator::GetHeight(float x, float z) const {
    if (noiseHeightField.empty()) return 0.0f;
    // A corner computed a rounding step outside the grid still reads its own row and column.
    const int ix = std::clamp(static_cast<int>(std::floor((x + sizeQuadX * numQuadsX / 2.0f) / sizeQuadX)), 0,
                              numQuadsX);
    const int iz = std::clamp(static_cast<int>(std::floor((z + sizeQuadZ * numQuadsZ / 2.0f) / sizeQuadZ)), 0,
                              numQuadsZ);
    // A row holds numQuadsX + 1 heights: with 4 quads along x, ix = 1 and iz = 2 give 1 + 2 x 5 =
    // 11.
    const std::size_t index = static_cast<std::size_t>(ix + iz * (numQuadsX + 1));
    // The counts can change after the field was filled, so an index past its end reads as 0.
    return index < noiseHeightField.size() ? noiseHeightField[index] : 0.0f;
}

void WaterPlaneGenerator::Generate() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        D::Error("WaterPlaneGenerator", gameObject()->name, "has no MeshFilter to hold the water plane.",
                 this);
        return;
    }
    // The negated comparison also refuses NaN sizes, which a test for <= 0 would let through.
    if (numQuadsX <= 0 || numQuadsZ <= 0 || !(sizeQuadX > 0.0f) || !(sizeQuadZ > 0.0f)) {
        D::Error("WaterPlaneGenerator", gameObject()->name, "needs a positive number and size of quads.",
                 this);
        return;
    }
    // The field must be filled before the loop below, which reads it through GetHeight.
    PopulateNoiseHeightField();

    const std::size_t vertexCount =
        static_cast<std::size_t>(numQuadsX) * static_cast<std::size_t>(numQuadsZ) * 6u;
    std::vector<Vector3> vertices;
    std::vector<engine::Color> colours;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
    vertices.reserve(vertexCount);
    colours.reserve(vertexCount);
    uvs.reserve(vertexCount);
    indices.reserve(vertexCount);

    const float width = sizeQuadX * numQuadsX;
    const float depth = sizeQuadZ * numQuadsZ;
    // The index is the vertex count before the push, so the indices run 0, 1, 2 and so on with no
    // vertex shared; a shared one could not carry the heights and tag of two triangles. Dividing
    // by the extent and adding 0.5 maps the centred grid to texture coordinates 0 to 1.
    auto add = [&](float x, float z, float r, float g, float b, float tag) {
        indices.push_back(static_cast<int>(vertices.size()));
        vertices.emplace_back(x, 0.0f, z);
        colours.push_back({r, g, b, tag});
        uvs.emplace_back(x / width + 0.5f, z / depth + 0.5f);
    };
    for (int i = 0; i < numQuadsX; ++i) {
        const float x0 = -width / 2.0f + i * sizeQuadX;
        const float x1 = x0 + sizeQuadX;
        for (int k = 0; k < numQuadsZ; ++k) {
            const float z0 = -depth / 2.0f + k * sizeQuadZ;
            const float z1 = z0 + sizeQuadZ;
            const float h00 = GetHeight(x0, z0);
            const float h01 = GetHeight(x0, z1);
            const float h10 = GetHeight(x1, z0);
            const float h11 = GetHeight(x1, z1);
            // The heights are listed in the order the corners are added, so tags 0, 0.1 and 0.2
            // match red, green and blue.
            add(x0, z0, h00, h01, h10, 0.0f);
            add(x0, z1, h00, h01, h10, 0.1f);
            add(x1, z0, h00, h01, h10, 0.2f);
            // The second triangle starts from the opposite corner and winds the same way as the
            // first, so both face the same side.
            add(x1, z1, h11, h10, h01, 0.3f);
            add(x1, z0, h11, h10, h01, 0.4f);
            add(x0, z1, h11, h10, h01, 0.5f);
        }
    }

    engine::Mesh* mesh = engine::Mesh::Create(gameObject()->name + " Water");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(indices);
    mesh->SetColors(std::move(colours));
    mesh->SetUV(std::move(uvs));
    filter->SetMesh(mesh);
}

void WaterPlaneGenerator::RegisterType(engine::TypeBuilder<WaterPlaneGenerator>& builder) {
    builder.Field("numQuadsX", &WaterPlaneGenerator::numQuadsX)
        .Field("numQuadsZ", &WaterPlaneGenerator::numQuadsZ)
        .Field("sizeQuadX", &WaterPlaneGenerator::sizeQuadX)
        .Field("sizeQuadZ", &WaterPlaneGenerator::sizeQuadZ)
        .Field("noiseHeightField", &WaterPlaneGenerator::noiseHeightField)
        .Field("genreatebutton", &WaterPlaneGenerator::genreatebutton)
        .Method("Generate", &WaterPlaneGenerator::Generate);
}

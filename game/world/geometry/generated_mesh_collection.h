#pragma once
// GeneratedMeshCollection: meshes made for authors, kept by key with the scene. Nothing reads them
// while playing.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"

class GeneratedMeshCollection final : public engine::Behaviour {
  public:
    std::vector<std::string> meshKeys;
    std::vector<engine::Ref<engine::Mesh>> meshes;
};

#pragma once
// WaterFall: a column of water hanging below a WaterSource. It fills while its source pours (and its
// parent falls are at least half full), drains otherwise, and stretches down to the block under the
// source, tiling its texture once per world unit.

#include <vector>

#include "engine/core/object.h"
#include "game/logic/water/water_section.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class WaterSource;

class WaterFall : public WaterSection {
  public:
    bool doNotScale = false;
    float maxHeight = 20.0f;
    engine::Ref<engine::GameObject> tile;
    engine::Ref<WaterSource> _waterSource;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<engine::Ref<WaterFall>> parentWaterFall;
    engine::Ref<engine::ParticleSystem> _particle;

    void Start() override;
    void Update() override;

    /// The tile's local scale y becomes the height and its local y minus half of it, so the column
    /// hangs from the fall's origin.
    void ScaleTo(float height);

    static void RegisterType(engine::TypeBuilder<WaterFall>& builder);
};

}  // namespace GameLogic

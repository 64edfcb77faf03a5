#pragma once
// InterdimensionalNavIndicator: the ping for levels of two interleaved worlds, drawn in the render
// queue of the world the pinged face belongs to.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "game/world/nav/nav_indicator.h"

class GeoChunk;
class NavFaceHolder;

class InterdimensionalNavIndicator : public NavIndicator {
  public:
    static constexpr std::int32_t kDefaultSunQueue = 1005;
    static constexpr std::int32_t kDefaultMoonQueue = 2005;

    /// The world-space system's own material, made in the start step; none before or without a renderer.
    engine::Ref<engine::Material> sharedMaterial;
    std::vector<NavFace*> sunList;
    std::vector<NavFace*> moonList;
    engine::Ref<engine::Transform> sunTransform;
    engine::Ref<engine::Transform> moonTransform;
    std::int32_t sunQueue = kDefaultSunQueue;
    std::int32_t moonQueue = kDefaultMoonQueue;

    void Start() override;
    void PlayNavPing(NavFace* face) override;

    void AssignFacesToLists();
    /// The list of the world whose root is the transform or one of its active ancestors; null for neither.
    std::vector<NavFace*>* GetCorrectList(engine::Transform* searchTransform);

    static void RegisterType(engine::TypeBuilder<InterdimensionalNavIndicator>& builder);
};

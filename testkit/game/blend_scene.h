#pragma once
// Material-blend scenes for tests and benchmarks: materials of the game's shader told apart by colour,
// renderers showing one of them, and the scene's blend service.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "testkit/animation_fixture.h"
#include "testkit/test_world.h"

namespace blendtest {

/// A "Varrow/Uber" material of that colour and glow amount, destroyed with the world.
inline engine::Material* MakeMaterial(std::string_view name, engine::Color colour, float glow = 0.0f) {
    engine::Material* material = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    material->name = std::string(name);
    material->SetColor(colour);
    material->SetFloat("_GlowAmount", glow);
    testkit::DestroyAtReset(material);
    return material;
}

/// A renderer whose slot shows the material (its own copy is made at the first blend).
inline engine::MeshRenderer* SpawnRenderer(testkit::TestWorld& world, std::string_view name,
                                           engine::Material* shown, engine::GameObject* parent = nullptr) {
    auto* renderer = world.Spawn<engine::MeshRenderer>(name, parent);
    renderer->SetSharedMaterial(shown);
    return renderer;
}

/// The colour the renderer's material shows now.
inline engine::Color Shown(engine::Renderer& renderer) {
    return renderer.sharedMaterial()->color();
}

inline engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return engine::Color::LerpUnclamped(a, b, t);
}

inline void ExpectColourNear(engine::Color actual, engine::Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace blendtest

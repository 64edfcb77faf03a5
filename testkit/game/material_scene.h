#pragma once
// A fresh world with the material components registered, and small makers for the materials and mesh
// renderers their tests put below an object.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/foundation/services/register_services_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "testkit/test_world.h"

struct MaterialScene {
    testkit::TestWorld world;

    explicit MaterialScene(float frameTime = 1.0f / 60.0f) : world(frameTime) {
        RegisterServicesTypes();
        RegisterMaterialsTypes();
    }

    /// A material of the general shader.
    static engine::Material* Make(std::string_view name, engine::Color color = engine::Color::white) {
        engine::Material* material =
            engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        material->name = std::string(name);
        material->SetColor(color);
        return material;
    }

    engine::MeshRenderer* Renderer(std::string_view name, engine::GameObject* parent,
                                   const std::vector<engine::Material*>& slots) {
        auto* renderer = world.Spawn<engine::MeshRenderer>(name, parent);
        renderer->SetSharedMaterials(slots);
        return renderer;
    }

    /// A component whose fields are in place before its set-up, as a loaded scene sets them.
    template <class T>
    T* AddConfigured(engine::GameObject* object, const std::function<void(T&)>& configure) {
        const bool wasActive = object->activeSelf();
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        configure(*component);
        object->SetActive(wasActive);
        return component;
    }
};

/*
 * Describes the engine's own classes to the type registry, so that they can be found by name and
 * their listed fields reached through member pointers. One function makes all the registrations:
 * assets and the render target, the camera, physics, rendering, then particles and lines. A base
 * registered here comes before the types that name it, and the module types come before the
 * particle system that holds them. Along the way the function installs the reader that turns
 * material files into objects. Repeated calls do nothing.
 */
#include "engine/scene/engine_types.h"

#include "engine/assets/resources.h"
#include "engine/assets/scriptable_object.h"
#include "engine/assets/text_asset.h"
#include "engine/camera/camera.h"
#include "engine/camera/render_target.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

void RegisterEngineTypes() {
    // One module string is passed to each registration below, so these types all carry the same
    // module.
    const std::string m(kEngineModule);
    // Camera stands for the whole set: finding it skips the material reader as well as the types.
    if (TypeRegistry::Find("engine.Camera") != nullptr) return;  // already registered in this process

    TypeRegistry::Register<ScriptableObject>("engine.ScriptableObject", m).Base<Object>();
    TypeRegistry::Register<TextAsset>("engine.TextAsset", m).Base<Object>().Field("text", &TextAsset::text);
    TypeRegistry::Register<RenderTarget>("engine.RenderTarget", m).Base<Object>();

    // Field names are strings written apart from the member pointers, so renaming a C++ member
    // leaves the registered name as it was. A member without a Field line here is not registered.
    TypeRegistry::Register<Camera>("engine.Camera", m)
        .Base<Behaviour>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("targetTexture", &Camera::targetTexture);

    // isTrigger is listed once on the base; the box and sphere entries name Collider as their base
    // and add only their shape.
    TypeRegistry::Register<Collider>("engine.Collider", m)
        .Base<Behaviour>()
        .Field("isTrigger", &Collider::isTrigger);
    TypeRegistry::Register<BoxCollider>("engine.BoxCollider", m)
        .Base<Collider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    TypeRegistry::Register<SphereCollider>("engine.SphereCollider", m)
        .Base<Collider>()
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);

    // The name and number pairs are written by hand, so an enumerator added to RigidbodyType2D
    // also needs a pair here.
    TypeRegistry::RegisterEnum<RigidbodyType2D>("engine.RigidbodyType2D", m,
                                                {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    TypeRegistry::Register<Rigidbody2D>("engine.Rigidbody2D", m)
        .Base<Behaviour>()
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity);

    // Registered with a base and no fields: the type can be found by name, but its contents are
    // not described here.
    TypeRegistry::Register<Mesh>("engine.Mesh", m).Base<Object>();
    // A material's file holds a shader by name and values by property name, not designer fields.
    TypeRegistry::Register<Material>(std::string(kMaterialAssetType), m).Base<Object>();
    // The reader is keyed by the same constant as the type above, so the two cannot drift apart.
    // The explicit Object* return type fixes the lambda's result whatever pointer type
    // ReadMaterialAsset gives.
    Resources::SetReader(kMaterialAssetType, [](std::string_view name, const Json& fields) -> Object* {
        return ReadMaterialAsset(name, fields);
    });
    TypeRegistry::Register<Sprite>("engine.Sprite", m).Base<Object>();
    // Named by method arguments that take a texture (the logic graph's argument slots).
    TypeRegistry::Register<Texture>("engine.Texture", m).Base<RenderTarget>();
    TypeRegistry::Register<MeshFilter>("engine.MeshFilter", m).Base<Component>();
    // Has no fields of its own, so the renderers based on it list what they need themselves.
    TypeRegistry::Register<Renderer>("engine.Renderer", m).Base<Component>();
    // sortingOrder is listed here and not on engine.Renderer, so the skinned and line renderer
    // entries do not gain it.
    TypeRegistry::Register<MeshRenderer>("engine.MeshRenderer", m)
        .Base<Renderer>()
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
    // Refers to engine.Mesh, which is registered above.
    TypeRegistry::Register<SkinnedMeshRenderer>("engine.SkinnedMeshRenderer", m)
        .Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    // Based on Behaviour, not Renderer: it is a separate component that carries a material's
    // settings as plain fields.
    TypeRegistry::Register<RendererMaterial>("engine.RendererMaterial", m)
        .Base<Behaviour>()
        .Field("shader", &RendererMaterial::shader)
        .Field("color", &RendererMaterial::color)
        .Field("renderQueue", &RendererMaterial::renderQueue)
        .Field("keywords", &RendererMaterial::keywords);

    // The modules name no base because they are registered as parts of a particle system, not as
    // components. ParticleSystem then lists them as its main and emission fields, so a value such
    // as duration is reached through main.
    TypeRegistry::Register<ParticleMainModule>("engine.ParticleSystem.MainModule", m)
        .Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed);
    TypeRegistry::Register<ParticleEmissionModule>("engine.ParticleSystem.EmissionModule", m)
        .Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime);
    TypeRegistry::Register<ParticleSystem>("engine.ParticleSystem", m)
        .Base<Behaviour>()
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission);
    // The points are set by code at run time; scenes and copies carry the line's look.
    TypeRegistry::Register<LineRenderer>("engine.LineRenderer", m)
        .Base<Renderer>()
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier);
}

}  // namespace engine

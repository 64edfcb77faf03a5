/*
 * Builds a material from the component's fields in Awake, puts it in slot 0 of the renderer beside
 * it, and destroys it in OnDestroy. Both lookups come before the material is made, so a failed one
 * leaves the renderer's slots as they were.
 */
#include "engine/render/renderer_material.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {

void RendererMaterial::Awake() {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        Log::Error("RendererMaterial on '" + gameObject()->name + "' needs a renderer on the same object",
                   this);
        return;
    }
    Shader* found = Shader::Find(shader);
    if (found == nullptr) {
        Log::Error("RendererMaterial on '" + gameObject()->name + "': unknown shader '" + shader + "'", this);
        return;
    }
    Material* made = Material::Create(found);
    made->name = gameObject()->name + " Material";
    made->SetColor(color);
    if (renderQueue >= 0) made->SetRenderQueue(renderQueue);
    for (const std::string& keyword : keywords) made->EnableKeyword(keyword);
    renderer->SetSharedMaterial(made);
    _material = made;
}

void RendererMaterial::OnDestroy() {
    // Null when Awake stopped early or the material is already gone. A copy made by
    // Renderer::material() is a different object and is not destroyed here.
    if (Material* m = _material.Get()) Object::Destroy(m);
}

Material* RendererMaterial::material() const {
    return _material.Get();
}

}  // namespace engine

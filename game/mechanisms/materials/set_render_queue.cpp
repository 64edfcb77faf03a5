/*
 * Writes one render queue number into the materials of the active renderers on or below the
 * object, at Awake when SetQueueOnAwake is set or whenever SetQueue is called.
 */
#include "game/mechanisms/materials/set_render_queue.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

void SetRenderQueue::Awake() {
    if (SetQueueOnAwake) SetQueue(0);
}

void SetRenderQueue::SetQueue(int newQueue) {
    // The field follows the last number asked for, even when no renderer is found.
    queueValue = newQueue;
    std::vector<engine::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, false);
    // A renderer can have empty material slots, hence the null check.
    for (engine::Renderer* renderer : renderers)
        for (engine::Material* material : renderer->materials())
            if (material != nullptr) material->SetRenderQueue(newQueue);
}

void SetRenderQueue::RegisterType(engine::TypeBuilder<SetRenderQueue>& builder) {
    builder.Field("SetQueueOnAwake", &SetRenderQueue::SetQueueOnAwake)
        .Field("queueValue", &SetRenderQueue::queueValue)
        .Method("SetQueue", &SetRenderQueue::SetQueue, {"newQueue"});
}

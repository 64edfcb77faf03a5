/*
 * Starts a material blend and keeps the node open until it ends. OnExecute and FastForwardExecute
 * differ only in the duration they hand to StartBlend; the first step of BlendRoutine then calls
 * RequestBlends, and the routine polls the service with blendOpIndex until it can call Finish. A
 * failed request sets the status to Error and ends the routine without Finish.
 */
#include "game/mechanisms/materials/material_blend_action.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/logic/sequencer_service.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "tavik-common/core/Console/d.h"

// RequestBlends puts this text into its error lines, including the one for a missing target, so it
// has to work without a target.
std::string MaterialBlendAction::info() const {
    const engine::GameObject* target = targetObject.Get();
    return std::string(kInfoPrefix) + (target != nullptr ? target->name : std::string(kUnknownTarget));
}

void MaterialBlendAction::OnExecute() {
    StartBlend(duration);
}

void MaterialBlendAction::FastForwardExecute() {
    // With a duration of 0 the service lands the blend inside the request, so the first poll
    // already finds it finished and the routine never yields.
    StartBlend(0.0f);
}

void MaterialBlendAction::StartBlend(float blendDuration) {
    // The routine is static and holds a Ref to the node, because the sequencer may step it after
    // the node is gone. The loop tests that Ref before each use.
    engine::Routine routine = BlendRoutine(engine::Ref<MaterialBlendAction>(this), blendDuration);
    if (engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance())
        sequencer->StartCoroutine(std::move(routine));
    else
        StartCoroutine(std::move(routine));
}

bool MaterialBlendAction::RequestBlends(float blendDuration) {
    const engine::Ref<MaterialBlendService> service = MaterialBlendService::Instance();
    engine::GameObject* target = targetObject.Get();
    const char* problem = nullptr;
    if (!service)
        problem = "finds no MaterialBlendService in the scene";
    else if (target == nullptr)
        problem = "has no target object";
    else if (!endMaterial)
        problem = "has no material to blend to";
    if (problem != nullptr) {
        D::Error("Shader", info(), problem, "; the node ends in error", this);
        status = Status::Error;
        return false;
    }
    if (findAllRenderersInTargetHierarchy) {
        std::vector<engine::Renderer*> renderers;
        target->GetComponentsInChildren(renderers);
        // Each request overwrites the index, so the node waits on the last one: with renderers
        // taking slots 0, 1 and 2 it watches slot 2. A refused request gives an index that reads
        // as finished.
        for (engine::Renderer* renderer : renderers)
            blendOpIndex = service->BlendMaterial(renderer, endMaterial.Get(), blendDuration);
        return true;
    }
    engine::Renderer* renderer = target->GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        D::Error("Shader", info(), "finds no renderer on", target->name, "; the node ends in error", this);
        status = Status::Error;
        return false;
    }
    blendOpIndex = service->BlendMaterial(renderer, endMaterial.Get(), blendDuration);
    return true;
}

engine::Routine MaterialBlendAction::BlendRoutine(engine::Ref<MaterialBlendAction> self,
                                                  float blendDuration) {
    if (!self || !self->RequestBlends(blendDuration)) co_return;
    while (self) {
        const engine::Ref<MaterialBlendService> service = MaterialBlendService::Instance();
        // The service is looked up anew on each pass, and its absence counts as finished, so a
        // node cannot wait forever on a service that has gone.
        if (!service || service->HasBlendOperationFinished(self->blendOpIndex)) {
            self->Finish();
            co_return;
        }
        co_yield nullptr;
    }
}

void MaterialBlendAction::RegisterType(engine::TypeBuilder<MaterialBlendAction>& builder) {
    builder.Field("targetObject", &MaterialBlendAction::targetObject)
        .Field("endMaterial", &MaterialBlendAction::endMaterial)
        .Field("duration", &MaterialBlendAction::duration)
        .Field("findAllRenderersInTargetHierarchy", &MaterialBlendAction::findAllRenderersInTargetHierarchy)
        .Field("blendOpIndex", &MaterialBlendAction::blendOpIndex);
}

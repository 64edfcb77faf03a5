/*
 * Fades a list of renderers by writing one shader property each frame. OnExecute checks the list,
 * replaces an earlier fade and starts the Fade routine, which finishes the node;
 * FastForwardExecute goes straight to the end value. Both write through ApplyAlpha, and both stop
 * early when CheckRenderers has set Error.
 */
#include "game/logic/nodes/alpha_tween.h"

#include "engine/core/behaviour.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/logic/nodes/node_text.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

bool AlphaTween::CheckRenderers() {
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (!renderers[i]) {
            D::Error("Sequencer", info(), ": renderer", static_cast<int>(i), "of the list is missing", this);
            status = Status::Error;
            return false;
        }
    }
    return true;
}

void AlphaTween::OnExecute() {
    if (!CheckRenderers()) return;
    // An earlier fade is stopped first, or two routines would write different alphas to the same
    // materials and each would finish the node.
    StopCoroutine(_fade);
    _fade = StartCoroutine(Fade(*this));
    // Only a Running status is replaced, so a status set during the start call stands.
    if (_fade == nullptr && status == Status::Running) status = Status::Error;  // the scheduler said why
}

engine::Routine AlphaTween::Fade(AlphaTween& node) {
    // Runs on the node's component: the node outlives it.
    float t = 0.0f;
    // From 0 to 1 in 1 second with frames of 0.25 seconds, this writes 0, 0.25, 0.5 and 0.75. The
    // fourth step brings t to 1, and the next frame leaves the loop.
    while (t < 1.0f) {
        node.ApplyAlpha(node.startAlpha + (node.endAlpha - node.startAlpha) * t);
        t += node.duration > 0.0f ? engine::Time::deltaTime() / node.duration : 1.0f;
        co_yield nullptr;
    }
    // Written outside the loop because t rarely lands on exactly 1; the end value is exact
    // whatever the frame times.
    node.ApplyAlpha(node.endAlpha);
    node.Finish();
}

void AlphaTween::FastForwardExecute() {
    if (!CheckRenderers()) return;
    StopCoroutine(_fade);
    ApplyAlpha(endAlpha);
    Finish();
}

void AlphaTween::ApplyAlpha(float alpha) {
    // The property id is looked up once, at the first call, and shared by every AlphaTween.
    static const int kMaxAlpha = engine::Shader::PropertyToID(MAX_ALPHA_PROPERTY);
    for (const engine::Ref<engine::Renderer>& ref : renderers) {
        engine::Renderer* renderer = ref.Get();
        if (renderer == nullptr) continue;  // destroyed while fading
        if (engine::Material* own = renderer->material()) own->SetFloat(kMaxAlpha, alpha);
        for (engine::Material* material : renderer->materials())
            if (material != nullptr) material->SetFloat(kMaxAlpha, alpha);
    }
}

std::string AlphaTween::info() const {
    return "Alpha Tween: " + NodeText::F1(startAlpha) + " - " + NodeText::F1(endAlpha) + " in " +
           NodeText::F1(duration) + " seconds";
}

void AlphaTween::RegisterType(engine::TypeBuilder<AlphaTween>& builder) {
    builder.Field("startAlpha", &AlphaTween::startAlpha)
        .Field("endAlpha", &AlphaTween::endAlpha)
        .Field("duration", &AlphaTween::duration)
        .Field("renderers", &AlphaTween::renderers);
}

}  // namespace GameLogic

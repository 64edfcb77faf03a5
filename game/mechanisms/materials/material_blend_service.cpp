/*
 * Runs timed material blends in a fixed set of slots, on top of a static blend that others can
 * call directly. A request finds or takes a slot for its renderer, SetUpSlot records the start
 * look, the target and the times, and Update advances the slot until it lands. _blenderDictionary
 * keeps the entries of running blends packed at its front, while hasFinished marks a slot as free.
 * The two have to change together, so a finished Advance is followed by Forget.
 */
#include "game/mechanisms/materials/material_blend_service.h"

#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/mechanisms/materials/materials_constants.h"
#include "tavik-common/core/Console/d.h"

namespace {

// Interned once: a name longer than the short-string buffer would allocate at every lookup.
struct Ids {
    int mainTexture = engine::Shader::PropertyToID(MaterialBlendService::SHADER_PARAMETER_MAIN_TEXTURE);
    int lerpTexture = engine::Shader::PropertyToID(MaterialBlendService::SHADER_PARAMETER_LERP_TEXTURE);
    int textureFactor =
        engine::Shader::PropertyToID(MaterialBlendService::SHADER_PARAMETER_TEXTURE_BLEND_FACTOR);
    int glowMask = engine::Shader::PropertyToID(MaterialBlendService::SHADER_PARAMETER_GLOW_MASK);
    int glowMaskLerp = engine::Shader::PropertyToID(MaterialBlendService::SHADER_PARAMETER_GLOW_MASK_LERP);
    int glowFactor =
        engine::Shader::PropertyToID(MaterialBlendService::SHADER_PARAMETER_GLOW_MASK_BLEND_FACTOR);
};

// The ids are looked up at the first call rather than while the program's globals are being set
// up, and kept from then on.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// Offset and scale travel with the texture, so a tiled or shifted texture keeps its placement
// under the other property.
void CopyTexture(engine::Material& target, int targetId, const engine::Material& origin, int originId) {
    target.SetTexture(targetId, origin.GetTexture(originId));
    target.SetTextureOffset(targetId, origin.GetTextureOffset(originId));
    target.SetTextureScale(targetId, origin.GetTextureScale(originId));
}

// A finished blend leaves its factor at 1 and the texture it ended on in the lerp property. A
// factor close to 1 therefore tells SetUpSlot which of the two textures is on show.
bool ShowsLerpTexture(const engine::Material& material, int factorId) {
    return std::fabs(material.GetFloat(factorId) - 1.0f) <= kShowsLerpTextureTolerance;
}

}  // namespace

void MaterialBlendService::Start() {
    MakeSlots();
}

void MaterialBlendService::MakeSlots() {
    // Both Start and BlendMaterial come here, so a request that arrives before the start step
    // still finds its slots ready. The flag keeps a second call from creating the materials again.
    if (_slotsMade) return;
    _slotsMade = true;
    engine::Shader* shader = engine::Shader::Find(SHADER_NAME);
    if (shader == nullptr)
        D::Error("Shader", "MaterialBlendService finds no shader", SHADER_NAME,
                 "; its start materials carry only the blended values", this);
    for (BlendOperation& operation : _blenders) {
        engine::Material* start = engine::Material::Create(shader);
        start->name = "MaterialBlendService start material";
        operation.startMaterial = start;
        operation.hasFinished = true;
    }
}

void MaterialBlendService::OnDestroy() {
    // Only the start materials were created here. The renderers and the target materials belong to
    // others and are left alone.
    for (BlendOperation& operation : _blenders)
        if (engine::Material* start = operation.startMaterial.Get()) engine::Object::Destroy(start);
    Service<MaterialBlendService>::OnDestroy();
}

// A renderer has at most one entry, because BlendMaterial adds one only after this search has
// failed.
int MaterialBlendService::FindSlotOf(const engine::Renderer* renderer) const {
    for (int i = 0; i < _dictionaryCount; ++i)
        if (_blenderDictionary[static_cast<std::size_t>(i)].renderer == renderer)
            return _blenderDictionary[static_cast<std::size_t>(i)].slot;
    return kNoBlendOperation;
}

int MaterialBlendService::FirstFreeSlot() const {
    for (int i = 0; i < MAX_NUM_BLENDERS; ++i)
        if (_blenders[static_cast<std::size_t>(i)].hasFinished) return i;
    return kNoBlendOperation;
}

void MaterialBlendService::Forget(int slot) {
    for (int i = 0; i < _dictionaryCount; ++i) {
        if (_blenderDictionary[static_cast<std::size_t>(i)].slot != slot) continue;
        // The last entry fills the gap, which keeps the entries packed without shifting: removing
        // A from A, B, C leaves C, B. If the removed entry is itself the last, it is copied onto
        // itself and then cleared.
        _blenderDictionary[static_cast<std::size_t>(i)] =
            _blenderDictionary[static_cast<std::size_t>(_dictionaryCount - 1)];
        _blenderDictionary[static_cast<std::size_t>(_dictionaryCount - 1)] = {};
        --_dictionaryCount;
        return;
    }
}

int MaterialBlendService::BlendMaterial(engine::Renderer* targetRenderer, engine::Material* endMaterial,
                                        float duration) {
    if (!engine::IsAlive(targetRenderer) || !engine::IsAlive(endMaterial)) {
        D::Error("Shader", "MaterialBlendService.BlendMaterial needs a renderer and a target material; got",
                 targetRenderer, "and", endMaterial, this);
        return kNoBlendOperation;
    }
    // Fetched before a slot is taken, so a renderer without a material uses none up.
    engine::Material* own = targetRenderer->material();
    if (own == nullptr) {
        D::Error("Shader", "MaterialBlendService.BlendMaterial:", targetRenderer->gameObject()->name,
                 "has no material to blend", targetRenderer);
        return kNoBlendOperation;
    }
    MakeSlots();
    // A renderer that is already blending keeps its slot, so a new request redirects the running
    // blend and two blends never write to the same renderer at once. The index handed out earlier
    // then stands for the new blend.
    int slot = FindSlotOf(targetRenderer);
    if (slot == kNoBlendOperation) {
        slot = FirstFreeSlot();
        if (slot == kNoBlendOperation) {
            D::Error("Shader", "MaterialBlendService: all", MAX_NUM_BLENDERS,
                     "blends are running; the blend of", targetRenderer->gameObject()->name, "to",
                     endMaterial->name, "is refused and reads as finished", targetRenderer);
            return kNoBlendOperation;
        }
        // The entry is added while the slot still reads as free; SetUpSlot clears hasFinished
        // right after, so nothing that looks for a free slot may come between the two.
        _blenderDictionary[static_cast<std::size_t>(_dictionaryCount++)] = {targetRenderer, slot};
    }
    SetUpSlot(slot, *targetRenderer, *own, endMaterial, duration);
    return slot;
}

void MaterialBlendService::SetUpSlot(int index, engine::Renderer& renderer, engine::Material& ownMaterial,
                                     engine::Material* endMaterial, float duration) {
    BlendOperation& operation = _blenders[static_cast<std::size_t>(index)];
    engine::Material& start = *operation.startMaterial;
    const float now = engine::Time::time();
    const engine::Material* previousTarget = operation.endMaterial.Get();
    if (!operation.hasFinished && previousTarget != nullptr) {
        // Re-target: from the old target, as far along as the old blend still had to go.
        start.CopyPropertiesFromMaterial(*previousTarget);
        const float elapsed = now - operation.timeStart;
        // Reversing a 4 second blend from A to B after 1 second sets the start time 3 seconds
        // back. With the same duration the way back begins at t = 0.75, which is a quarter of B,
        // just what was showing. The old duration is needed here, so it is overwritten only
        // further down.
        operation.timeStart = now - (operation.duration - elapsed);
    } else {
        // The start look is copied because each step writes into the renderer's own material;
        // reading the start from there would feed one frame's result into the next.
        start.CopyPropertiesFromMaterial(ownMaterial);
        operation.timeStart = now;
        // A renderer showing its lerp texture starts from that texture, not from its main one.
        const Ids& ids = PropertyIds();
        // This has to follow the full copy, which would otherwise overwrite the texture again.
        // Without it the look would jump back to the older main texture as the new blend begins.
        if (ShowsLerpTexture(ownMaterial, ids.textureFactor))
            CopyTexture(start, ids.mainTexture, ownMaterial, ids.lerpTexture);
        if (ShowsLerpTexture(ownMaterial, ids.glowFactor))
            CopyTexture(start, ids.glowMask, ownMaterial, ids.glowMaskLerp);
    }
    operation.duration = duration;
    operation.renderer = &renderer;
    operation.endMaterial = endMaterial;
    operation.hasFinished = false;
    // A blend of no duration lands now and gives its slot back, so no stale entry can later steer
    // another renderer's blend in this slot.
    if (duration <= 0.0f && Advance(operation)) Forget(index);
}

// Returns true once the blend is over. It leaves the dictionary alone, so the caller has to
// release the entry with Forget.
bool MaterialBlendService::Advance(BlendOperation& operation) {
    engine::Renderer* renderer = operation.renderer.Get();
    const engine::Material* end = operation.endMaterial.Get();
    if (renderer == nullptr || end == nullptr) {
        operation.hasFinished = true;  // the renderer or the target is gone: nothing left to show
        return true;
    }
    float t = 1.0f;
    if (operation.duration > 0.0f) t = (engine::Time::time() - operation.timeStart) / operation.duration;
    // The blend below still runs on this last step with t clamped to 1, so the target is reached
    // exactly even when a long frame overshoots the end.
    if (t >= 1.0f) operation.hasFinished = true;
    BlendMaterial(renderer, operation.startMaterial.Get(), end, engine::Mathf::Clamp01(t));
    return operation.hasFinished;
}

void MaterialBlendService::Update() {
    for (int i = 0; i < MAX_NUM_BLENDERS; ++i) {
        BlendOperation& operation = _blenders[static_cast<std::size_t>(i)];
        // The loop goes over slots, not dictionary entries, so the reordering done by Forget
        // cannot make it skip a blend.
        if (!operation.hasFinished && Advance(operation)) Forget(i);
    }
}

bool MaterialBlendService::HasBlendOperationFinished(int blendOperationIndex) const {
    // As an unsigned number -1 becomes very large, so one comparison covers both bounds and a
    // refused request reads as finished. The index names a slot, which a later blend may take
    // over.
    if (static_cast<unsigned>(blendOperationIndex) >= static_cast<unsigned>(MAX_NUM_BLENDERS)) return true;
    return _blenders[static_cast<std::size_t>(blendOperationIndex)].hasFinished;
}

const MaterialBlendService::BlendOperation& MaterialBlendService::blendOperation(int index) const {
    VARROW_ASSERT(index >= 0 && index < MAX_NUM_BLENDERS, "blend slot index out of range");
    // The clamp keeps the access inside the array even if execution carries on past the assert.
    return _blenders[static_cast<std::size_t>(engine::Mathf::Clamp(index, 0, MAX_NUM_BLENDERS - 1))];
}

void MaterialBlendService::BlendMaterial(engine::Renderer* renderer, const engine::Material* startMaterial,
                                         const engine::Material* endMaterial, float t) {
    if (!engine::IsAlive(renderer)) return;
    BlendMaterial(renderer->material(), startMaterial, endMaterial, t);
}

void MaterialBlendService::BlendMaterial(engine::Material* destinationMaterial,
                                         const engine::Material* startMaterial,
                                         const engine::Material* endMaterial, float t) {
    if (!engine::IsAlive(destinationMaterial) || !engine::IsAlive(startMaterial) ||
        !engine::IsAlive(endMaterial))
        return;
    engine::Material& destination = *destinationMaterial;
    const engine::Material& start = *startMaterial;
    const engine::Material& end = *endMaterial;
    // Lerp comes first so that the textures and factors written below have the last word; a factor
    // set earlier could be replaced by a mix of the two sources' own factors.
    destination.Lerp(start, end, t);
    const Ids& ids = PropertyIds();
    // Both sources need the keyword. The start's texture goes in as the main one and the end's
    // main texture as the lerp one, and the factor tells the shader how far to go between them.
    if (start.IsKeywordEnabled(SHADER_KEYWORD_TEXTURE_FEATURE) &&
        end.IsKeywordEnabled(SHADER_KEYWORD_TEXTURE_FEATURE)) {
        CopyTexture(destination, ids.mainTexture, start, ids.mainTexture);
        CopyTexture(destination, ids.lerpTexture, end, ids.mainTexture);
        destination.SetFloat(ids.textureFactor, t);
    }
    // The glow mask works the same way under its own keyword and factor, so a pair of materials
    // may blend one and not the other.
    if (start.IsKeywordEnabled(SHADER_KEYWORD_GLOW_FEATURE) &&
        end.IsKeywordEnabled(SHADER_KEYWORD_GLOW_FEATURE)) {
        CopyTexture(destination, ids.glowMask, start, ids.glowMask);
        CopyTexture(destination, ids.glowMaskLerp, end, ids.glowMask);
        destination.SetFloat(ids.glowFactor, t);
    }
}

void MaterialBlendService::ReplaceTexture(engine::Material& targetMaterial, const char* targetTexture,
                                          const engine::Material& originMaterial, const char* originTexture) {
    // Both names are looked up at every call, unlike the cached ids of the blend path, so callers
    // can pass properties that the blends do not use.
    CopyTexture(targetMaterial, engine::Shader::PropertyToID(targetTexture), originMaterial,
                engine::Shader::PropertyToID(originTexture));
}

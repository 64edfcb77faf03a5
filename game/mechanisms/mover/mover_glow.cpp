/*
 * Swaps qualifying shared materials for private copies and drives one float on those copies frame
 * by frame. Set-up runs from Initialise through SearchRoot, which offers material slots to
 * TryInstantiateMaterial and so fills the list that GlowAmount later writes to. Each tick turns
 * the hover flag, the held state and the force flag into one amount. Initialise has to run first:
 * with no copies, an enabled tick only clears the hover flag.
 */
#include "game/mechanisms/mover/mover_glow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/mover/mover.h"

namespace {

// Ids are stable for the process, so the tick addresses the property without a name lookup.
int GlowAmountId() {
    static const int id = engine::Shader::PropertyToID(InteractiveGlow::GLOW_AMOUNT);
    return id;
}

int GlowInteractiveId() {
    static const int id = engine::Shader::PropertyToID(InteractiveGlow::kGlowInteractiveProperty);
    return id;
}

// The flag is compared exactly, so a material whose value is 0.5 or 2 does not glow.
bool Qualifies(const engine::Material& material) {
    return material.HasProperty(GlowInteractiveId()) && material.GetFloat(GlowInteractiveId()) == 1.0f &&
           material.IsKeywordEnabled(InteractiveGlow::kGlowKeyword);
}

}  // namespace

InteractiveGlow::InteractiveGlow() {
    _mapFromBaseToInstantiated.reserve(kCopyCapacity);
    _instantiatedMaterials.reserve(kCopyCapacity);
}

engine::Material* InteractiveGlow::InstantiatedFor(const engine::Material* material) const {
    // A pair whose base is gone yields null from Get, so a null argument could otherwise match it.
    if (material == nullptr) return nullptr;
    for (const MaterialPair& pair : _mapFromBaseToInstantiated)
        if (pair.base.Get() == material) return pair.copy.Get();
    return nullptr;
}

bool InteractiveGlow::TryInstantiateMaterial(engine::Material* mat) {
    if (!engine::IsAlive(mat)) return false;
    // Looked up before Qualifies, so a material shared by several renderers gets one copy, and a
    // later change to its flag or keyword does not undo that.
    for (const MaterialPair& pair : _mapFromBaseToInstantiated)
        if (pair.base.Get() == mat) return true;
    if (!Qualifies(*mat)) return false;
    engine::Material* copy = MaterialInstantiator::MakeCopy(*mat);
    _mapFromBaseToInstantiated.push_back(
        {engine::Ref<engine::Material>(mat), engine::Ref<engine::Material>(copy)});
    _instantiatedMaterials.emplace_back(copy);
    return true;
}

void InteractiveGlow::GlowAmount(float amount) {
    // Hover and hold pass the same constant frame after frame; a mover held for 100 frames without
    // hover writes its copies once.
    if (amount == _glowAmount) return;
    _glowAmount = amount;
    for (const engine::Ref<engine::Material>& copy : _instantiatedMaterials)
        if (engine::Material* material = copy.Get()) material->SetFloat(GlowAmountId(), amount);
}

void InteractiveGlow::GlowFade() {
    if (_glowAmount == 0.0f) return;
    // At the default speed of 2, a 0.1 s frame takes 1.0 to 0.8, so a full glow lasts half a
    // second. The clamp makes it land on exactly 0, which TickHeld tests for.
    GlowAmount(std::max(0.0f, _glowAmount - engine::Time::deltaTime() * fadeSpeed));
}

void InteractiveGlow::SearchRoot(engine::Transform& root) {
    MaterialInstantiator::ReplaceSharedMaterials(root, [this](engine::Material* slot) {
        // Returning the slot itself leaves a material that does not glow shared, as it was.
        return TryInstantiateMaterial(slot) ? InstantiatedFor(slot) : slot;
    });
}

void InteractiveGlow::TickHeld(bool held) {
    if (!enabled) return;
    if (!_instantiatedMaterials.empty()) {
        if (_isHovering) {
            GlowAmount(kHoverAmount);
            _glowing = true;
        }
        // Comes after the hover step, so full strength wins when both apply.
        if (held || _forceGlow) {
            GlowAmount(kFullAmount);
            _glowing = true;
        } else if (_glowing && !_isHovering) {
            GlowFade();
            if (_glowAmount == 0.0f) _glowing = false;
        }
    }
    // A hover lasts one tick, so OnHover must be called again every frame; without it the next
    // tick starts fading from 0.5.
    _isHovering = false;
}

void MoverGlow::Initialise(Mover* mover) {
    // Stored before the searches, because a missing root falls back to this mover.
    _mover = engine::Ref<Mover>(mover);
    if (!enabled) return;
    InstantiateGlowMaterials(transformToSearch.Get());
    for (const engine::Ref<engine::Transform>& root : additionalSearchTransforms)
        InstantiateGlowMaterials(root.Get());
}

void MoverGlow::InstantiateGlowMaterials(engine::Transform* searchTransform) {
    engine::Transform* root = searchTransform;
    if (!engine::IsAlive(root)) {
        Mover* mover = _mover.Get();
        if (mover == nullptr) return;
        root = mover->transform();
    }
    SearchRoot(*root);
}

void MoverGlow::Tick() {
    const Mover* mover = _mover.Get();
    // A mover that is gone counts as released, so its glow fades out.
    TickHeld(mover != nullptr && mover->IsControlled());
}

void MoverGlow::RegisterType(engine::TypeBuilder<MoverGlow>& builder) {
    builder.Field("enabled", &MoverGlow::enabled)
        .Field("fadeSpeed", &MoverGlow::fadeSpeed)
        .Field("transformToSearch", &MoverGlow::transformToSearch)
        .Field("additionalSearchTransforms", &MoverGlow::additionalSearchTransforms);
}

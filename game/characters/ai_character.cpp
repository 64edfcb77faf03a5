/*
 * Keeps the process-wide list of enabled characters and supplies the shared parts of a character:
 * the root selector, the renderers and the default answers to commands. Enabling adds a character
 * to the list and disabling removes it, with proxies left out of both. The start step creates the
 * selector that Update then runs, so Update does nothing before it. Commands without a base
 * behaviour end in Unimplemented, and a concrete character overrides the ones it supports.
 */
#include "game/characters/ai_character.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "game/characters/character_proxy.h"
#include "game/devtools/debug_settings.h"
#include "game/foundation/util/list_extensions.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

AICharacter::AICharacter() = default;
AICharacter::~AICharacter() = default;

void AICharacter::OnEnable() {
    // A proxy stands in for a listed character: doors and occupancy must see only that one.
    if (dynamic_cast<const CharacterProxy*>(this) != nullptr) return;
    if (_allCharacters.capacity() < kCharacterCapacity) _allCharacters.reserve(kCharacterCapacity);
    // Characters destroyed without being disabled leave no entry behind.
    std::erase_if(_allCharacters, [](const engine::Ref<AICharacter>& c) { return !c; });
    // Adding only when absent keeps a character that is enabled twice from being listed twice.
    ListExtensions::AddUnique(_allCharacters, engine::Ref<AICharacter>(this));
}

void AICharacter::OnDisable() {
    if (dynamic_cast<const CharacterProxy*>(this) != nullptr) return;
    const auto found =
        std::find(_allCharacters.begin(), _allCharacters.end(), engine::Ref<AICharacter>(this));
    // A character that is not in the list is left alone, so disabling twice does no harm.
    if (found != _allCharacters.end()) _allCharacters.erase(found);
}

void AICharacter::Start() {
    // A fresh selector starts with an empty list, which is why subclasses add their behaviours
    // only after this step has run.
    _rootBehaviour = std::make_unique<AIBehaviourSelector>(this);
    _renderers.clear();
    std::vector<engine::Renderer*> found;
    gameObject()->GetComponentsInChildren(found, false);
    for (engine::Renderer* renderer : found) _renderers.emplace_back(renderer);
}

void AICharacter::Update() {
    if (_rootBehaviour != nullptr) _rootBehaviour->Update();
}

// Looks at the face the current step ends on before the face underfoot. A character walking from
// an ordinary face onto a door is refused as soon as that step begins, and one stepping off a door
// is refused until its current face is no longer the door's.
bool AICharacter::CanReceiveInput() const {
    const BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
    if (locomotion == nullptr) return true;
    // Without a navigation service there are no doors to stand on.
    const engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() == nullptr) return true;
    if (const LocoStep* step = locomotion->currentStep();
        step != nullptr && NavGraphQueries::IsNavFaceOnDoor(*service, step->end.face)) {
        return false;
    }
    return !NavGraphQueries::IsNavFaceOnDoor(*service, locomotion->currentFace());
}

void AICharacter::Unimplemented() const {
    D::Error("Unimplemented", this);
}

void AICharacter::NavigateTo(NavFace*) {
    Unimplemented();
}

void AICharacter::NavigateToPreviousDestination() {
    Unimplemented();
}

// Does nothing without a destination. Without a navigation service the face stays null and is
// still passed on, so an override of TeleportToNav must be ready for a null face.
void AICharacter::TeleportToTransform(engine::Transform* destination) {
    if (destination == nullptr) return;
    NavFace* face = nullptr;
    if (engine::Ref<NavService> service = NavService::Instance())
        face = service->GetNavClosestToWorldPoint(destination->position());
    TeleportToNav(face, destination);
}

void AICharacter::TeleportToNav(NavFace*, engine::Transform*) {
    Unimplemented();
}

void AICharacter::TeleportToNavEdge(NavFace*, NavEdge*, engine::Transform*) {
    Unimplemented();
}

void AICharacter::StartScrubAnimation(engine::AnimationClip*) {
    Unimplemented();
}

void AICharacter::EndScrubAnimation() {
    Unimplemented();
}

engine::Routine AICharacter::PlayAnimation(engine::AnimationClip*, bool) {
    // The base only reports the call and returns an empty routine, so there is no animation to
    // wait for.
    Unimplemented();
    return {};
}

engine::Routine AICharacter::PlayAnimationAndTeleport(engine::AnimationClip*, engine::Transform*, bool) {
    Unimplemented();
    return {};
}

void AICharacter::EnableHat(bool) {
    Unimplemented();
}

void AICharacter::SetRenderers(bool enable) {
    // The references do not keep renderers alive, so those destroyed since the start step are
    // skipped.
    for (const engine::Ref<engine::Renderer>& renderer : _renderers)
        if (engine::Renderer* live = renderer.Get()) live->SetEnabled(enable);
}

void AICharacter::Log(const std::string& message) const {
    // Tested here as well as by the selector, because other callers can reach Log directly.
    if (!DebugSettings::CharShowSMTrace()) return;
    if (const BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get()) locomotion->Log(message, this);
}

// Makes the listed commands callable by name from data. Pointers to virtual members still dispatch
// on the object, so a call by name reaches a subclass's override.
void AICharacter::RegisterType(engine::TypeBuilder<AICharacter>& builder) {
    builder.Method("DisableRenderer", &AICharacter::DisableRenderer)
        .Method("EnableHat", &AICharacter::EnableHat, {"value"})
        .Method("EnableRenderer", &AICharacter::EnableRenderer)
        .Method("EndScrubAnimation", &AICharacter::EndScrubAnimation)
        .Method("NavigateToPreviousDestination", &AICharacter::NavigateToPreviousDestination)
        .Method("PlayAnimation", &AICharacter::PlayAnimation, {"anim", "moveToIdleOnCompletion"})
        .Method("PlayAnimationAndTeleport", &AICharacter::PlayAnimationAndTeleport,
                {"anim", "teleportPos", "moveToIdleOnCompletion"})
        .Method("StartScrubAnimation", &AICharacter::StartScrubAnimation, {"anim"})
        .Method("Stop", &AICharacter::Stop)
        .Method("TeleportToTransform", &AICharacter::TeleportToTransform, {"destination"});
}

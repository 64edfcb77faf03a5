/*
 * Turns animator parameter names into integer hashes at start-up, then writes a character's
 * animation flags through them. A step or a standing pose is first turned into a full set of
 * flags, and SetStepAnimParams sends that set one bool at a time through SetAnimParam, which also
 * updates the caller's cached copy. No per-character state is kept here; the shared table only
 * maps a hash back to its name.
 */
#include "game/characters/character_mecanim_utility.h"

#include <unordered_map>

#include "engine/animation/animator.h"
#include "game/characters/loco_anim_params.h"
#include "game/characters/loco_step.h"

namespace {

// Held in a function so the table is built on first use: the static hashes below insert into it
// while they are being initialised, and must find it ready.
std::unordered_map<int, std::string>& Names() {
    static std::unordered_map<int, std::string> names;
    return names;
}

}  // namespace

int CharacterMecanimUtility::StringToHash(std::string_view name) {
    const int hash = engine::Animator::StringToHash(name);
    // emplace leaves an existing entry alone, so hashing a name twice changes nothing and, if two
    // names shared a hash, the first one registered would be kept.
    Names().emplace(hash, std::string(name));
    return hash;
}

std::string CharacterMecanimUtility::HashToString(int hash) {
    const auto found = Names().find(hash);
    return found != Names().end() ? found->second : std::string();
}

// In this order, once, at start-up: the hash table is filled as the statics are.
const int CharacterMecanimUtility::destFlat = StringToHash("destFlat");
const int CharacterMecanimUtility::destStairs = StringToHash("destStairs");
const int CharacterMecanimUtility::destLadder = StringToHash("destLadder");
const int CharacterMecanimUtility::originFlat = StringToHash("originFlat");
const int CharacterMecanimUtility::originStairs = StringToHash("originStairs");
const int CharacterMecanimUtility::originLadder = StringToHash("originLadder");
// For these three the string differs from the member's name. The string is what gets hashed, so it
// has to match the animator's parameter.
const int CharacterMecanimUtility::currentFlat = StringToHash("_cFlat");
const int CharacterMecanimUtility::currentStairs = StringToHash("_cStairs");
const int CharacterMecanimUtility::currentLadder = StringToHash("_cLadder");
const int CharacterMecanimUtility::walk = StringToHash("walk");
const int CharacterMecanimUtility::idle = StringToHash("idle");
const int CharacterMecanimUtility::upwards = StringToHash("upwards");
const int CharacterMecanimUtility::reset = StringToHash("reset");
const int CharacterMecanimUtility::custom = StringToHash("custom");
const int CharacterMecanimUtility::plinthKneel = StringToHash("plinthKneel");
const int CharacterMecanimUtility::scrubanim = StringToHash("scrubanim");
const int CharacterMecanimUtility::endscrub = StringToHash("endscrub");
const int CharacterMecanimUtility::animSpeed = StringToHash("animSpeed");
const int CharacterMecanimUtility::customToIdle = StringToHash("customToIdle");

void CharacterMecanimUtility::SetAnimParam(engine::Animator* animator, bool& currValue, bool newValue,
                                           int paramId) {
    // Always written: the cache may be stale after the animator reset its parameters.
    if (animator != nullptr) animator->SetBool(paramId, newValue);
    currValue = newValue;
}

void CharacterMecanimUtility::SetStepAnimParams(engine::Animator* animator, LocoStepAnimParams& currentParams,
                                                const LocoStepAnimParams& stepParams) {
    SetAnimParam(animator, currentParams.destFlat, stepParams.destFlat, destFlat);
    SetAnimParam(animator, currentParams.destStairs, stepParams.destStairs, destStairs);
    SetAnimParam(animator, currentParams.destLadder, stepParams.destLadder, destLadder);
    SetAnimParam(animator, currentParams.currentFlat, stepParams.currentFlat, currentFlat);
    SetAnimParam(animator, currentParams.currentStairs, stepParams.currentStairs, currentStairs);
    SetAnimParam(animator, currentParams.currentLadder, stepParams.currentLadder, currentLadder);
    SetAnimParam(animator, currentParams.idle, stepParams.idle, idle);
    SetAnimParam(animator, currentParams.upwards, stepParams.upwards, upwards);
}

void CharacterMecanimUtility::SetWalkAnimParams(engine::Animator* animator, LocoWalkAnimParams& currentParams,
                                                const LocoWalkAnimParams& walkParams) {
    SetAnimParam(animator, currentParams.walk, walkParams.walk, walk);
}

void CharacterMecanimUtility::SetAnimTrigger(engine::Animator* animator, int id) {
    if (animator != nullptr) animator->SetTrigger(id);
}

void CharacterMecanimUtility::ResetAnimTrigger(engine::Animator* animator, int id) {
    if (animator != nullptr) animator->ResetTrigger(id);
}

// The parameter upwards is the flag to write, and hides the static hash of the same name inside
// this function.
void CharacterMecanimUtility::SetAnimParamsForStep(engine::Animator* animator,
                                                   LocoStepAnimParams& currentParams, const LocoStep& step,
                                                   bool upwards) {
    if (step.start.face == nullptr || step.end.face == nullptr) return;
    // A step from a flat face to a stair face gives currentFlat and destStairs, with idle false
    // because the faces differ.
    const LocoStepAnimParams params(step.start.face->navFaceType, step.end.face->navFaceType,
                                    step.start.face == step.end.face, upwards);
    SetStepAnimParams(animator, currentParams, params);
}

void CharacterMecanimUtility::SetAnimParamsForStopped(engine::Animator* animator,
                                                      LocoStepAnimParams& currentParams, const LocoStep& step,
                                                      bool upwards) {
    // The comparison is strict, so a step stopped exactly half-way counts as standing on the start
    // face: with halfwayParam 0.5, progress 0.5 picks the start and 0.6 the end.
    const NavFace* face = step.progress > step.halfwayParam ? step.end.face : step.start.face;
    if (face == nullptr) return;
    const LocoStepAnimParams params(face->navFaceType, face->navFaceType, true, upwards);
    SetStepAnimParams(animator, currentParams, params);
}

void CharacterMecanimUtility::JumpToEndOfState(engine::Animator* animator) {
    if (animator == nullptr) return;
    // The last argument is normalised time, where 1 is the end of the state whatever its length.
    // Playing the state's own hash moves its time without changing state.
    animator->Play(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, 1.0f);
}

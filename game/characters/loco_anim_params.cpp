/*
 * Copies animator parameters into plain values and writes them back later. MecanimParameters
 * combines the step and walk records with two values of its own, and each record reads and
 * restores its own share. No record keeps the animator pointer, so a snapshot can be restored to a
 * different animator; the pointer passed in must not be null.
 */
#include "game/characters/loco_anim_params.h"

#include "engine/animation/animator.h"
#include "game/characters/character_mecanim_utility.h"

using M = CharacterMecanimUtility;

LocoWalkAnimParams::LocoWalkAnimParams(const engine::Animator* animator) : walk(animator->GetBool(M::walk)) {}

void LocoWalkAnimParams::RestoreToAnimator(engine::Animator* animator) const {
    animator->SetBool(M::walk, walk);
}

// Each type is compared with the three known kinds, so at most one flag per group is set. Flat to
// Ladder gives currentFlat and destLadder, with the other four false.
LocoStepAnimParams::LocoStepAnimParams(NavFace::NavFaceType originNavType, NavFace::NavFaceType destNavType,
                                       bool idleValue, bool upwardsValue)
    : destFlat(destNavType == NavFace::NavFaceType::Flat),
      destStairs(destNavType == NavFace::NavFaceType::Stairs),
      destLadder(destNavType == NavFace::NavFaceType::Ladder),
      currentFlat(originNavType == NavFace::NavFaceType::Flat),
      currentStairs(originNavType == NavFace::NavFaceType::Stairs),
      currentLadder(originNavType == NavFace::NavFaceType::Ladder),
      idle(idleValue),
      upwards(upwardsValue) {}

LocoStepAnimParams::LocoStepAnimParams(const engine::Animator* animator)
    : destFlat(animator->GetBool(M::destFlat)),
      destStairs(animator->GetBool(M::destStairs)),
      destLadder(animator->GetBool(M::destLadder)),
      currentFlat(animator->GetBool(M::currentFlat)),
      currentStairs(animator->GetBool(M::currentStairs)),
      currentLadder(animator->GetBool(M::currentLadder)),
      idle(animator->GetBool(M::idle)),
      upwards(animator->GetBool(M::upwards)) {}

// False flags are written as well, which clears any that were set on the animator since the
// snapshot.
void LocoStepAnimParams::RestoreToAnimator(engine::Animator* animator) const {
    animator->SetBool(M::destFlat, destFlat);
    animator->SetBool(M::destStairs, destStairs);
    animator->SetBool(M::destLadder, destLadder);
    animator->SetBool(M::currentFlat, currentFlat);
    animator->SetBool(M::currentStairs, currentStairs);
    animator->SetBool(M::currentLadder, currentLadder);
    animator->SetBool(M::idle, idle);
    animator->SetBool(M::upwards, upwards);
}

// The nested records read their parameters from the same animator, so the snapshot is complete
// once construction ends.
MecanimParameters::MecanimParameters(const engine::Animator* animator)
    : animSpeed(animator->GetFloat(M::animSpeed)),
      customToIdle(animator->GetBool(M::customToIdle)),
      stepAnimParams(animator),
      walkAnimParams(animator) {}

// A parameter added to a record must be added to both its reading constructor and its restore
// method, or it is lost in the round trip.
void MecanimParameters::RestoreToAnimator(engine::Animator* animator) const {
    animator->SetFloat(M::animSpeed, animSpeed);
    animator->SetBool(M::customToIdle, customToIdle);
    stepAnimParams.RestoreToAnimator(animator);
    walkAnimParams.RestoreToAnimator(animator);
}

/*
 * Couples one gear driver and one walker to whichever slider the scene calls for. Start fills in
 * unset references and creates the driver; StartGearedAnimation and StartExplode then go through
 * Drive, which pairs a mover with a clip. SwitchGearingAnimation changes that pair during a scrub,
 * and PlinthBuild ends it. After Start, a missing driver or walker drops only its own half of a
 * step.
 */
#include "game/logic/levels/plinth_char_build_animator.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_walker_character.h"
#include "game/mechanisms/drivers/mecanim_gear_driver.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

void PlinthCharBuildAnimator::Start() {
    // The walker is looked up before the animator, which is searched for below it. References that
    // are already set are kept.
    if (!walkerCharacter) walkerCharacter = engine::FindObjectOfType<AIWalkerCharacter>();
    if (!characterAnimator && walkerCharacter)
        characterAnimator = walkerCharacter->gameObject()->GetComponentInChildren<engine::Animator>();
    mecanimGearDriver = gameObject()->AddComponent<MecanimGearDriver>();
    mecanimGearDriver->animator = characterAnimator;
    // No mover has been chosen yet, so the driver waits until Drive gives it one.
    mecanimGearDriver->SetEnabled(false);
}

void PlinthCharBuildAnimator::Drive(Mover* input, engine::AnimationClip* clip) {
    if (mecanimGearDriver) {
        // Set before enabling, so the driver is not switched on with the slider of an earlier
        // phase.
        mecanimGearDriver->moverInput = input;
        mecanimGearDriver->SetEnabled(true);
    }
    if (walkerCharacter) walkerCharacter->StartScrubAnimation(clip);
}

void PlinthCharBuildAnimator::StartGearedAnimation() {
    Drive(buildMover.Get(), lowerPlinthAnimation.Get());
}

void PlinthCharBuildAnimator::StartExplode() {
    Drive(explodeMover.Get(), raisePlinthAnimation.Get());
}

void PlinthCharBuildAnimator::SwitchGearingAnimation() {
    // Only the clip and the slider change here. The driver's enabled state is left alone, so a
    // call after PlinthBuild does not switch it on again.
    if (walkerCharacter) walkerCharacter->SwitchScrubAnim(lowerPlinthAnimation.Get());
    if (mecanimGearDriver) mecanimGearDriver->moverInput = buildMover;
}

void PlinthCharBuildAnimator::PlinthBuild() {
    // The driver is kept, with its last mover, for a later Drive to reuse.
    if (mecanimGearDriver) mecanimGearDriver->SetEnabled(false);
    if (walkerCharacter) walkerCharacter->EndScrubAnimation();
}

void PlinthCharBuildAnimator::Kneel() {
    if (walkerCharacter) walkerCharacter->Kneel();
}

void PlinthCharBuildAnimator::RegisterType(engine::TypeBuilder<PlinthCharBuildAnimator>& builder) {
    builder.Field("raisePlinthAnimation", &PlinthCharBuildAnimator::raisePlinthAnimation)
        .Field("lowerPlinthAnimation", &PlinthCharBuildAnimator::lowerPlinthAnimation)
        .Field("kneelAnimation", &PlinthCharBuildAnimator::kneelAnimation)
        .Field("explodeMover", &PlinthCharBuildAnimator::explodeMover)
        .Field("buildMover", &PlinthCharBuildAnimator::buildMover)
        .Field("walkerCharacter", &PlinthCharBuildAnimator::walkerCharacter)
        .Field("characterAnimator", &PlinthCharBuildAnimator::characterAnimator)
        .Field("mecanimGearDriver", &PlinthCharBuildAnimator::mecanimGearDriver)
        .Method("StartGearedAnimation", &PlinthCharBuildAnimator::StartGearedAnimation)
        .Method("StartExplode", &PlinthCharBuildAnimator::StartExplode)
        .Method("SwitchGearingAnimation", &PlinthCharBuildAnimator::SwitchGearingAnimation)
        .Method("PlinthBuild", &PlinthCharBuildAnimator::PlinthBuild)
        .Method("Kneel", &PlinthCharBuildAnimator::Kneel);
}

}  // namespace GameLogic

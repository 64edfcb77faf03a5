#pragma once
// A character animator controller for tests, built beside the animation fixture's, with what character
// content must provide:
//
//   parameters  the step flags "destFlat" "destStairs" "destLadder", "originFlat" "originStairs"
//               "originLadder", "_cFlat" "_cStairs" "_cLadder"; "walk", "idle", "upwards",
//               "customToIdle" bools; "reset" "custom" "plinthKneel" "scrubanim" "endscrub" triggers;
//               "animSpeed" float (1).
//               "idle" is a bool only: the locomotions also reset a trigger of that name, which the
//               animator ignores on a bool, so content needs no second parameter for it.
//   layer 0 "Base", default "Idle":
//     "Idle"          1.0 s looping, ClearVariables   -> "FlatStep" when walk, -> "StairsUpStep" when
//                                                        destStairs, -> "Custom" on custom (blended over 0.1
//                                                        s),
//                                                        -> "Kneel" on plinthKneel, -> "Scrub" on scrubanim
//     "FlatStep"      0.8 s, RootMotionNotifier        -> "Idle" at exit time 1
//     "StairsUpStep"  1.2 s at speed 2, RootMotionNotifier -> "StairsUpIdle" at exit time 1
//     "StairsUpIdle"  1.0 s looping                    -> "Idle" when not destStairs
//     "LadderUpIdle"  1.0 s looping                    -> "Idle" on reset
//     "Custom"        clip "DefaultCustom" 0.5 s, NotifyEndOfAnim and ClearResetFlag -> "Idle" at exit time 1
//     "Kneel"         0.5 s                            -> "Idle" at exit time 1
//     "Scrub"         1.0 s looping                    -> "Idle" on endscrub
//   any state: -> "Idle" on reset (blended over 0.2 s)
//
// `overrides` runs this controller with the entry "DefaultCustom" (the default custom clip) ready to be
// replaced by a walker's custom clip.

#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/core/game_object.h"
#include "game/characters/register_characters_types.h"
#include "testkit/animation_fixture.h"
#include "testkit/test_world.h"

namespace testkit {

class CharacterAnimatorFixture {
  public:
    static constexpr float kFlatStepLength = 0.8f;
    static constexpr float kStairsStepClipLength = 1.2f;
    static constexpr float kStairsStepSpeed = 2.0f;

    engine::AnimatorController* controller = nullptr;
    engine::AnimatorOverrideController* overrides = nullptr;
    engine::AnimationClip* defaultCustom = nullptr;

    /// Registers the animation and character types (call after the TestWorld is made).
    CharacterAnimatorFixture() {
        using Type = engine::AnimatorControllerParameterType;
        using Mode = engine::AnimatorConditionMode;
        RegisterAnimationFixtureTypes();
        RegisterCharactersTypes();

        controller = MakeAsset<engine::AnimatorController>("TestCharacterLocomotion");
        for (const char* name :
             {"destFlat", "destStairs", "destLadder", "originFlat", "originStairs", "originLadder", "_cFlat",
              "_cStairs", "_cLadder", "walk", "idle", "upwards", "customToIdle"})
            AddParameter(*controller, name, Type::Bool);
        for (const char* name : {"reset", "custom", "plinthKneel", "scrubanim", "endscrub"})
            AddParameter(*controller, name, Type::Trigger);
        AddParameter(*controller, "animSpeed", Type::Float, 1.0f);

        engine::AnimatorControllerLayer& base = AddLayer(*controller, "Base", "Idle");
        engine::AnimatorState& idle = AddState(base, "Idle", MakeClip("CharIdle", 1.0f, true), false);
        idle.behaviours.push_back({"ClearVariables", {}});
        AddTransition(idle.transitions, "FlatStep", {{"walk", Mode::If, 0.0f}});
        AddTransition(idle.transitions, "StairsUpStep", {{"destStairs", Mode::If, 0.0f}});
        AddTransition(idle.transitions, "Custom", {{"custom", Mode::If, 0.0f}}, std::nullopt, 0.1f);
        AddTransition(idle.transitions, "Kneel", {{"plinthKneel", Mode::If, 0.0f}});
        AddTransition(idle.transitions, "Scrub", {{"scrubanim", Mode::If, 0.0f}});

        engine::AnimatorState& flat =
            AddState(base, "FlatStep", MakeClip("CharFlatStep", kFlatStepLength, false), false);
        flat.behaviours.push_back({"RootMotionNotifier", {{"debugName", "flat"}}});
        AddTransition(flat.transitions, "Idle", {}, 1.0f);

        engine::AnimatorState& stairs =
            AddState(base, "StairsUpStep", MakeClip("CharStairsStep", kStairsStepClipLength, false), false);
        stairs.speed = kStairsStepSpeed;
        stairs.behaviours.push_back({"RootMotionNotifier", {{"debugName", "stairs"}}});
        AddTransition(stairs.transitions, "StairsUpIdle", {}, 1.0f);

        engine::AnimatorState& stairsIdle =
            AddState(base, "StairsUpIdle", MakeClip("CharStairsIdle", 1.0f, true), false);
        AddTransition(stairsIdle.transitions, "Idle", {{"destStairs", Mode::IfNot, 0.0f}});
        engine::AnimatorState& ladderIdle =
            AddState(base, "LadderUpIdle", MakeClip("CharLadderIdle", 1.0f, true), false);
        AddTransition(ladderIdle.transitions, "Idle", {{"reset", Mode::If, 0.0f}});

        defaultCustom = MakeClip("DefaultCustom", 0.5f, false);
        engine::AnimatorState& custom = AddState(base, "Custom", defaultCustom, false);
        custom.behaviours.push_back({"NotifyEndOfAnim", {}});
        custom.behaviours.push_back({"ClearResetFlag", {}});
        AddTransition(custom.transitions, "Idle", {}, 1.0f);
        engine::AnimatorState& kneel = AddState(base, "Kneel", MakeClip("CharKneel", 0.5f, false), false);
        AddTransition(kneel.transitions, "Idle", {}, 1.0f);
        engine::AnimatorState& scrub = AddState(base, "Scrub", MakeClip("CharScrub", 1.0f, true), false);
        AddTransition(scrub.transitions, "Idle", {{"endscrub", Mode::If, 0.0f}});

        AddTransition(base.anyStateTransitions, "Idle", {{"reset", Mode::If, 0.0f}}, std::nullopt, 0.2f);

        overrides = MakeAsset<engine::AnimatorOverrideController>("TestCharacterOverrides");
        overrides->SetBaseController(controller);
    }

    /// A new object with an animator running the controller (or the override controller).
    engine::Animator* SpawnAnimator(TestWorld& world, std::string_view name = "Character",
                                    engine::GameObject* parent = nullptr, bool withOverrides = false) {
        engine::GameObject* object = world.Create(name, parent);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            withOverrides ? static_cast<engine::RuntimeAnimatorController*>(overrides) : controller);
        return animator;
    }
};

}  // namespace testkit

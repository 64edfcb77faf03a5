// Controllers, override controllers and clips as content files: the hand-written forms load and run,
// and each fault in a controller is one error line naming the asset while the rest of it loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "testkit/animation_fixture.h"
#include "testkit/case_name.h"
#include "testkit/test_world.h"

using namespace engine;
using testkit::CountingBehaviour;

namespace {

/// Parts of the test controller's file that a case may change.
struct ControllerParts {
    // Spliced in right after the "height" entry, so non-empty text must begin with its own comma;
    // empty text leaves the list valid.
    std::string parameters;  ///< appended to the parameter list
    // Lands between the default state and "states", so non-empty text must end with a comma. A
    // repeated "defaultState" comes later in the object than "Idle", and the missing-default case
    // relies on that later value being the one read.
    std::string layer;       ///< members put after the layer's name and default state, which they may repeat
    // Unlike the other parts this is the whole array, so a case replaces the "hop" behaviour
    // instead of adding to it.
    std::string jumpBehaviours =
        R"([{"type": "testkit.CountingBehaviour", "fields": [{"name": "label", "value": "hop"}]}])";
    std::string jumpTransitions;  ///< appended to the Jump state's transitions, after a comma of its own
};

// Gives a test a small set of clip files in the world's data folder and points Resources at that
// folder, so assets load through the real file path. Tests add controllers with WriteController or
// Write before calling Load.
class ControllerFiles : public ::testing::Test {
  protected:
    ControllerFiles() {
        testkit::RegisterAnimationFixtureTypes();
        // The resource root is static state that outlives the fixture, so the old value is read
        // before SetRoot replaces it.
        _previousRoot = Resources::root();
        Resources::SetRoot(world.dataFolder().string());
        Write("Clips/Idle", R"({"type": "engine.AnimationClip", "fields": {"length": 1.0, "loop": true}})");
        // The keys raise Body's y from 0 to 2 over 0.5 seconds. At the world's 0.1 second frame
        // the clip lasts five frames, which the step counts in the tests depend on.
        Write("Clips/Jump", R"({"type": "engine.AnimationClip", "fields": {"length": 0.5, "loop": false,
            "curves": [{"path": "Body", "property": "LocalPositionY",
                        "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}]}}]}})");
        Write("Clips/BigJump", R"({"type": "engine.AnimationClip", "fields": {"length": 2.0}})");
    }
    // A destructor body runs before members are destroyed, so the root stops pointing at the
    // world's data folder while the world still exists.
    ~ControllerFiles() override { Resources::SetRoot(_previousRoot); }

    // Takes the asset name as Load does, without the extension, and creates folders such as
    // "Animators" on the way. The temporary stream closes at the end of its statement, so the text
    // is on disk before a following Load.
    void Write(const std::string& name, const std::string& text) {
        const auto file = world.dataFolder() / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Builds a two-state loop: the "jump" trigger leads from Idle to Jump, and Jump returns to
    // Idle at exit time 1.0 with no blend. The parts are pasted in as raw text without checks, so
    // they must supply the commas that keep the JSON valid.
    void WriteController(const std::string& name, const ControllerParts& parts = {}) {
        Write(name, R"({"type": "engine.AnimatorController", "fields": {
            "parameters": [{"name": "jump", "type": "Trigger"}, {"name": "grounded", "type": "Bool", "defaultBool": true},
                           {"name": "height", "type": "Float", "defaultFloat": 1.5})" +
                        parts.parameters + R"(],
            "layers": [{"name": "Base", "defaultState": "Idle", )" +
                        parts.layer + R"(
                "states": [
                    {"name": "Idle", "clip": {"asset": "Clips/Idle"},
                     "transitions": [{"to": "Jump", "conditions": [{"parameter": "jump", "mode": "If"}]}]},
                    {"name": "Jump", "clip": {"asset": "Clips/Jump"}, "behaviours": )" +
                        parts.jumpBehaviours + R"(,
                     "transitions": [{"to": "Idle", "exitTime": 1.0, "duration": 0.0})" +
                        parts.jumpTransitions + R"(]}
                ]}]}})");
    }

    testkit::TestWorld world{0.1f};

  private:
    std::string _previousRoot;
};

TEST_F(ControllerFiles, AHandWrittenControllerLoadsAndRuns) {
    WriteController("Animators/Hopper");
    auto* controller = Resources::Load<AnimatorController>("Animators/Hopper");
    ASSERT_NE(nullptr, controller);
    auto* animator = world.Spawn<Animator>("Hopper");
    animator->SetRuntimeAnimatorController(controller);
    // Read before any step: the defaults from the file hold as soon as the controller is assigned.
    EXPECT_TRUE(animator->GetBool("grounded"));
    EXPECT_EQ(1.5f, animator->GetFloat("height"));

    world.Step();
    animator->SetTrigger("jump");
    world.Step();
    const AnimatorStateInfo jump = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(jump.IsName("Jump"));
    EXPECT_EQ(0.5f, jump.length);
    EXPECT_FALSE(jump.loop);
    ASSERT_NE(nullptr, CountingBehaviour::Find(animator, "hop"));  // its designer field came from the file
    EXPECT_EQ(1, CountingBehaviour::Find(animator, "hop")->enters);
    // Exit time 1.0 of a 0.5 second clip is five frames of 0.1, so this is just enough to return
    // to Idle.
    world.Step(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(1, CountingBehaviour::Find(animator, "hop")->exits);
}

struct FaultCase {
    const char* name;
    ControllerParts parts;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class ControllerFaults : public ControllerFiles, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ControllerFaults, AreOneErrorLineNamingTheAssetAndTheRestLoads) {
    const FaultCase& c = GetParam();
    WriteController("Animators/Faulty", c.parts);
    // Announced before Load, because the load is what logs the error.
    world.log().ExpectError("AnimatorController 'Faulty'");
    auto* controller = Resources::Load<AnimatorController>("Animators/Faulty");
    ASSERT_NE(nullptr, controller);
    // The three counts work together: with one error in total, the fault's text and the asset's
    // name must both be in that same line.
    EXPECT_EQ(1, world.log().Count(LogLevel::Error))
        << testing::PrintToString(world.log().Messages(LogLevel::Error));
    EXPECT_EQ(1, world.log().Count(LogLevel::Error, c.error))
        << testing::PrintToString(world.log().Messages(LogLevel::Error));
    EXPECT_EQ(1, world.log().Count(LogLevel::Error, "AnimatorController 'Faulty'"));

    // Shows that the undamaged part still works. The trigger leads to Jump only from Idle, so the
    // missing-default case passes only if the layer started in Idle anyway.
    auto* animator = world.Spawn<Animator>("Hopper");
    animator->SetRuntimeAnimatorController(controller);
    world.Step();
    animator->SetTrigger("jump");
    world.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    // Six frames are 0.6 seconds, one frame past the end of the 0.5 second Jump clip.
    world.Step(6);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Takes the error before the parts, the reverse of the struct's order, so the expected text sits
// beside the case name in the table.
FaultCase Fault(const char* name, const char* error, ControllerParts parts) {
    return {name, std::move(parts), error};
}

/// The test controller with one part replaced.
ControllerParts With(std::string ControllerParts::*part, const char* text) {
    // Starts from the defaults, so a case differs from the working controller in the chosen member
    // alone.
    ControllerParts parts;
    parts.*part = text;
    return parts;
}

// Faulty transitions are appended after Jump's valid exit transition, which therefore remains to
// bring the animator back to Idle. The colliding names are two different strings, so only a
// comparison of hashes can report them.
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerFaults,
    ::testing::Values(
        Fault("UnregisteredBehaviour", "behaviour type 'NoSuchBehaviour' is not registered",
              With(&ControllerParts::jumpBehaviours, R"([{"type": "NoSuchBehaviour"}])")),
        Fault(
            "UnknownBehaviourField", "has no field 'colour'",
            With(&ControllerParts::jumpBehaviours,
                 R"([{"type": "testkit.CountingBehaviour", "fields": [{"name": "colour", "value": "1"}]}])")),
        Fault("MissingState", "transition to 'Fly' leads to a missing state",
              With(&ControllerParts::jumpTransitions,
                   R"(, {"to": "Fly", "conditions": [{"parameter": "jump", "mode": "If"}]})")),
        Fault("NeitherConditionsNorExitTime", "has neither conditions nor an exit time",
              With(&ControllerParts::jumpTransitions, R"(, {"to": "Idle", "duration": 0.1})")),
        Fault("MissingParameter", "tests the missing parameter 'fly'",
              With(&ControllerParts::jumpTransitions,
                   R"(, {"to": "Idle", "conditions": [{"parameter": "fly", "mode": "If"}]})")),
        Fault("ModeThatDoesNotFit", "tests Bool parameter 'grounded' in a way it cannot answer",
              With(&ControllerParts::jumpTransitions,
                   R"(, {"to": "Idle", "conditions": [{"parameter": "grounded", "mode": "Greater"}]})")),
        Fault("MissingDefaultState", "default state 'Sleep' does not exist",
              With(&ControllerParts::layer, R"("defaultState": "Sleep", )")),
        Fault("CollidingNames", "'yacxa' has the same hash as 'glbvs'",
              With(&ControllerParts::parameters,
                   R"(, {"name": "glbvs", "type": "Bool"}, {"name": "yacxa", "type": "Bool"})"))),
    testkit::CaseName());

TEST_F(ControllerFiles, AnOverrideFileReplacesClipsByNameAndDropsNamesItsBaseLacks) {
    WriteController("Animators/Hopper");
    Write("Animators/BigHopper", R"({"type": "engine.AnimatorOverrideController", "fields": {
        "baseController": {"asset": "Animators/Hopper"},
        "overrides": [{"original": "Jump", "clip": {"asset": "Clips/BigJump"}},
                      {"original": "Swim", "clip": {"asset": "Clips/BigJump"}}]}})");
    auto* overrides = Resources::Load<AnimatorOverrideController>("Animators/BigHopper");
    ASSERT_NE(nullptr, overrides);
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "no clip named 'Swim'"));
    // The file never mentions Idle, yet it has an entry because the base controller uses that
    // clip. A null override means nothing replaces it.
    EXPECT_TRUE(overrides->HasEntry("Idle"));
    EXPECT_EQ(nullptr, overrides->GetOverride("Idle"));
    ASSERT_NE(nullptr, overrides->GetOverride("Jump"));
    // The clip's name is the last part of its asset path, without "Clips/".
    EXPECT_EQ("BigJump", overrides->GetOverride("Jump")->name);

    auto* animator = world.Spawn<Animator>("Hopper");
    animator->SetRuntimeAnimatorController(overrides);
    EXPECT_TRUE(animator->runtimeAnimatorController()->isOverride());
    // Enters the state directly, without the trigger. "Jump" is the state's name here, while the
    // override matched the clip's name; the two happen to be equal.
    animator->Play("Jump", 0, 0.0f);
    world.Step();
    // BigJump's 2.0 seconds instead of Jump's 0.5 shows that the base's state now plays the
    // replacement.
    EXPECT_EQ(2.0f, animator->GetCurrentAnimatorStateInfo(0).length);
}

TEST_F(ControllerFiles, AClipFileWritesItsCurveOntoTheChildAtItsPath) {
    auto* clip = Resources::Load<AnimationClip>("Clips/Jump");
    ASSERT_NE(nullptr, clip);
    GameObject* root = world.Create("Root");
    GameObject* body = world.Create("Body", root);
    // Poses at once, with no animator or step. Time 0.5 is the curve's last key, so y is exactly
    // that key's value, 2.
    clip->SampleAnimation(root, 0.5f);
    EXPECT_FLOAT_EQ(2.0f, body->transform()->localPosition().y);
    // The path "Body" is resolved below the sampled object, so the root itself must not move.
    EXPECT_EQ(Vector3::zero, root->transform()->localPosition());
}

TEST_F(ControllerFiles, AControllerWithAMissingClipLoadsWithTheStateAtOneSecond) {
    // The layer also names no default state, so its single state has to be entered without one.
    Write("Animators/Lost", R"({"type": "engine.AnimatorController", "fields": {
        "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": {"asset": "Clips/Gone"}}]}]}})");
    // Here the expected line is identified by the missing clip's path, not by the controller's
    // name.
    world.log().ExpectError("Clips/Gone");
    auto* controller = Resources::Load<AnimatorController>("Animators/Lost");
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(1, world.log().Count(LogLevel::Error, "Clips/Gone"));
    auto* animator = world.Spawn<Animator>("Lost");
    animator->SetRuntimeAnimatorController(controller);
    // With no clip to give a length, the state reports one second, already before the first step.
    EXPECT_EQ(1.0f, animator->GetCurrentAnimatorStateInfo(0).length);
}

}  // namespace

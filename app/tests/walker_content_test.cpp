// The walker's animator content under content/resources/Characters: it loads cleanly, offers what the
// characters' code asks of it, and drives a walking locomotion and a custom clip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/assets/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/io/path.h"
#include "game/characters/ai_walker_character.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/walking_scene.h"

namespace {

// VARROW_CONTENT, when set, replaces the content folder built into the test; the assets are read
// from its resources subfolder.
std::string ResourcesFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return engine::Path::Combine(content != nullptr ? content : VARROW_SOURCE_CONTENT, "resources");
}

// Builds the scene both tests start from. When either asset fails to load, the constructor returns
// early with locomotion and walker null and row empty, so a test must assert the assets or the
// walker before it calls animator(), which dereferences locomotion.
struct ContentWalker {
    walktest::WalkScene scene;
    engine::AnimatorOverrideController* overrides = nullptr;
    engine::AnimationClip* placeholder = nullptr;
    SubtractedCharacterLocomotion* locomotion = nullptr;
    AIWalkerCharacter* walker = nullptr;
    std::vector<NavFace*> row;

    ContentWalker() {
        // Load finds its assets under this root, so it has to be set first.
        engine::Resources::SetRoot(ResourcesFolder());
        overrides = engine::Resources::Load<engine::AnimatorOverrideController>("Characters/WalkerOverrides");
        placeholder = engine::Resources::Load<engine::AnimationClip>("Characters/Clips/WalkerCustom");
        if (overrides == nullptr || placeholder == nullptr) return;
        locomotion = scene.MakeWalker("Walker", {0, 0, 0}, true);
        locomotion->characterAnimator->SetRuntimeAnimatorController(overrides);
        walker = locomotion->gameObject()->AddComponent<AIWalkerCharacter>();
        walker->baseCharLocomotion = locomotion;
        walker->defaultCustomAnimationClip = placeholder;
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        // Three faces in a row, with row[2] as the walk's target; Relink runs once they exist and
        // before the first step.
        row = scene.Row(3);
        scene.Relink();
        scene.world.Step();
    }
    engine::Animator* animator() const { return locomotion->characterAnimator.Get(); }
};

}  // namespace

TEST(WalkerContent, OffersTheParametersStatesAndPlaceholderTheCharactersUse) {
    ContentWalker s;
    ASSERT_NE(s.overrides, nullptr);
    ASSERT_NE(s.placeholder, nullptr);
    // Entries go by clip name: the same key later looks up the clip that PlayAnimation put in
    // place of the placeholder.
    EXPECT_TRUE(s.overrides->HasEntry(s.placeholder->name));
    const engine::AnimatorController* base = s.overrides->baseController();
    ASSERT_NE(base, nullptr);
    for (const char* name : {"destFlat", "destStairs", "destLadder", "_cFlat", "_cStairs", "_cLadder",
                             "originFlat", "originStairs", "originLadder", "walk", "idle", "upwards", "reset",
                             "custom", "plinthKneel", "scrubanim", "endscrub", "animSpeed", "customToIdle"}) {
        bool found = false;
        for (const auto& parameter : base->parameters) found = found || parameter.name == name;
        EXPECT_TRUE(found) << name;
    }
    for (const char* state : {"Idle", "StairsUpIdle", "LadderUpIdle", "FlatStep", "Custom"})
        EXPECT_TRUE(s.animator()->HasState(0, engine::Animator::StringToHash(state))) << state;
}

TEST(WalkerContent, AWalkerWalksAFaceEveryHalfSecondAndPlaysACustomClipToItsEnd) {
    ContentWalker s;
    ASSERT_NE(s.walker, nullptr);
    s.walker->NavigateTo(s.row[2]);
    int frames = 0;
    bool stepped = false;
    // The walk is done only when the walker is at rest on the last face; the cap of 300 frames
    // keeps a walker that never arrives from hanging the test.
    while ((s.locomotion->isMoving() || s.locomotion->currentFace() != s.row[2]) && frames < 300) {
        s.scene.world.Step();
        ++frames;
        // Latched, since the walker may have left FlatStep again by the time the loop ends.
        stepped = stepped || s.animator()->GetCurrentAnimatorStateInfo(0).IsName("FlatStep");
    }
    EXPECT_TRUE(stepped);
    EXPECT_EQ(s.locomotion->currentFace(), s.row[2]);
    EXPECT_NEAR(frames, 60, 6);  // two steps of the 0.5 s flat step

    engine::AnimationClip* wave = testkit::MakeClip("Wave", 0.4f, false);
    const auto routine = s.walker->StartCoroutine(s.walker->PlayAnimation(wave, true));
    // Stepping the world advances the coroutine: 0.4 s of clip at 60 frames a second is 24 frames,
    // give or take the 4 allowed below.
    for (frames = 0; routine->IsRunning() && frames < 300; ++frames) s.scene.world.Step();
    EXPECT_NEAR(frames, 24, 4);
    // The override is still in place after the clip has ended.
    EXPECT_EQ(s.overrides->GetOverride(s.placeholder->name), wave);
}

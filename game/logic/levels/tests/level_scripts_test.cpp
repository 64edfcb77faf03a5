// Scripts that single levels carry: the plinth's geared scrub, world wrapping, the carousel bob, the
// gallery mask, the last level's buttons, the island cycle and the render-texture camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/register_characters_types.h"
#include "game/logic/levels/plinth_char_build_animator.h"
#include "game/logic/levels/register_levels_types.h"
#include "game/logic/levels/small_level_scripts.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/mecanim_gear_driver.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/nav_test_scene.h"

using engine::Vector3;
using namespace GameLogic;

namespace {

/// A walker that records the scrub clips and teleports it is asked for.
class RecordingWalker : public AIWalkerCharacter {
  public:
    // Scrub starts and ends in call order, so that a test can compare the whole sequence at once.
    std::vector<std::string> calls;
    NavFace* teleportedTo = nullptr;
    void StartScrubAnimation(engine::AnimationClip* anim) override {
        calls.push_back("scrub " + (anim != nullptr ? anim->name : std::string("none")));
    }
    void EndScrubAnimation() override { calls.emplace_back("end scrub"); }
    void TeleportToNav(NavFace* destination, engine::Transform* facingDir) override {
        teleportedTo = destination;
        // Puts the walker on the face at once, so the next CheckPosition judges the landing place.
        transform()->SetPosition(destination->worldPosition);
    }
};

// A nav scene seen from the top, with the types the level scripts work with registered.
struct LevelScene : navtest::NavScene {
    LevelScene() : NavScene(navtest::TopView(), {}, navtest::Rig::Present, true) {
        engine::RegisterAnimationTypes();
        RegisterLogicTypes();
        RegisterCharactersTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterLevelsTypes();
        // CharacterWorldWrapping::Start takes the main camera, and the wrapping test expects that
        // to be this one.
        camera->gameObject()->tag = "MainCamera";
    }
};

}  // namespace

// Takes one driver through explode, switch, build and a second start, checking after each step
// which slider it reads and whether it is enabled.
TEST(PlinthCharBuildAnimator, TheGearDriverFollowsTheChosenSliderWhileTheWalkerScrubs) {
    LevelScene s;
    auto* walker = s.world.Spawn<RecordingWalker>("Walker");
    // The animator sits on a child object, so Start has to search below the walker to find it.
    auto* animator = s.world.Create("Body", walker->gameObject())->AddComponent<engine::Animator>();
    auto* plinth = s.world.Spawn<PlinthCharBuildAnimator>("Plinth");
    // Only the movers and clips are assigned. The walker and the animator stay unset so that Start
    // has to look them up.
    plinth->buildMover = s.world.Spawn<Mover>("Build");
    plinth->explodeMover = s.world.Spawn<Mover>("Explode");
    plinth->lowerPlinthAnimation = testkit::MakeClip("Lower", 1.0f, false);
    plinth->raisePlinthAnimation = testkit::MakeClip("Raise", 1.0f, false);
    s.world.Step();
    // Found at the start step: the scene's walker, its animator, and a disabled gear driver on the plinth.
    ASSERT_TRUE(plinth->walkerCharacter.SameAs(engine::Ref<AIWalkerCharacter>(walker)));
    MecanimGearDriver* gear = plinth->mecanimGearDriver.Get();
    ASSERT_NE(nullptr, gear);
    EXPECT_EQ(plinth->gameObject(), gear->gameObject());
    EXPECT_EQ(animator, gear->animator.Get());
    EXPECT_FALSE(gear->enabled());

    plinth->StartExplode();
    EXPECT_TRUE(gear->enabled());
    EXPECT_EQ(plinth->explodeMover.Get(), gear->moverInput.Get());
    // Switching changes the slider while the driver stays enabled.
    plinth->SwitchGearingAnimation();
    EXPECT_EQ(plinth->buildMover.Get(), gear->moverInput.Get());
    EXPECT_TRUE(gear->enabled());
    plinth->PlinthBuild();
    EXPECT_FALSE(gear->enabled());
    // The driver that PlinthBuild disabled is enabled again, now on the build slider.
    plinth->StartGearedAnimation();
    EXPECT_TRUE(gear->enabled());
    EXPECT_EQ(plinth->buildMover.Get(), gear->moverInput.Get());
    // RecordingWalker does not override SwitchScrubAnim, so the switch leaves no entry; the last
    // "scrub Lower" comes from StartGearedAnimation.
    EXPECT_EQ((std::vector<std::string>{"scrub Raise", "end scrub", "scrub Lower"}), walker->calls);
}

// Wraps once sideways and once vertically, then checks that the flag blocks a further wrap while
// the walker is off screen.
TEST(CharacterWorldWrapping, LeavingOneEdgeLandsOnTheFaceAtTheOppositeEdgeOnce) {
    LevelScene s;
    auto* walker = s.world.Spawn<RecordingWalker>("Walker");
    auto* wrap = s.world.Spawn<CharacterWorldWrapping>("Wrap");
    wrap->character = walker;
    s.world.Step();
    ASSERT_EQ(s.camera, wrap->cam.Get());
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Turns a screen point into a world point at height 0, used for the faces and the walker
    // alike.
    const auto worldAt = [&](float x, float y) {
        Vector3 p = s.camera->ScreenToWorldPoint({x, y, 0.0f});
        p.y = 0.0f;
        return p;
    };
    // The faces lie where the shifted points fall: -40 plus the width is width - 40, and height +
    // 40 less the height is 40.
    NavFace* right = s.Flat(worldAt(width - 40.0f, height / 2));
    NavFace* bottom = s.Flat(worldAt(width / 2, 40.0f));
    s.Relink();

    // Off the left edge: the face one screen width to the right.
    walker->transform()->SetPosition(worldAt(-40.0f, height / 2));
    EXPECT_EQ(1, wrap->CheckPosition());
    s.world.Step();
    EXPECT_EQ(right, walker->teleportedTo);
    EXPECT_TRUE(wrap->RecentlyTeleported);
    // The walker already stands on the right-hand face, yet the flag stays set, because only the
    // next Update clears it.
    EXPECT_EQ(0, wrap->CheckPosition());
    // Back on screen clears the flag; only then can it wrap again.
    s.world.Step();
    EXPECT_FALSE(wrap->RecentlyTeleported);

    // Off the top: one screen height lower.
    walker->transform()->SetPosition(worldAt(width / 2, height + 40.0f));
    EXPECT_EQ(2, wrap->CheckPosition());
    s.world.Step();
    EXPECT_EQ(bottom, walker->teleportedTo);

    // Off a corner: x is tested first, and wrapping again waits for the screen.
    wrap->RecentlyTeleported = true;
    // Forgets the earlier landing, so that any teleport in this last part would show.
    walker->teleportedTo = nullptr;
    walker->transform()->SetPosition(worldAt(-40.0f, -40.0f));
    EXPECT_EQ(1, wrap->CheckPosition());
    s.world.Step();
    EXPECT_EQ(nullptr, walker->teleportedTo);
}

// Checks that the two ends of the curve are treated differently, and that a step within the range
// keeps its speed.
TEST(CarsouelBobController, ClampsAtTheTopAndReflectsAtTheBottom) {
    // Each step lasts a quarter of a second, so a speed of 0.4 moves the point by 0.1.
    testkit::TestWorld world(0.25f);
    RegisterLevelsTypes();
    auto* bob = world.Spawn<CarsouelBobController>("Bob");
    // This curve returns its input, so the expected height is simply (point - 0.5) * 2.
    bob->animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bob->deviance = 2.0f;
    // The y of 9 has to be replaced by the bob, while x and z must survive.
    bob->transform()->SetLocalPosition({3.0f, 9.0f, 4.0f});
    world.Step();  // the start step stands it at 0.5 and the first frame moves it by speed 0
    // Quarter-second frames: 0.95 at 0.4 a second overshoots to 1.05 and stands at 1; 0.05 at -0.4 a
    // second undershoots to -0.05 and reflects.
    struct Case {
        float from, speed, point, newSpeed;
    };
    // The third case goes from 0.5 to 0.75 without reaching an end. The three expected heights are
    // 1, -0.9 and 0.5.
    for (const Case& c :
         {Case{0.95f, 0.4f, 1.0f, -0.4f}, Case{0.05f, -0.4f, 0.05f, 0.4f}, Case{0.5f, 1.0f, 0.75f, 1.0f}}) {
        // Point and speed are set anew for each case, so no case depends on the one before.
        bob->normalizedCurvePoint = c.from;
        bob->speed = c.speed;
        world.Step();
        EXPECT_NEAR(c.point, bob->normalizedCurvePoint, 1e-5f) << c.from;
        EXPECT_FLOAT_EQ(c.newSpeed, bob->speed) << c.from;
        const Vector3 local = bob->transform()->localPosition();
        EXPECT_NEAR((c.point - 0.5f) * 2.0f, local.y, 1e-5f);
        EXPECT_FLOAT_EQ(3.0f, local.x);
        EXPECT_FLOAT_EQ(4.0f, local.z);
    }
}

// Toggles with and without a character, and with one renderer that must be left out.
TEST(ArtGalleryLogic, ToggleMovesTheCharactersActiveRenderersIntoAndOutOfThePainting) {
    LevelScene s;
    auto* character = s.world.Spawn<CharacterLocomotion>("Walker");
    auto* body = s.world.Create("Body", character->gameObject())->AddComponent<engine::MeshRenderer>();
    auto* hidden = s.world.Create("Hat", character->gameObject())->AddComponent<engine::MeshRenderer>();
    // SetCharacterLayerMask skips disabled renderers, so this object should stay on layer 0.
    hidden->SetEnabled(false);
    auto* gallery = s.world.Spawn<ArtGalleryLogic>("Gallery");
    gallery->ToggleMask();  // without a character: nothing, the flag still flips
    // The second toggle brings the flag back to false, so the first one made with a character
    // moves it into the painting.
    gallery->ToggleMask();
    gallery->character = character;
    gallery->ToggleMask();
    EXPECT_EQ(engine::LayerMask::NameToLayer("Painting"), body->gameObject()->layer);
    EXPECT_EQ(0, hidden->gameObject()->layer);
    gallery->ToggleMask();
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), body->gameObject()->layer);
    EXPECT_FALSE(gallery->isInPainting);
}

// Follows the cycle through one full round, then checks that final mode waits for a cycle that is
// allowed to run.
TEST(IslandsCycler, CyclesInOrderAndShowsTheFinalIslandWhenTriggeringAllows) {
    testkit::TestWorld world;
    RegisterLevelsTypes();
    auto* cycler = world.Spawn<IslandsCycler>("Islands");
    for (int k = 0; k < 3; ++k) cycler->Islands.emplace_back(world.Create("Island " + std::to_string(k)));
    cycler->FinalIsland = world.Create("Final");
    // Writes one digit for each island, 1 when active, then F or - for the final island: "100-" is
    // island 0 alone.
    const auto shown = [&] {
        std::string out;
        for (const auto& island : cycler->Islands) out += island->activeSelf() ? "1" : "0";
        return out + (cycler->FinalIsland->activeSelf() ? "F" : "-");
    };
    // Before the first cycle there is no island to show.
    cycler->SetActiveIsland();
    // The index is still -1, so every island is switched off and none is chosen; the final island
    // is off as well.
    EXPECT_EQ("000-", shown());
    cycler->CycleIsland();
    EXPECT_EQ("100-", shown());
    cycler->CycleIsland();
    cycler->CycleIsland();
    EXPECT_EQ("001-", shown());
    cycler->CycleIsland();  // past the last: back to island 0
    EXPECT_EQ("100-", shown());
    cycler->TriggerNextTime(false);
    cycler->SetfinalIsland();
    cycler->CycleIsland();
    // CycleIsland returned before changing anything, so final mode is set but island 0 still
    // shows.
    EXPECT_EQ("100-", shown());
    cycler->TriggerNextTime(true);
    cycler->CycleIsland();
    // Final mode hides the islands of the cycle and shows only the final one.
    EXPECT_EQ("000F", shown());
}

// Runs both start-step scripts in one world, since neither touches the other's objects.
TEST(LevelScripts, LandsEndHidesItsButtonsAndTheRenderTextureCameraTargetsTheScreen) {
    testkit::TestWorld world;
    RegisterLevelsTypes();
    // Set before the step because Start reads the size then. The two sides differ, so a swapped
    // width and height would be noticed.
    engine::Screen::SetSize(320, 200);
    auto* ending = world.Spawn<LandsEndLogic>("Lands End");
    ending->socialButtons = world.Create("Social");
    // Has neither button, so the step also runs Start with both references empty.
    world.Spawn<LandsEndLogic>("Lands End Without Buttons");
    auto* setup = world.Create("Painting Camera");
    // The camera must be on the same object as RenderTextureSetup, which looks for it there.
    auto* camera = setup->AddComponent<engine::Camera>();
    auto* target = setup->AddComponent<RenderTextureSetup>();
    target->TargetMaterial = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    world.Step();
    EXPECT_FALSE(ending->socialButtons->activeSelf());
    engine::RenderTexture* tex = target->tex.Get();
    ASSERT_NE(nullptr, tex);
    EXPECT_EQ(320, tex->width());
    EXPECT_EQ(200, tex->height());
    EXPECT_EQ(24, tex->depth());
    // The camera and the material must hold the same texture, or the material would not show what
    // the camera renders.
    EXPECT_EQ(tex, camera->targetTexture.Get());
    EXPECT_EQ(tex, target->TargetMaterial->mainTexture());
}

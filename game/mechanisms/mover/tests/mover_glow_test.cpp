// The glow of movers and of the door totem: which materials get copies and which renderers take them,
// copies per glow, the hover, hold, force and fade timeline, the search roots, and the sound slave that
// follows a glow at full strength.

#include "game/mechanisms/mover/mover_glow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/register_animation_types.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/characters/totem_character.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/doortem_glow.h"
#include "game/mechanisms/mover/mover_glow_audio_slave.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/mover_scene.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using platform::audio::CallKind;
using platform::audio::SoundEngine;

constexpr float kFrame = 1.0f / 64.0f;  // a fade of 2 per second loses exactly 1/32 a frame
// 2 / 64 = 0.03125, so a full glow needs 32 frames to fade out and a hover glow of 0.5 needs 16.
constexpr float kFadeStep = 2.0f * kFrame;

// Read from the material, so a test sees the value the shader gets and not only the glow's own
// figure.
float Amount(const Material* material) {
    return material->GetFloat(InteractiveGlow::GLOW_AMOUNT);
}

struct GlowScene : MoverScene {
    // Resets the shared sound engine here and in the destructor, so events do not carry over
    // between tests.
    GlowScene() : MoverScene(kFrame) {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        SoundEngine::Reset();
    }
    ~GlowScene() { SoundEngine::Reset(); }

    /// An uber material; `interactive` is its "_GlowInteractive", `keyword` whether "GLOW_ON" is on.
    static Material* MakeMaterial(const char* name, float interactive = 1.0f, bool keyword = true) {
        // The flag and the keyword are set independently, because a material needs both to glow
        // and the tests try each one without the other.
        Material* material = Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        material->name = name;
        material->SetFloat(InteractiveGlow::kGlowInteractiveProperty, interactive);
        if (keyword) material->EnableKeyword(InteractiveGlow::kGlowKeyword);
        return material;
    }
    MeshRenderer* Renderer(const char* name, engine::GameObject* parent, std::vector<Material*> materials) {
        auto* renderer = world.Spawn<MeshRenderer>(name, parent);
        renderer->SetSharedMaterials(materials);
        return renderer;
    }
    /// A mover with one child renderer of the material, started.
    Mover* GlowingMover(const char* name, Material* material, MeshRenderer** handle = nullptr) {
        // The renderer is added while the mover is being set up, because the glow looks for its
        // materials when the mover starts.
        return AddMover(name, [&](Mover& m) {
            MeshRenderer* renderer = Renderer("Handle", m.gameObject(), {material});
            if (handle != nullptr) *handle = renderer;
        });
    }
};

}  // namespace

TEST(MoverGlow, OnlyMaterialsFlaggedInteractiveWithTheKeywordAreCopied) {
    GlowScene scene;
    // Only the first has both marks. A flag of 0.5 does not count as set, and the empty slot must
    // survive the search.
    Material* glowing = GlowScene::MakeMaterial("Brass");
    Material* flagOnly = GlowScene::MakeMaterial("FlagOnly", 1.0f, false);
    Material* keywordOnly = GlowScene::MakeMaterial("KeywordOnly", 0.0f, true);
    Material* halfFlag = GlowScene::MakeMaterial("HalfFlag", 0.5f, true);
    MeshRenderer* handle = nullptr;
    Mover* lever = scene.AddMover("Lever", [&](Mover& m) {
        handle =
            scene.Renderer("Handle", m.gameObject(), {glowing, flagOnly, keywordOnly, halfFlag, nullptr});
    });

    // Read after the start, when the copy has already taken the place of the original. The other
    // slots must keep their order and their contents, the null one included.
    const std::vector<Material*> slots = handle->sharedMaterials();
    ASSERT_EQ(lever->glow.instantiatedMaterials().size(), 1u);
    const Material* copy = lever->glow.instantiatedMaterials()[0].Get();
    // The cast is there only because the slot list holds non-const pointers; the copy is not
    // changed through it.
    EXPECT_EQ(slots, (std::vector<Material*>{const_cast<Material*>(copy), flagOnly, keywordOnly, halfFlag,
                                             nullptr}));
    EXPECT_EQ(copy->name, "Brass_MaterialInstantiator");

    lever->StartInteraction();
    scene.world.Step();
    EXPECT_EQ(Amount(copy), 1.0f);
    // The originals stay dark, since everything else that uses them would otherwise light up too.
    for (const Material* shared : {glowing, flagOnly, keywordOnly, halfFlag}) EXPECT_EQ(Amount(shared), 0.0f);
}

TEST(MoverGlow, AMoverWithoutGlowMaterialsNeverGlows) {
    GlowScene scene;
    Material* plain = GlowScene::MakeMaterial("Stone", 0.0f, false);
    MeshRenderer* handle = nullptr;
    Mover* lever = scene.GlowingMover("Lever", plain, &handle);
    // Touch and hover are both given, the two inputs that would light a mover with a glow
    // material.
    lever->StartInteraction();
    lever->OnHover();
    scene.world.Step();
    EXPECT_EQ(lever->glow.glowAmount(), 0.0f);
    EXPECT_FALSE(lever->glow.glowing());
    // The slot still holds the original itself, so no needless copy was made.
    EXPECT_EQ(handle->sharedMaterial(), plain);
}

TEST(MoverGlow, RenderersSharingAMaterialShareOneCopyAndInactiveOnesAreNotSearched) {
    GlowScene scene;
    Material* brass = GlowScene::MakeMaterial("Brass");
    MeshRenderer* left = nullptr;
    MeshRenderer* right = nullptr;
    MeshRenderer* hidden = nullptr;
    Mover* lever = scene.AddMover("Lever", [&](Mover& m) {
        left = scene.Renderer("Left", m.gameObject(), {brass});
        right = scene.Renderer("Right", m.gameObject(), {brass, brass});
        engine::GameObject* folded = scene.world.Create("Folded", m.gameObject());
        hidden = scene.Renderer("Hidden", folded, {brass});
        // Switched off during the set-up, so the search at the start already finds the branch
        // inactive.
        folded->SetActive(false);
    });

    Material* copy = lever->glow.InstantiatedFor(brass);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(left->sharedMaterial(), copy);
    // Both slots of one renderer, and the renderer beside it, point to the same copy, so a single
    // write lights them all.
    EXPECT_EQ(right->sharedMaterials(), (std::vector<Material*>{copy, copy}));
    EXPECT_EQ(hidden->sharedMaterial(), brass);
    EXPECT_EQ(lever->glow.instantiatedMaterials().size(), 1u);
}

TEST(MoverGlow, TwoMoversSharingAMaterialEachGlowOnTheirOwnCopy) {
    GlowScene scene;
    Material* brass = GlowScene::MakeMaterial("Brass");
    Mover* a = scene.GlowingMover("A", brass);
    Mover* b = scene.GlowingMover("B", brass);
    Material* copyA = a->glow.InstantiatedFor(brass);
    Material* copyB = b->glow.InstantiatedFor(brass);
    ASSERT_NE(copyA, nullptr);
    ASSERT_NE(copyB, nullptr);
    // Copies are shared within one glow but never between two, or touching one mover would light
    // the other.
    EXPECT_NE(copyA, copyB);

    a->StartInteraction();
    scene.world.Step();
    EXPECT_EQ(Amount(copyA), 1.0f);
    EXPECT_EQ(Amount(copyB), 0.0f);
    EXPECT_EQ(Amount(brass), 0.0f);
}

TEST(MoverGlow, HoverHoldForceAndFadeTimeline) {
    struct Case {
        const char* name;
        std::function<void(Mover&, int frame)> input;  // called before the frame is stepped
        // Must be in rising order of frame. The loop below waits for the next listed frame, so an
        // entry that is already past would never be reached and the loop would not end.
        std::vector<std::pair<int, float>> amounts;    // (frame, amount after it)
    };
    const Case cases[] = {
        {"one hovered frame fades over 0.25 s",
         [](Mover& m, int frame) {
             // Frame 1 shows 0.5 and frame 2 already loses a step. Frame 16 has lost 15 / 32,
             // which leaves 1 / 32, and frame 17 reaches 0 and stays there.
             if (frame == 1) m.OnHover();
         },
         {{1, 0.5f}, {2, 0.5f - kFadeStep}, {16, kFadeStep}, {17, 0.0f}, {20, 0.0f}}},
        {"held, then released, fades over 0.5 s",
         [](Mover& m, int frame) {
             if (frame == 1) m.StartInteraction();
             // The release comes before frame 11 is stepped, so that frame already fades: 31 steps
             // by frame 41 leave 1 / 32, and the 32nd ends it in frame 42.
             if (frame == 11) m.EndInteraction();
         },
         {{1, 1.0f}, {10, 1.0f}, {11, 1.0f - kFadeStep}, {41, kFadeStep}, {42, 0.0f}}},
        {"forced, then released from the force",
         [](Mover& m, int frame) {
             if (frame == 1) m.glow.SetForceGlow(true);
             // Ending the force starts the same fade as letting go, with the same frame numbers.
             if (frame == 11) m.glow.SetForceGlow(false);
         },
         {{1, 1.0f}, {10, 1.0f}, {11, 1.0f - kFadeStep}, {42, 0.0f}}},
        {"hovered and held in one frame",
         [](Mover& m, int frame) {
             if (frame == 1) {
                 m.StartInteraction();
                 // Hover comes second and must not pull the held glow down to 0.5.
                 m.OnHover();
             }
         },
         {{1, 1.0f}, {2, 1.0f}}},
        {"hovered while fading from full jumps to half",
         [](Mover& m, int frame) {
             if (frame == 1) m.StartInteraction();
             if (frame == 2) m.EndInteraction();
             // Two fading frames have left 0.9375 by now. Hover sets 0.5 even though that is
             // lower, and the fade goes on from there.
             if (frame == 4) m.OnHover();
         },
         {{1, 1.0f}, {3, 1.0f - 2.0f * kFadeStep}, {4, 0.5f}, {5, 0.5f - kFadeStep}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so the glow starts dark and the frames count from 1.
        GlowScene scene;
        Material* brass = GlowScene::MakeMaterial("Brass");
        Mover* lever = scene.GlowingMover("Lever", brass);
        Material* copy = lever->glow.InstantiatedFor(brass);
        std::size_t next = 0;
        for (int frame = 1; next < c.amounts.size(); ++frame) {
            c.input(*lever, frame);
            scene.world.Step();
            if (c.amounts[next].first != frame) continue;
            EXPECT_FLOAT_EQ(lever->glow.glowAmount(), c.amounts[next].second) << "frame " << frame;
            // Compared exactly, because the copy receives the amount itself, and in the same
            // frame.
            EXPECT_EQ(Amount(copy), lever->glow.glowAmount()) << "frame " << frame;
            ++next;
        }
    }
}

TEST(MoverGlow, SearchesItsRootAndTheAdditionalRootsInsteadOfItsOwnObject) {
    GlowScene scene;
    Material* brass = GlowScene::MakeMaterial("Brass");
    // Neither object is below the lever, so its renderers can only be found through the roots set
    // here.
    engine::GameObject* frame = scene.world.Create("Frame");
    engine::GameObject* chain = scene.world.Create("Chain");
    MeshRenderer* onFrame = scene.Renderer("FrameMesh", frame, {brass});
    MeshRenderer* onChain = scene.Renderer("ChainMesh", chain, {brass});
    MeshRenderer* own = nullptr;
    Mover* lever = scene.AddMover("Lever", [&](Mover& m) {
        own = scene.Renderer("Handle", m.gameObject(), {brass});
        m.glow.transformToSearch = frame->transform();
        m.glow.additionalSearchTransforms = {chain->transform()};
    });
    // One copy serves both roots, while the lever's own handle keeps the original: the main root
    // takes the place of the mover's object and the additional ones are added to it.
    Material* copy = lever->glow.InstantiatedFor(brass);
    EXPECT_EQ(onFrame->sharedMaterial(), copy);
    EXPECT_EQ(onChain->sharedMaterial(), copy);
    EXPECT_EQ(own->sharedMaterial(), brass);
}

TEST(MoverGlow, ADisabledGlowMakesNoCopies) {
    GlowScene scene;
    Material* brass = GlowScene::MakeMaterial("Brass");
    MeshRenderer* handle = nullptr;
    Mover* lever = scene.AddMover("Lever", [&](Mover& m) {
        handle = scene.Renderer("Handle", m.gameObject(), {brass});
        // Switched off during the set-up, before the glow would search and swap materials.
        m.glow.enabled = false;
    });
    lever->StartInteraction();
    scene.world.Step();
    EXPECT_TRUE(lever->glow.instantiatedMaterials().empty());
    EXPECT_EQ(handle->sharedMaterial(), brass);
    EXPECT_EQ(lever->glow.glowAmount(), 0.0f);
}

TEST(DoortemGlow, GlowsWhileTheTotemIsTouchedAndFadesAfter) {
    GlowScene scene;
    Material* stone = GlowScene::MakeMaterial("Stone");
    auto* totem = scene.world.Spawn<TotemCharacter>("Doortem");
    MeshRenderer* body = scene.Renderer("Body", totem->gameObject(), {stone});
    DoortemGlow glow;  // the totem's own part, driven here as the totem drives it
    // Does the search and puts the copies in place, so the renderers must exist by now.
    glow.Initialise(totem);
    Material* copy = glow.InstantiatedFor(stone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(body->sharedMaterial(), copy);

    // This glow is a local object that the world does not know, so it has to be ticked by hand
    // after each step.
    auto frame = [&] {
        scene.world.Step();
        glow.Tick();
    };
    glow.OnHover();
    frame();
    EXPECT_EQ(glow.glowAmount(), 0.5f);
    totem->touched = true;
    frame();
    EXPECT_EQ(Amount(copy), 1.0f);
    totem->touched = false;
    // 31 frames take off 31 / 32 and leave one fade step; the 32nd frame below brings the glow to
    // exactly 0.
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_FLOAT_EQ(glow.glowAmount(), kFadeStep);
    frame();
    EXPECT_EQ(Amount(copy), 0.0f);
    EXPECT_FALSE(glow.glowing());
}

TEST(DoortemGlow, SearchesItsOwnRootWhenSetInsteadOfTheTotem) {
    GlowScene scene;
    Material* stone = GlowScene::MakeMaterial("Stone");
    auto* totem = scene.world.Spawn<TotemCharacter>("Doortem");
    MeshRenderer* body = scene.Renderer("Body", totem->gameObject(), {stone});
    MeshRenderer* arch = scene.Renderer("Arch", nullptr, {stone});
    DoortemGlow glow;
    // Has to be set before Initialise, which is where the search takes place. The totem's own body
    // is then left alone.
    glow.transformToSearch = arch->transform();
    glow.Initialise(totem);
    EXPECT_EQ(body->sharedMaterial(), stone);
    EXPECT_EQ(arch->sharedMaterial(), glow.InstantiatedFor(stone));
}

namespace {

// Covers the whole log and does not clear it, so the lists compared below grow over a test and
// also show that nothing was posted twice.
std::vector<std::string> PostsOn(const char* objectName) {
    std::vector<std::string> out;
    for (const auto& call : SoundEngine::Get().CallLog())
        if (call.kind == CallKind::PostEvent && call.objectName == objectName) out.push_back(call.name);
    return out;
}

}  // namespace

TEST(MoverGlowAudioSlave, SoundsWhileTheGlowIsFullAndStopsAsTheFadeBegins) {
    GlowScene scene;
    Mover* lever = scene.GlowingMover("Lever", GlowScene::MakeMaterial("Brass"));
    auto* slave = scene.world.Spawn<MoverGlowAudioSlave>("Hum");
    slave->mover = lever;
    slave->startEvent = "hum_start";
    slave->stopEvent = "hum_stop";
    scene.world.Step();

    // Hovering anew before each frame holds the glow at 0.5, which is short of the full strength
    // the slave waits for.
    for (int i = 0; i < 3; ++i) {
        lever->OnHover();
        scene.world.Step();
    }
    EXPECT_TRUE(PostsOn("Hum").empty()) << "hover alone plays nothing";

    lever->StartInteraction();
    scene.world.Step();
    EXPECT_EQ(PostsOn("Hum"), std::vector<std::string>{"hum_start"});
    scene.world.Step(5);
    lever->EndInteraction();
    // The first fading frame brings the glow to 31 / 32, and that is already enough to stop the
    // sound.
    scene.world.Step();
    EXPECT_EQ(PostsOn("Hum"), (std::vector<std::string>{"hum_start", "hum_stop"}));
    // Longer than the 32 frames of the fade, so reaching 0 is shown to post nothing further.
    scene.world.Step(40);
    EXPECT_EQ(PostsOn("Hum").size(), 2u);
}

TEST(MoverGlowAudioSlave, DestroyedWhileSoundingItStops) {
    GlowScene scene;
    Mover* lever = scene.GlowingMover("Lever", GlowScene::MakeMaterial("Brass"));
    auto* slave = scene.world.Spawn<MoverGlowAudioSlave>("Hum");
    slave->mover = lever;
    slave->startEvent = "hum_start";
    slave->stopEvent = "hum_stop";
    // The force brings the glow to full strength without a touch.
    lever->glow.SetForceGlow(true);
    scene.world.Step();
    ASSERT_TRUE(slave->eventActive());
    // The lever goes on glowing at full strength, so the stop can only come from the slave's own
    // end and not from a fade.
    engine::Object::Destroy(slave->gameObject());
    scene.world.Step();
    EXPECT_EQ(PostsOn("Hum"), (std::vector<std::string>{"hum_start", "hum_stop"}));
}

TEST(MoverGlowAudioSlave, WithoutAMoverItSaysSoAndStaysSilent) {
    GlowScene scene;
    scene.world.log().ExpectError("has no mover");
    // The start event is named, so the silence is due to the missing mover and not to an empty
    // name.
    scene.world.Spawn<MoverGlowAudioSlave>("Hum")->startEvent = "hum_start";
    scene.world.Step(3);
    EXPECT_TRUE(PostsOn("Hum").empty());
}

// The proxy, presentation and footstep components as a scene file names them: their fields and
// references are read and bound before their set-up steps run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/activation_batch.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine_types.h"
#include "engine/scene/scene_file.h"
#include "game/characters/ai_character.h"
#include "game/characters/character_locomotion_audio.h"
#include "game/characters/character_proxy.h"
#include "game/characters/character_shadow.h"
#include "game/characters/crying_system.h"
#include "game/characters/head_interpolation.h"
#include "game/characters/mother_child_character.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "testkit/game/walking_scene.h"

namespace {

// Numbered refs tie the entries together and may point forward: the walker uses 7, 9 and 11 before
// the entries that declare them appear. A ref can name a component directly, as 2, 3, 7 and 11 do,
// or a whole object, as 4, 5, 6 and 9 do. In the object case the field picks out what it needs, a
// transform for the feet and a MotherChildCharacter for the parent.
constexpr const char* kScene = R"({"objects": [
  {"ref": 1, "name": "Walker", "components": [
     {"type": "SubtractedCharacterLocomotion", "ref": 2},
     {"type": "AICharacter", "ref": 3, "fields": {"baseCharLocomotion": {"ref": 2}}},
     {"type": "CharacterLocomotionAudio", "fields": {"walkStartEvent": "fs_walk_start",
        "stairsDownStopEvent": "fs_stairs_down_stop", "audioFaceTypeSwitchGroup": "fs_surface"}},
     {"type": "CharacterShadow", "fields": {"characterLocomotion": {"ref": 2}, "leftFoot": {"ref": 4},
        "rightFoot": {"ref": 5}, "shadowMesh": {"ref": 7}, "depthOffset": 0.01}},
     {"type": "HeadInterpolation", "fields": {"headBone": {"ref": 6}, "headTurnSpeed": 4}},
     {"type": "CryingSystem", "fields": {"parent": {"ref": 9}, "cryClips": [{"ref": 11}],
        "screenSeparationToCry": 2.5}}],
   "children": [
     {"ref": 4, "name": "Left Foot"}, {"ref": 5, "name": "Right Foot"},
     {"ref": 6, "name": "Head", "transform": {"r": [0, 90, 0]}},
     {"ref": 10, "name": "Cry", "components": [{"type": "engine.AudioSource", "ref": 11}]}]},
  {"ref": 8, "name": "Blob", "components": [{"type": "engine.MeshRenderer", "ref": 7}]},
  {"ref": 9, "name": "Mother", "components": [{"type": "MotherChildCharacter"}]},
  {"ref": 12, "name": "Proxy", "components": [{"type": "CharacterProxy", "fields": {"targetCharacter": {"ref": 3}}}]}
]})";

}  // namespace

TEST(CharacterPresentationScene, FieldsAndReferencesLoadBeforeTheSetUpSteps) {
    walktest::WalkScene scene;
    // Comes before the build because the text names engine.AudioSource and engine.MeshRenderer by
    // their type strings.
    engine::RegisterEngineTypes();
    {
        // The batch lives only in this block, so it has ended before the first lookup below and
        // before the derived head up is checked.
        engine::ActivationBatch batch;
        // An assertion, not an expectation: the lookups below dereference what Find returns, which
        // a failed build would leave null.
        ASSERT_TRUE(
            engine::SceneFiles::BuildFromText(*engine::SceneManager::SceneForNewObjects(), kScene, "Level"));
    }
    engine::GameObject* walker = engine::GameObject::Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* locomotion = walker->GetComponent<SubtractedCharacterLocomotion>();

    const auto* footsteps = walker->GetComponent<CharacterLocomotionAudio>();
    ASSERT_NE(footsteps, nullptr);
    EXPECT_EQ(footsteps->walkStartEvent, "fs_walk_start");
    EXPECT_EQ(footsteps->stairsDownStopEvent, "fs_stairs_down_stop");
    EXPECT_EQ(footsteps->audioFaceTypeSwitchGroup, "fs_surface");

    const auto* shadow = walker->GetComponent<CharacterShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->characterLocomotion.Get(), locomotion);
    // The ref names the foot object, and the field ends up holding that object's transform.
    EXPECT_EQ(shadow->leftFoot.Get(), engine::GameObject::Find("Left Foot")->transform());
    EXPECT_EQ(shadow->rightFoot.Get(), engine::GameObject::Find("Right Foot")->transform());
    EXPECT_EQ(shadow->shadowMesh.Get(),
              engine::GameObject::Find("Blob")->GetComponent<engine::MeshRenderer>());
    EXPECT_FLOAT_EQ(shadow->depthOffset, 0.01f);

    // The set-up step saw the bound head bone: turned a quarter round, its negated right is forward.
    const auto* head = walker->GetComponent<HeadInterpolation>();
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->headTurnSpeed, 4.0f);
    // Right (1, 0, 0) turned 90° about y is (0, 0, -1), so its negation is (0, 0, 1). An unturned
    // head would give (-1, 0, 0), so this value can only come from the head that the scene
    // describes.
    navtest::ExpectNear(head->headUp, engine::Vector3(0, 0, 1));

    const auto* crying = walker->GetComponent<CryingSystem>();
    ASSERT_NE(crying, nullptr);
    // Ref 9 belongs to the Mother object, not to its component, so binding has to find the
    // MotherChildCharacter on it.
    EXPECT_EQ(crying->parent.Get(), engine::GameObject::Find("Mother")->GetComponent<MotherChildCharacter>());
    // The size is asserted before the element is indexed.
    ASSERT_EQ(crying->cryClips.size(), 1u);
    EXPECT_EQ(crying->cryClips[0].Get(),
              engine::GameObject::Find("Cry")->GetComponent<engine::AudioSource>());
    EXPECT_FLOAT_EQ(crying->screenSeparationToCry, 2.5f);

    auto* proxy = engine::GameObject::Find("Proxy")->GetComponent<CharacterProxy>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->targetCharacter.Get(), walker->GetComponent<AICharacter>());
    // The scene text gives the proxy no baseCharLocomotion. After one step it holds the locomotion
    // of its target character.
    scene.world.Step();
    EXPECT_EQ(proxy->baseCharLocomotion.Get(), locomotion);
    const auto& all = AICharacter::allCharacters();
    // A proxy converts to an AICharacter reference, yet it must stay out of the shared list, or
    // code walking all characters would meet the same walker twice.
    EXPECT_EQ(std::count(all.begin(), all.end(), engine::Ref<AICharacter>(proxy)), 0);
}

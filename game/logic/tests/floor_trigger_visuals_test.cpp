// Floor buttons: the material and clip that show their trigger's state.

#include "game/logic/floor_trigger_visuals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/logic/trigger.h"
#include "testkit/game/trigger_scene.h"

namespace {

// At 60 steps a second this is 30 frames, far more than the three a clip is followed for below, so
// a clip that has just started cannot reach its end during those checks.
constexpr float kClipLength = 0.5f;

/// A floor button: the trigger, its visuals and the indicator on one object, the clip player on a child.
struct FloorButton {
    GameLogic::Trigger* trigger = nullptr;
    GameLogic::FloorTriggerVisuals* visuals = nullptr;
    engine::Animation* player = nullptr;
    engine::MeshRenderer* indicator = nullptr;
    // Names of this button's two clips, used to ask the player for their state.
    std::string down, up;
};

struct ButtonScene : triggertest::TriggerScene {
    // Declared before the two materials, because their initialisers already add to this list
    // through Asset. Members are built in the order they are declared, so moving it below them
    // would use the list before it exists.
    std::vector<engine::Ref<engine::Object>> assets;
    engine::Material* upMaterial = Asset<engine::Material>("Up");
    engine::Material* downMaterial = Asset<engine::Material>("Down");

    ButtonScene() { engine::RegisterAnimationTypes(); }
    ~ButtonScene() {
        // Materials and clips belong to no game object, so they are destroyed here by hand. The
        // references are asked first, so an asset that is already gone is passed over.
        for (const engine::Ref<engine::Object>& asset : assets)
            if (engine::Object* live = asset.Get()) engine::Object::DestroyImmediate(live);
    }

    template <class T>
    T* Asset(const std::string& name) {
        T* asset = engine::Object::Create<T>();
        asset->name = name;
        assets.emplace_back(asset);
        return asset;
    }

    FloorButton Make(const std::string& name, bool onAtStart = false) {
        FloorButton b;
        // The clip names come from the button's name, so First gets FirstDown and FirstUp, and two
        // buttons in one scene never share a clip.
        b.down = name + "Down";
        b.up = name + "Up";
        engine::GameObject* object = world.Create(name);
        object->SetActive(false);  // fields first, as a scene file sets them
        b.trigger = object->AddComponent<GameLogic::Trigger>();
        b.trigger->triggered = onAtStart;
        b.indicator = object->AddComponent<engine::MeshRenderer>();
        b.visuals = object->AddComponent<GameLogic::FloorTriggerVisuals>();
        b.visuals->indicatorRenderer = b.indicator;
        b.visuals->upMaterial = upMaterial;
        b.visuals->downMaterial = downMaterial;
        b.player = world.Create("Platform", object)->AddComponent<engine::Animation>();
        // Otherwise the player might start a clip by itself, and the tests could not tell that
        // from a clip the visuals had started.
        b.player->playAutomatically = false;
        for (const std::string& clipName : {b.down, b.up}) {
            auto* clip = Asset<engine::AnimationClip>(clipName);
            clip->length = kClipLength;
            // A clip that does not loop stops at its end, which the end pose checks rely on.
            clip->loop = false;
            b.player->AddClip(clip, clipName);
            (clipName == b.down ? b.visuals->movingDownAnimation : b.visuals->movingUpAnimation) = clip;
        }
        object->SetActive(true);
        return b;
    }
};

/// "<clip> <time>" for each playing clip, and the indicator's material.
std::string Shown(const FloorButton& b) {
    // A button that has just gone down reads "ButtonDown 0.016667, Down". If both clips were
    // playing, both would be listed and the comparison would fail.
    std::string out;
    for (const std::string& name : {b.down, b.up})
        if (b.player->IsPlaying(name))
            out += name + " " + std::to_string(b.player->GetState(name)->time) + ", ";
    const engine::Material* material = b.indicator->sharedMaterial();
    return out + (material != nullptr ? material->name : "no material");
}

// Builds the text for exactly one playing clip. The time is written in the same way as in Shown,
// so the two are compared to six decimals.
std::string At(const std::string& clip, float time, const char* material) {
    return clip + " " + std::to_string(time) + ", " + material;
}

}  // namespace

TEST(FloorTriggerVisuals, TheStartStepShowsTheEndPoseOfTheTriggersStateAtOnce) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on at start" : "off at start");
        ButtonScene s;
        FloorButton b = s.Make("Button", on);
        s.world.Step();
        // Standing at its end, the clip stops in the frame's animator step.
        const std::string clip = on ? b.down : b.up;
        EXPECT_FLOAT_EQ(b.player->GetState(clip)->time, kClipLength);
        // The clip for the other state must not have been started on the way to the end pose.
        EXPECT_FALSE(b.player->IsPlaying(on ? b.up : b.down));
        EXPECT_EQ(b.indicator->sharedMaterial(), on ? s.downMaterial : s.upMaterial);
        EXPECT_EQ(b.visuals->isUp(), !on);
    }
}

TEST(FloorTriggerVisuals, AFiringOrADisablePlaysTheDownClipFromItsStartAndTheRevertTheUpClip) {
    ButtonScene s;
    FloorButton b = s.Make("Button");
    s.world.Step();
    // The time one step advances, so a clip started from 0 in a step stands at this time when the
    // step ends.
    const float dt = 1.0f / 60.0f;

    b.trigger->ForceOnAction();
    s.world.Step();
    EXPECT_EQ(Shown(b), At(b.down, dt, "Down"));

    b.trigger->ForceOffAction();
    s.world.Step();
    EXPECT_EQ(Shown(b), At(b.up, dt, "Up"));

    // The trigger is off at this point, so only its being disabled can bring the button down.
    b.trigger->triggerEnabled = false;
    s.world.Step();
    EXPECT_EQ(Shown(b), At(b.down, dt, "Down")) << "a disabled trigger shows down";

    b.trigger->EnableTrigger();
    s.world.Step();
    EXPECT_EQ(Shown(b), At(b.up, dt, "Up"));
    // One step has already run since the trigger was enabled, and two more bring the clip to
    // three. A clip restarted in every frame would still stand at one.
    s.world.Step(2);
    EXPECT_EQ(Shown(b), At(b.up, 3 * dt, "Up")) << "no restart while the state holds";
}

TEST(FloorTriggerVisuals, TwoButtonsEachPlayTheirOwnClips) {
    ButtonScene s;
    FloorButton first = s.Make("First");
    FloorButton second = s.Make("Second");
    s.world.Step();
    // Only the first trigger fires, so the second button must stay as it is until its own trigger
    // is fired.
    first.trigger->ForceOnAction();
    s.world.Step();
    EXPECT_TRUE(first.player->IsPlaying(first.down));
    EXPECT_FALSE(second.player->IsPlaying(second.down));
    second.trigger->ForceOnAction();
    s.world.Step();
    EXPECT_TRUE(second.player->IsPlaying(second.down));
}

TEST(FloorTriggerVisuals, ForceUpdateVisualStatusShowsTheCurrentStatesEndPoseAtOnce) {
    ButtonScene s;
    FloorButton b = s.Make("Button");
    s.world.Step();
    // A resume replay sets the flags without a frame in between.
    b.trigger->ForceTriggerWithoutPlayingNodes(GameLogic::BaseTrigger::TriggerAction::On);
    b.visuals->ForceUpdateVisualStatus();
    // Read before any step has run: the down clip already stands at its full length of 0.5 and
    // still counts as playing.
    EXPECT_EQ(Shown(b), At(b.down, kClipLength, "Down"));
    EXPECT_FALSE(b.visuals->isUp());
    // The forced update has also noted the new state, so this step sees no change and does not
    // start the clip again from 0. It only lets the finished clip stop.
    s.world.Step();
    EXPECT_FALSE(b.player->IsPlaying(b.down)) << "already at its end; the frame does not replay it";
    EXPECT_FLOAT_EQ(b.player->GetState(b.down)->time, kClipLength);
}

TEST(FloorTriggerVisuals, WithoutATriggerItIsReportedAndLeavesTheButtonAlone) {
    ButtonScene s;
    s.world.log().ExpectError("FloorTriggerVisuals needs a Trigger");
    auto* visuals = s.world.Spawn<GameLogic::FloorTriggerVisuals>("Loose");
    s.world.Step(2);
    // Up is the state it begins with, and with no trigger to read nothing changes it.
    EXPECT_TRUE(visuals->isUp());
}

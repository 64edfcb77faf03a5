// The character proxy: commands forwarded to a present target and dropped without one, its animation
// routines, the locomotion taken at its start, and its absence from the list of all characters.

#include "game/characters/character_proxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/transform.h"
#include "game/mechanisms/objects/door.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

namespace {

/// What arrived at a target: the command's name and its arguments, by identity.
struct Call {
    std::string name;
    // Only the addresses are kept, in parameter order, so comparing calls never reads the objects.
    // An expected entry has to be built from the same pointer type that the command receives,
    // since a base pointer to the same object can hold another address.
    std::vector<const void*> args;
    // Stays false for commands that take no bool, so two such calls compare equal on it.
    bool flag = false;
    bool operator==(const Call&) const = default;
};

// Found by argument lookup when gtest prints a failed comparison; EnableHat with true prints as
// "EnableHat(true)".
std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.name << "(";
    for (const void* arg : call.args) out << arg << " ";
    return out << (call.flag ? "true" : "false") << ")";
}

/// A target that records every command; its animation routines take two frames after their start.
/// It keeps the base TeleportToTransform, which goes on to its own TeleportToNav.
class Target : public AICharacter {
  public:
    std::vector<Call> calls;
    bool doors = true;

    bool CanUseDoors() const override { return doors; }
    void NavigateTo(NavFace* f) override { calls.push_back({"NavigateTo", {f}}); }
    void NavigateToPreviousDestination() override { calls.push_back({"NavigateToPreviousDestination", {}}); }
    // Recorded before the base call, so this entry precedes the TeleportToNav entry that the base
    // call causes.
    void TeleportToTransform(engine::Transform* t) override {
        calls.push_back({"TeleportToTransform", {t}});
        AICharacter::TeleportToTransform(t);
    }
    void TeleportToNav(NavFace* f, engine::Transform* t) override {
        calls.push_back({"TeleportToNav", {f, t}});
    }
    void TeleportToNavEdge(NavFace* f, NavEdge* e, engine::Transform* t) override {
        calls.push_back({"TeleportToNavEdge", {f, e, t}});
    }
    void StartScrubAnimation(engine::AnimationClip* c) override {
        calls.push_back({"StartScrubAnimation", {c}});
    }
    void EndScrubAnimation() override { calls.push_back({"EndScrubAnimation", {}}); }
    engine::Routine PlayAnimation(engine::AnimationClip* c, bool idle) override {
        return Clip(this, {"PlayAnimation", {c}, idle});
    }
    engine::Routine PlayAnimationAndTeleport(engine::AnimationClip* c, engine::Transform* t,
                                             bool idle) override {
        return Clip(this, {"PlayAnimationAndTeleport", {c, t}, idle});
    }
    void Stop() override { calls.push_back({"Stop", {}}); }
    void EnableRenderer() override { calls.push_back({"EnableRenderer", {}}); }
    void DisableRenderer() override { calls.push_back({"DisableRenderer", {}}); }
    void EnableHat(bool value) override { calls.push_back({"EnableHat", {}, value}); }

  private:
    // A coroutine keeps its by-value parameters in its own frame. Taking the call by value
    // therefore lets it outlive the temporary built by the caller and still be there after both
    // yields.
    static engine::Routine Clip(Target* self, Call call) {
        self->calls.push_back(call);
        // The start runs up to here, the next frame reaches the second yield, and the frame after
        // that records the " ended" entry.
        co_yield nullptr;
        co_yield nullptr;
        call.name += " ended";
        self->calls.push_back(call);
    }
};

// Adds nothing of its own; it shows that staying out of the character list holds for subclasses of
// the proxy too.
class DerivedProxy : public CharacterProxy {};

struct ProxyScene {
    walktest::WalkScene scene;
    std::vector<NavFace*> row;
    // Null when the scene is built without a target; after a test destroys the target's object
    // this pointer must not be used.
    Target* target = nullptr;
    CharacterProxy* proxy = nullptr;
    engine::AnimationClip* clip = nullptr;
    engine::Transform* marker = nullptr;
    /// Made before the faces, which the navigation service caches doors with; it has no face yet.
    Door* door = nullptr;

    // The order matters: the target gets its locomotion, and the proxy its target, before the
    // closing Step, because the proxy takes the locomotion over when it starts and does not look
    // again later.
    explicit ProxyScene(bool withTarget = true) {
        if (withTarget) {
            target = scene.world.Create("Target")->AddComponent<Target>();
            target->baseCharLocomotion = target->gameObject()->AddComponent<testkit::TestLocomotion>();
        }
        door = scene.world.Create("Door")->AddComponent<Door>();
        row = scene.Row(3);
        scene.Relink();
        proxy = scene.world.Create("Proxy")->AddComponent<CharacterProxy>();
        proxy->targetCharacter = target;
        clip = engine::Object::Create<engine::AnimationClip>();
        marker = scene.world.Create("Marker")->transform();
        // The TeleportToTransform test relies on this position leading to row[2], so moving the
        // marker changes that test's expected face.
        marker->SetPosition({2.1f, 0, 0});
        scene.world.Step();
    }
    // The clip was created directly and not in the world, so it is destroyed by hand. The body
    // runs before the members are destroyed, while the world still exists.
    ~ProxyScene() { engine::Object::DestroyImmediate(clip); }

    /// Every command with distinct arguments, each with what should arrive.
    std::vector<std::pair<std::function<void()>, Call>> Commands() {
        // The edge is a local, so the lambdas copy it, whereas proxy, row, clip and marker are
        // read through this when a command runs. The list must not outlive the scene.
        // TeleportToTransform is left out because it records two calls, not one.
        NavEdge* edge = row[1]->GetEdgeClosestToDirection({1, 0, 0});
        return {
            {[=, this] { proxy->NavigateTo(row[1]); }, {"NavigateTo", {row[1]}}},
            {[=, this] { proxy->NavigateToPreviousDestination(); }, {"NavigateToPreviousDestination", {}}},
            {[=, this] { proxy->TeleportToNav(row[2], marker); }, {"TeleportToNav", {row[2], marker}}},
            {[=, this] { proxy->TeleportToNavEdge(row[1], edge, marker); },
             {"TeleportToNavEdge", {row[1], edge, marker}}},
            {[=, this] { proxy->StartScrubAnimation(clip); }, {"StartScrubAnimation", {clip}}},
            {[=, this] { proxy->EndScrubAnimation(); }, {"EndScrubAnimation", {}}},
            {[=, this] { proxy->Stop(); }, {"Stop", {}}},
            {[=, this] { proxy->EnableRenderer(); }, {"EnableRenderer", {}}},
            {[=, this] { proxy->DisableRenderer(); }, {"DisableRenderer", {}}},
            {[=, this] { proxy->EnableHat(true); }, {"EnableHat", {}, true}},
        };
    }
};

// The const_cast serves only to build the Ref for the comparison; the character itself is not
// changed.
bool Listed(const AICharacter* character) {
    const auto& all = AICharacter::allCharacters();
    return std::count(all.begin(), all.end(), engine::Ref<AICharacter>(const_cast<AICharacter*>(character))) >
           0;
}

}  // namespace

TEST(CharacterProxy, ForwardsEveryCommandWithItsArgumentsToAPresentTarget) {
    ProxyScene s;
    for (auto& [command, expected] : s.Commands()) {
        SCOPED_TRACE(expected.name);
        // Clearing before each command keeps earlier calls from hiding a missing one.
        s.target->calls.clear();
        command();
        // Comparing the whole list also catches a command that is forwarded twice or that sets off
        // a second one.
        EXPECT_EQ(s.target->calls, std::vector<Call>{expected});
    }
    EXPECT_TRUE(s.proxy->CanUseDoors());
    // Both answers are checked, since a proxy that always said true would pass the first check
    // alone.
    s.target->doors = false;
    EXPECT_FALSE(s.proxy->CanUseDoors());
}

TEST(CharacterProxy, WithoutAPresentTargetEveryCommandDoesNothing) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed target" : "no target");
        // The loop flag doubles as withTarget: false gives a proxy that never had a target, true
        // gives one whose target is destroyed just below.
        ProxyScene s(destroyed);
        if (destroyed) {
            engine::Object::Destroy(s.target->gameObject());
            // The Step lets the destruction take effect while the proxy's reference is still set,
            // so the proxy has to treat a destroyed target like a missing one.
            s.scene.world.Step();
        }
        // An error line (a base command's "Unimplemented") would fail the test.
        for (auto& [command, expected] : s.Commands()) command();
        s.proxy->TeleportToTransform(s.marker);
        EXPECT_FALSE(s.proxy->CanUseDoors());
        // The routine object is still handed out without a target, so callers can start it without
        // a check of their own; it just ends on its first step.
        engine::Routine play = s.proxy->PlayAnimation(s.clip, true);
        engine::Routine playAndTeleport = s.proxy->PlayAnimationAndTeleport(s.clip, s.marker, false);
        EXPECT_FALSE(play.MoveNext()) << "ends on its first step";
        EXPECT_FALSE(playAndTeleport.MoveNext()) << "ends on its first step";
    }
}

TEST(CharacterProxy, AnimationRoutinesRunTheTargetsOwnRoutineToItsEnd) {
    ProxyScene s;
    // The routine is created before the lambda clears the calls, so the started entry has to come
    // from StartCoroutine and not from the call that made the routine.
    const auto run = [&](engine::Routine routine, const Call& started) {
        SCOPED_TRACE(started.name);
        s.target->calls.clear();
        const std::shared_ptr<engine::RoutineHandle> handle = s.proxy->StartCoroutine(std::move(routine));
        EXPECT_EQ(s.target->calls, std::vector<Call>{started});
        // One Step brings the target's routine to its second yield, so the handle must still be
        // running. The next Step ends that routine, and the proxy's routine around it must be over
        // by the third.
        s.scene.world.Step();
        EXPECT_TRUE(handle->IsRunning());
        s.scene.world.Step();
        s.scene.world.Step();
        EXPECT_FALSE(handle->IsRunning());
        // Copied from the start entry, so the end must carry the same arguments and flag.
        Call ended = started;
        ended.name += " ended";
        EXPECT_EQ(s.target->calls, (std::vector<Call>{started, ended}));
    };
    // The two runs pass opposite idle values, so a fixed value in the forwarding would fail one of
    // them.
    run(s.proxy->PlayAnimation(s.clip, true), {"PlayAnimation", {s.clip}, true});
    run(s.proxy->PlayAnimationAndTeleport(s.clip, s.marker, false),
        {"PlayAnimationAndTeleport", {s.clip, s.marker}, false});
}

TEST(CharacterProxy, TeleportToTransformGoesToTheTargetsOwnTeleports) {
    ProxyScene s;
    s.proxy->TeleportToTransform(s.marker);
    // The first entry shows that the whole command was forwarded. Had the proxy looked up the face
    // itself and called TeleportToNav, only the second entry would be there.
    EXPECT_EQ(s.target->calls, (std::vector<Call>{{"TeleportToTransform", {s.marker}},
                                                  {"TeleportToNav", {s.row[2], s.marker}}}));
}

TEST(CharacterProxy, TakesTheTargetsLocomotionOnceAtItsStartAndAnswersInputForIt) {
    ProxyScene s;
    // The cast holds because the fixture gave the target a TestLocomotion.
    auto* locomotion = static_cast<testkit::TestLocomotion*>(s.target->baseCharLocomotion.Get());
    EXPECT_EQ(s.proxy->baseCharLocomotion.Get(), locomotion);
    // Only the locomotion moves from here on, never the proxy, so the changing answer must come
    // from the shared locomotion: no input on the door's face row[2], input again on row[0].
    s.door->SetNavFace(s.row[2]);
    locomotion->Place(s.row[2], s.row[2], 0.0f, false);
    EXPECT_FALSE(s.proxy->CanReceiveInput()) << "the target stands on a door";
    locomotion->Place(s.row[0], s.row[0], 0.0f, false);
    EXPECT_TRUE(s.proxy->CanReceiveInput());

    // A target set after the start: commands reach it, the locomotion stays as it was.
    ProxyScene late(false);
    // This scene has already stepped, so its proxy has started without a target.
    auto* other = late.scene.world.Create("Other")->AddComponent<Target>();
    other->baseCharLocomotion = other->gameObject()->AddComponent<testkit::TestLocomotion>();
    late.proxy->targetCharacter = other;
    late.proxy->Stop();
    EXPECT_EQ(other->calls, (std::vector<Call>{{"Stop", {}}}));
    // Null because the start found no target to take a locomotion from, although Stop reached the
    // new one.
    EXPECT_EQ(late.proxy->baseCharLocomotion.Get(), nullptr);
}

TEST(CharacterProxy, IsNeverListedAmongAllCharacters) {
    ProxyScene s;
    auto* derived = s.scene.world.Create("Derived")->AddComponent<DerivedProxy>();
    // Shows that an ordinary character is listed, so the false results for the proxies mean
    // something.
    EXPECT_TRUE(Listed(s.target));
    // Taken once both proxies exist, so only the toggling below could change it.
    const std::size_t count = AICharacter::allCharacters().size();
    // The cast gives both list elements one type, which the braced list needs.
    for (CharacterProxy* proxy : {s.proxy, static_cast<CharacterProxy*>(derived)}) {
        // Repeats each state as well as switching it, and ends enabled, the state in which an
        // ordinary character would be listed.
        for (const bool enable : {true, true, false, true, false, false, true}) proxy->SetEnabled(enable);
        EXPECT_FALSE(Listed(proxy));
    }
    // Equal counts also rule out another character being dropped or entered twice by the toggling.
    EXPECT_EQ(AICharacter::allCharacters().size(), count);
    EXPECT_TRUE(Listed(s.target));
}

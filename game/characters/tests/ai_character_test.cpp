// Behaviour-driven characters: the selector's choice among prioritised behaviours, the registry of
// enabled characters, which characters take tap input, and the base commands.

#include "game/characters/ai_character.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/ai_behaviour_selector.h"
#include "game/mechanisms/objects/door.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

using Status = AIBehaviour::Status;
using engine::Vector3;

namespace {

/// Writes what happens to it into a shared log: "run A", "pause A", "resume A", "teleport A".
class RecordingBehaviour : public AIBehaviour {
  public:
    // The base gets a null pointer, since these behaviours need no character. Priority and status
    // belong to the base, so they are assigned in the body rather than in the initialiser list.
    RecordingBehaviour(std::string name, int withPriority, Status status, std::vector<std::string>& log)
        : AIBehaviour(nullptr), _name(std::move(name)), _log(log) {
        priority = withPriority;
        _status = status;
    }
    // Writes the status directly, without the pause or resume hooks, so a change made between
    // frames leaves no entry in the log.
    void Set(Status status) { _status = status; }

    // Logs only and leaves the status alone: a running behaviour goes on running until the test
    // calls Set or the selector pauses it.
    void Update() override { _log.push_back("run " + _name); }
    // The entry is written first and the base is still called, so the status handling of the real
    // hook takes part in the test.
    void OnPauseBehaviour() override {
        _log.push_back("pause " + _name);
        AIBehaviour::OnPauseBehaviour();
    }
    void OnResumeBehaviour() override {
        _log.push_back("resume " + _name);
        AIBehaviour::OnResumeBehaviour();
    }
    void OnTeleported() override { _log.push_back("teleport " + _name); }

  private:
    std::string _name;
    // Held by reference and shared by the behaviours of a test, which makes the order of calls
    // between them visible. The vector must outlive the behaviours.
    std::vector<std::string>& _log;
};

/// The commands that reach the base: what TeleportToNav was given.
class TeleportRecorder : public AICharacter {
  public:
    // Both pointers start null, so a command that does not arrive here shows up as a failed
    // comparison.
    NavFace* face = nullptr;
    engine::Transform* facing = nullptr;
    void TeleportToNav(NavFace* destination, engine::Transform* facingDir) override {
        face = destination;
        facing = facingDir;
    }
};

}  // namespace

// Each frame applies its status changes, clears the log, updates the selector once and compares
// the whole log, so a missing, extra or misplaced call fails as well as a wrong choice.
TEST(AIBehaviourSelector, ChoosesTheHighestPriorityUnfinishedBehaviour) {
    struct Frame {
        /// Status changes made before the frame, by behaviour index.
        std::vector<std::pair<int, Status>> before;
        // The exact entries this one update must write, in order; an empty list means that nothing
        // may be paused, resumed or run.
        std::vector<std::string> log;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, Status>> behaviours;  // priority, status; named A, B, C in order
        std::vector<Frame> frames;
    };
    // In the third case A (100) runs while B (200) is finished. Setting B to running makes 200
    // beat 100, so A is paused before B is resumed. Once B finishes, A resumes, and B gets no
    // pause because it has ended. "resume" appears only when the current behaviour changes, which
    // is why later frames of the first case hold just "run A".
    const Case cases[] = {
        {"a running current behaviour keeps a tie; the first added wins among others",
         {{100, Status::Running}, {100, Status::Running}},
         {{{}, {"resume A", "run A"}}, {{}, {"run A"}}, {{}, {"run A"}}}},
        {"a finished current behaviour is replaced without a pause; the paused one resumes",
         {{100, Status::Running}, {50, Status::Paused}},
         {{{}, {"resume A", "run A"}}, {{{0, Status::Finished}}, {"resume B", "run B"}}}},
        {"a higher priority becoming running pauses the current one, which resumes after",
         {{100, Status::Running}, {200, Status::Finished}},
         {{{}, {"resume A", "run A"}},
          {{{1, Status::Running}}, {"pause A", "resume B", "run B"}},
          {{{1, Status::Finished}}, {"resume A", "run A"}}}},
        {"all finished: nothing runs",
         {{100, Status::Running}, {50, Status::Finished}},
         {{{}, {"resume A", "run A"}}, {{{0, Status::Finished}}, {}}, {{}, {}}}},
        {"an error counts as paused",
         {{100, Status::Running}, {200, Status::Error}},
         {{{}, {"resume B", "run B"}}}},
        {"a paused behaviour of higher priority takes over from a running one",
         {{100, Status::Running}, {300, Status::Paused}, {200, Status::Running}},
         {{{}, {"resume B", "run B"}}, {{}, {"run B"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        AIBehaviourSelector selector(nullptr);
        // The selector is handed raw pointers. Owning the behaviours through unique_ptr keeps
        // their addresses stable while this vector grows.
        std::vector<std::unique_ptr<RecordingBehaviour>> behaviours;
        for (const auto& [priority, status] : c.behaviours) {
            // The name is built before the element is added, so a size of 0 gives "A", 1 gives "B"
            // and so on, matching the order of adding.
            behaviours.push_back(std::make_unique<RecordingBehaviour>(
                std::string(1, static_cast<char>('A' + behaviours.size())), priority, status, log));
            selector.AddBehaviour(behaviours.back().get());
        }
        for (const Frame& frame : c.frames) {
            for (const auto& [index, status] : frame.before)
                behaviours[static_cast<std::size_t>(index)]->Set(status);
            // Drops the entries of the previous frame, so the comparison covers this update alone.
            log.clear();
            selector.Update();
            EXPECT_EQ(log, frame.log);
        }
    }
}

TEST(AIBehaviourSelector, PauseResumeTeleportAndRemoval) {
    std::vector<std::string> log;
    RecordingBehaviour finished("F", 0, Status::Finished, log);
    // The qualified calls go past the recording overrides to the base hooks themselves. Neither
    // may turn a finished behaviour into a paused or running one, or the selector could pick it
    // again.
    finished.AIBehaviour::OnPauseBehaviour();
    EXPECT_EQ(finished.status(), Status::Finished);
    finished.AIBehaviour::OnResumeBehaviour();
    EXPECT_EQ(finished.status(), Status::Finished);

    AIBehaviourSelector selector(nullptr);
    // A selector is itself a behaviour with a status, and it reports running even before it holds
    // anything.
    EXPECT_EQ(selector.status(), Status::Running);
    RecordingBehaviour a("A", 100, Status::Running, log);
    RecordingBehaviour b("B", 50, Status::Paused, log);
    selector.AddBehaviour(&a);
    // Added between the other two although its priority of 0 is the lowest, so the teleport order
    // A, F, B below shows the order of adding and not that of priority.
    selector.AddBehaviour(&finished);
    selector.AddBehaviour(&b);
    // This first update makes A current, which the removal below relies on; its log entries are
    // then thrown away.
    selector.Update();
    log.clear();
    // Every behaviour hears of a teleport, whatever its status.
    selector.OnTeleported();
    EXPECT_EQ(log, (std::vector<std::string>{"teleport A", "teleport F", "teleport B"}));

    // Removing the current behaviour leaves it current: it runs on while it is running.
    selector.RemoveBehaviour(&a);
    EXPECT_EQ(selector.currentBehaviour(), &a);
    log.clear();
    selector.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"run A"}));
    selector.RemoveBehaviour(&a);  // no longer listed: nothing happens
    // F and B are left: the first removal took A off the list and the second found nothing to
    // take.
    EXPECT_EQ(selector.behaviours().size(), 2u);
}

// ---- The character ---------------------------------------------------------------------------------

TEST(AICharacter, TheRegistryHoldsEachEnabledCharacterOnce) {
    walktest::WalkScene scene;
    engine::GameObject* object = scene.world.Create("Character");
    auto* character = object->AddComponent<AICharacter>();
    auto* second = scene.world.Create("Second")->AddComponent<AICharacter>();
    // Counts how often a character stands in the shared list. The entries are Refs to non-const
    // characters, hence the const_cast to build one for the comparison.
    const auto count = [&](const AICharacter* c) {
        return std::count(AICharacter::allCharacters().begin(), AICharacter::allCharacters().end(),
                          engine::Ref<AICharacter>(const_cast<AICharacter*>(c)));
    };
    EXPECT_EQ(count(character), 1);
    character->OnEnable();  // a second enable notice
    EXPECT_EQ(count(character), 1);
    // The list holds at least this much capacity, although just two characters are on it.
    EXPECT_GE(AICharacter::allCharacters().capacity(), AICharacter::kCharacterCapacity);
    // Deactivating the object takes its character off the list. The second one must stay, so
    // removal goes by identity and does not empty the list.
    object->SetActive(false);
    EXPECT_EQ(count(character), 0);
    EXPECT_EQ(count(second), 1);
    // Puts the character back on the list, so that the destruction below has an entry to remove.
    object->SetActive(true);
    // Destroyed with their scene, the characters leave the list.
    engine::Object::DestroyImmediate(object);
    engine::Object::DestroyImmediate(second->gameObject());
    // The list is static and outlives a scene, so this also requires that no earlier scene in the
    // same process left a character behind.
    EXPECT_TRUE(AICharacter::allCharacters().empty());
    EXPECT_EQ(AICharacter().debugId, 1);
}

TEST(AICharacter, TakesInputExceptOnOrOntoADoorsFace) {
    walktest::WalkScene scene;
    auto* character = scene.world.Create("Character")->AddComponent<AICharacter>();
    // With no locomotion there is no face that could belong to a door, and input is accepted.
    EXPECT_TRUE(character->CanReceiveInput());  // no locomotion
    auto* locomotion = character->gameObject()->AddComponent<testkit::TestLocomotion>();
    character->baseCharLocomotion = locomotion;
    auto* door = scene.world.Create("Door")->AddComponent<Door>();
    std::vector<NavFace*> row = scene.Row(3);
    // The door owns the last of the three faces; row[0] and row[1] are plain ones.
    door->SetNavFace(row[2]);

    locomotion->Place(row[0], row[0], 0.0f, false);
    EXPECT_TRUE(character->CanReceiveInput());
    locomotion->Place(row[1], row[2], 0.2f, true);  // stepping onto the door
    EXPECT_FALSE(character->CanReceiveInput());
    locomotion->Place(row[2], row[2], 0.0f, false);  // standing on it
    EXPECT_FALSE(character->CanReceiveInput());
    // The step starts on the door's face but leads to row[1], and input is accepted again. While a
    // step is under way, what counts is where it leads.
    locomotion->Place(row[2], row[1], 0.7f, true);  // off it
    EXPECT_TRUE(character->CanReceiveInput());
}

TEST(AICharacter, BaseCommandsReportThatACharacterMustAnswerThem) {
    walktest::WalkScene scene;
    auto* character = scene.world.Create("Character")->AddComponent<AICharacter>();
    // Wrapped in lambdas so that one loop can check them all. The two play commands also have to
    // return a handle that is not valid, since no animation was started.
    const std::vector<std::function<void()>> unsupported = {
        [&] { character->NavigateTo(nullptr); },
        [&] { character->NavigateToPreviousDestination(); },
        [&] { character->TeleportToNav(nullptr, nullptr); },
        [&] { character->TeleportToNavEdge(nullptr, nullptr, nullptr); },
        [&] { character->StartScrubAnimation(nullptr); },
        [&] { character->EndScrubAnimation(); },
        [&] { character->EnableHat(true); },
        [&] { EXPECT_FALSE(character->PlayAnimation(nullptr, true).Valid()); },
        [&] { EXPECT_FALSE(character->PlayAnimationAndTeleport(nullptr, nullptr, false).Valid()); },
    };
    for (const auto& command : unsupported) {
        // Cleared before each command, so the single error counted afterwards belongs to that
        // command.
        scene.world.log().Clear();
        command();
        EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "Unimplemented"), 1);
    }
    scene.world.log().Clear();
    scene.world.log().AllowErrors();
    character->Stop();  // nothing, silently
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error), 0);

    // The commands are looked up by their names as strings, so a method renamed or left out of the
    // type registration fails here while the code still compiles.
    const engine::TypeInfo* type = engine::TypeRegistry::Find("AICharacter");
    ASSERT_NE(type, nullptr);
    for (const char* method : {"DisableRenderer", "EnableHat", "EnableRenderer", "EndScrubAnimation",
                               "NavigateToPreviousDestination", "PlayAnimation", "PlayAnimationAndTeleport",
                               "StartScrubAnimation", "Stop", "TeleportToTransform"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
}

TEST(AICharacter, TeleportToTransformTakesTheNearestFaceAndTheSameTransform) {
    walktest::WalkScene scene;
    auto* character = scene.world.Create("Character")->AddComponent<TeleportRecorder>();
    std::vector<NavFace*> row = scene.Row(3);
    engine::Transform* target = scene.world.Create("Target")->transform();
    // Faces of a row are one unit apart, so this point is 0.2 from row[2] along x and 0.8 from
    // row[1].
    target->SetPosition({1.8f, 0, 0.2f});
    character->TeleportToTransform(target);
    EXPECT_EQ(character->face, row[2]);
    // The target itself is passed on as the facing transform, not a copy of it.
    EXPECT_EQ(character->facing, target);
}

TEST(AICharacter, RenderersOfTheObjectAndItsActiveDescendantsAreSwitched) {
    walktest::WalkScene scene;
    engine::GameObject* object = scene.world.Create("Character");
    auto* own = object->AddComponent<engine::MeshRenderer>();
    auto* child = scene.world.Create("Body", object)->AddComponent<engine::MeshRenderer>();
    engine::GameObject* hidden = scene.world.Create("Hidden", object);
    auto* hiddenRenderer = hidden->AddComponent<engine::MeshRenderer>();
    // Hidden before the start step, when the character gathers its renderers.
    hidden->SetActive(false);
    auto* character = object->AddComponent<AICharacter>();
    EXPECT_EQ(character->rootBehaviour(), nullptr);
    character->Update();  // before the start step: nothing to run, no fault
    // The start step creates the root behaviour and gathers the renderers, so neither can be
    // checked earlier.
    scene.world.Step();
    ASSERT_NE(character->rootBehaviour(), nullptr);
    // The object's own renderer and the one on "Body"; the one under the inactive object is left
    // out.
    EXPECT_EQ(character->renderers().size(), 2u);

    // Switches the gathered renderers only, so the hidden one keeps its own enabled flag.
    character->DisableRenderer();
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(child->enabled());
    EXPECT_TRUE(hiddenRenderer->enabled());
    character->EnableRenderer();
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(child->enabled());
}

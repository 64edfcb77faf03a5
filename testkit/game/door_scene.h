#pragma once
// A small door scene for tests: the navigation scene of nav_test_scene.h with the sequencer and save
// services and one logic graph, the trigger firings published to the save service, a fresh sound middleware,
// and builders for doors (with a blocker volume and a clip player holding "DoorsOpen" and "DoorsClose") and
// scripted walkers. The navigation service finds the scene's doors and characters when the first face
// registers, so a test makes its doors and characters first, then its faces.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/register_characters_types.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer.h"
#include "game/logic/sequencer_service.h"
#include "game/mechanisms/objects/door.h"
#include "game/mechanisms/objects/doortem_door.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/character_animator_fixture.h"
#include "testkit/game/logic_scene.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/test_locomotion.h"

namespace doortest {

using engine::Quaternion;
using engine::Vector3;

/// A walker that does as it is told at once or on a script: teleports stand it on the face, and a walk
/// starts after `startDelay` frames (0: inside NavigateTo, as the walking locomotion starts its first
/// step), then takes `walkFrames` frames to reach its destination. Every command is kept. On a walking
/// locomotion (DoorScene::MakeAnimatedWalker) it keeps the commands and carries them out as a walker.
class ScriptedWalker : public AIWalkerCharacter {
  public:
    enum class Kind { NavigateTo, TeleportToNav, TeleportToNavEdge };
    struct Command {
        Kind kind = Kind::NavigateTo;
        NavFace* face = nullptr;
        NavEdge* edge = nullptr;
        engine::Transform* facing = nullptr;
    };

    std::vector<Command> commands;
    /// Negative: a walk that never starts (the destination refused).
    int startDelay = 0;
    int walkFrames = 2;
    bool canUseDoors = true;

    bool CanUseDoors() const override { return canUseDoors; }
    /// The walker's locomotion, which tests place by hand; none when it is of another kind.
    testkit::TestLocomotion* locomotion() const {
        return dynamic_cast<testkit::TestLocomotion*>(baseCharLocomotion.Get());
    }

    /// Standing still on the face (none: off the graph).
    void StandOn(NavFace* face) {
        if (locomotion() == nullptr) return;
        locomotion()->Place(face, face, 0.0f, false);
        _destination = nullptr;
    }
    /// Part way across, from one face to the next.
    void WalkAcross(NavFace* from, NavFace* to, float progress) {
        locomotion()->Place(from, to, progress, true);
    }

    void NavigateTo(NavFace* destination) override {
        commands.push_back({Kind::NavigateTo, destination, nullptr, nullptr});
        if (locomotion() == nullptr) return AIWalkerCharacter::NavigateTo(destination);
        _destination = destination;
        _delay = startDelay;
        _walked = 0;
        if (_delay == 0) StartWalking();
    }
    void TeleportToNav(NavFace* destination, engine::Transform* facingDir) override {
        commands.push_back({Kind::TeleportToNav, destination, nullptr, facingDir});
        if (locomotion() == nullptr) return AIWalkerCharacter::TeleportToNav(destination, facingDir);
        StandOn(destination);
    }
    void TeleportToNavEdge(NavFace* destination, NavEdge* navEdge, engine::Transform* facingDir) override {
        commands.push_back({Kind::TeleportToNavEdge, destination, navEdge, facingDir});
        if (locomotion() == nullptr)
            return AIWalkerCharacter::TeleportToNavEdge(destination, navEdge, facingDir);
        StandOn(destination);
    }

    void Update() override {
        if (locomotion() == nullptr) return AIWalkerCharacter::Update();
        if (_destination == nullptr) return;
        if (_delay > 0) {
            if (--_delay == 0) StartWalking();
            return;
        }
        if (_delay < 0) return;
        if (++_walked >= walkFrames) {
            StandOn(_destination);
            return;
        }
        WalkAcross(_from, _destination, static_cast<float>(_walked) / static_cast<float>(walkFrames));
    }

    /// The commands of one kind, in order.
    std::vector<Command> Of(Kind kind) const {
        std::vector<Command> out;
        for (const Command& command : commands)
            if (command.kind == kind) out.push_back(command);
        return out;
    }

  private:
    void StartWalking() {
        _from = locomotion() != nullptr ? locomotion()->currentFace() : nullptr;
        WalkAcross(_from, _destination, 0.0f);
    }

    NavFace* _destination = nullptr;
    NavFace* _from = nullptr;
    int _delay = 0;
    int _walked = 0;
};

/// A locomotion that carries out Teleport(face, rotation), as the walking locomotion does, and keeps
/// each one.
class TeleportingLocomotion : public testkit::TestLocomotion {
  public:
    struct Teleported {
        NavFace* face = nullptr;
        Quaternion orientation;
    };
    std::vector<Teleported> teleports;

    void Teleport(NavFace* destination, Quaternion orientation) override {
        teleports.push_back({destination, orientation});
        Place(destination, destination, 0.0f, false);
    }
};

/// Clears the replay flag however a test leaves.
struct FastForward {
    explicit FastForward(bool on = true) { GameStart::FASTFORWARD = on; }
    ~FastForward() { GameStart::FASTFORWARD = false; }
    FastForward(const FastForward&) = delete;
    FastForward& operator=(const FastForward&) = delete;
};

struct DoorScene : navtest::NavScene {
    static constexpr float kClipLength = 0.5f;

    GameLogic::SequencerService* sequencer = nullptr;
    GameLogic::Sequencer* graph = nullptr;
    GameLogic::SaveService* save = nullptr;
    logictest::PlayLog log;

    /// With the final pass in continuous mode the graph is relinked every frame, as doors open and
    /// close; without it, only when the test relinks.
    explicit DoorScene(bool relinkEveryFrame = false)
        : NavScene(navtest::IsoView(), {}, navtest::Rig::Present, relinkEveryFrame) {
        service->continuousConfiguration = relinkEveryFrame;
        engine::RegisterAnimationTypes();
        RegisterLogicTypes();
        RegisterCharactersTypes();
        platform::audio::SoundEngine::Reset();
        sequencer = world.Spawn<GameLogic::SequencerService>("Sequencer");
        save = world.Spawn<GameLogic::SaveService>("Save");
        graph = world.Spawn<GameLogic::Sequencer>("Logic");
    }
    ~DoorScene() {
        for (const engine::Ref<engine::Object>& asset : _assets)
            if (engine::Object* live = asset.Get()) engine::Object::DestroyImmediate(live);
        platform::audio::SoundEngine::Reset();
    }

    struct DoorOptions {
        Vector3 position{};
        bool blocker = true;
        bool clips = true;
        Door::DoorStartState start = Door::DoorStartState::Open;
    };

    /// A door of type T (Door or DoortemDoor) facing +z, with a blocker volume around its face and a
    /// clip player, both on children, as a level lays a door out.
    template <class T = Door>
    T* MakeDoor(const char* name, const DoorOptions& options) {
        engine::GameObject* object = world.Create(name);
        object->transform()->SetPosition(options.position);
        object->SetActive(false);  // fields first, as a scene file sets them
        T* door = object->AddComponent<T>();
        door->SetId(name);
        door->doorStartState = options.start;
        if (options.blocker)
            world.Create("Frame", object)->AddComponent<NavBlockerVolume>()->size = {1.2f, 1.2f, 1.2f};
        if (options.clips) {
            auto* player = world.Create("Leaf", object)->AddComponent<engine::Animation>();
            player->playAutomatically = false;
            player->AddClip(Clip(Door::doorOpenAnimName), Door::doorOpenAnimName);
            player->AddClip(Clip(Door::doorClosedAnimName), Door::doorClosedAnimName);
        }
        object->SetActive(true);
        return door;
    }
    template <class T = Door>
    T* MakeDoor(const char* name) {
        return MakeDoor<T>(name, DoorOptions{});
    }

    /// Every trigger firing published to the save service, as "<trigger id> On" / "<trigger id> Off"
    /// (a door's id is its name).
    std::vector<std::string> TriggerFirings() const {
        std::vector<std::string> out;
        for (const GameLogic::SaveService::Publication& publication : save->publications())
            if (!publication.node)
                out.push_back(
                    publication.id +
                    (publication.action == GameLogic::BaseTrigger::TriggerAction::On ? " On" : " Off"));
        return out;
    }

    /// A scripted walker whose locomotion (of type L) crosses every link type.
    template <class W = ScriptedWalker, class L = testkit::TestLocomotion>
    W* MakeWalker(const char* name) {
        engine::GameObject* object = world.Create(name);
        auto* locomotion = object->AddComponent<L>();
        locomotion->navPermissions = 15;
        W* walker = object->AddComponent<W>();
        walker->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(locomotion);
        return walker;
    }

    /// A scripted walker on the walking locomotion, with an animator on a child object running the
    /// character controller's override controller: its clip commands really play.
    ScriptedWalker* MakeAnimatedWalker(const char* name) {
        if (!_anims) _anims.emplace();
        ScriptedWalker* walker = MakeWalker<ScriptedWalker, SubtractedCharacterLocomotion>(name);
        auto* locomotion = static_cast<SubtractedCharacterLocomotion*>(walker->baseCharLocomotion.Get());
        engine::GameObject* body = world.Create(std::string(name) + " Body", walker->gameObject());
        auto* animator = body->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(_anims->overrides);
        locomotion->characterAnimator = engine::Ref<engine::Animator>(animator);
        walker->defaultCustomAnimationClip = _anims->defaultCustom;
        return walker;
    }

    /// A bookmark of the scene's graph whose one node records its begins in `log` under the bookmark's
    /// name; the node finishes at once, or keeps running with keepRunning.
    GameLogic::Bookmark* MakeBookmark(const char* name, bool keepRunning = false) {
        auto* bookmark = world.Spawn<GameLogic::Bookmark>(name, graph->gameObject());
        auto* probe = world.Spawn<logictest::ProbeNode>(name, graph->gameObject());
        probe->log = &log;
        probe->finishAfterTicks = keepRunning ? -1 : 0;
        for (GameLogic::Node* node :
             {static_cast<GameLogic::Node*>(bookmark), static_cast<GameLogic::Node*>(probe)}) {
            node->sequencer = graph;
            graph->nodes.emplace_back(node);
        }
        logictest::Connect(bookmark, probe);
        bookmark->outputs.front()->SetConnectedNodes();
        bookmark->OnInit();
        return bookmark;
    }
    /// The recording node below a bookmark that MakeBookmark made.
    static logictest::ProbeNode* ProbeOf(const GameLogic::Bookmark* bookmark) {
        return static_cast<logictest::ProbeNode*>(bookmark->childNodes().front().Get());
    }

    engine::AnimationClip* Clip(const char* name, float length = kClipLength) {
        auto* clip = engine::Object::Create<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->loop = false;
        _assets.emplace_back(clip);
        return clip;
    }

    static engine::Animation* Player(const Door* door) {
        return door->gameObject()->GetComponentInChildren<engine::Animation>();
    }
    static engine::AnimationState* State(const Door* door, const char* name) {
        engine::Animation* player = Player(door);
        return player != nullptr ? player->GetState(name) : nullptr;
    }
    static NavBlockerVolume* Volume(const Door* door) {
        return door->gameObject()->GetComponentInChildren<NavBlockerVolume>();
    }

    /// "event@object" for every event posted to the middleware, in order.
    static std::vector<std::string> Posts() {
        std::vector<std::string> out;
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent)
                out.push_back(call.name + "@" + call.objectName);
        return out;
    }

    /// The bookmarks whose graphs began, by name, and "stop" where a stop put a running one back to
    /// Idle, in order.
    std::vector<std::string> Plays() { return log.Plays(); }

  private:
    std::vector<engine::Ref<engine::Object>> _assets;
    std::optional<testkit::CharacterAnimatorFixture> _anims;
};

}  // namespace doortest

// Walking characters on a 40 x 40 floor (1,600 faces) seen through the three-quarter view.
//
// Locomotion case: five walking locomotions (as many as the level's character list holds), each walking
// long queued paths (44 steps, there and back within its own band of the floor, so the walkers never
// meet), with the link check of every step in every frame. Reported: time per frame of the five (one
// engine frame, the locomotions' per-frame and late steps included) and the heap allocations per frame
// after warm-up, which must be 0; a re-queue on arrival copies into the path list's kept room.
//
// A second case times the locomotions' own steps alone (the five per-frame steps and the five late
// steps called directly), the rest of the engine frame left out.
//
// Stepped case, beside the walking one: the same five walks on the stepped animator locomotion, each
// with the animator it requires (running the test character controller, whose walk state carries the
// step notifier), at the same steps a second; the frame and the locomotions' own steps, as above.
//
// Whole-character case: five AIWalkerCharacters on the same floor and bands, each sent with NavigateTo
// to the far corner of its band and, on arrival, back: time per frame of the five (behaviour selectors,
// walk-to behaviours, locomotions), allocations per frame after warm-up, and the cost of one NavigateTo
// (path search and queue) on its own, alternating between two far faces.
//
// Presentation case: the same five walking locomotions, each also carrying a blob shadow (two foot bones
// and a blob), a head smoothing, footstep audio and a crying system whose parent stands at the floor's
// corner (no crying clips, so its distance test and timers run without a sound to play): time per
// frame beside the bare walkers' case, allocations per frame after warm-up (which also fills the sound
// middleware stand-in's call recorder, as a session soon does), and a case timing those
// four components' own steps beside the locomotions' own steps.
//
// Companion cases: on the same floor, a stepped wolf at the west end of row 20 watching east along it
// (the line of 40 faces and its alertness radius every frame) and a stepped wolf-scared character at
// (30, 5) searching a path to the wolf every frame: the whole frame and allocations per frame, the
// watch's own step and the scared character's own step (one search per wolf) alone; and a chase, the
// wolf following a character walking row 20 (a path search a frame and a walk command per face the
// character reaches).
//
// Results of one run are in bench/results/characters.json, with the machine and its load named there;
// the presentation cases, run with their peer, in bench/results/characters_presentation.json; the
// companion cases, run beside the five stepped locomotions' frame, in
// bench/results/characters_companions.json.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/boot/game_types.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/ai_wolf_character.h"
#include "game/characters/ai_wolf_scared_character.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/character_locomotion_audio.h"
#include "game/characters/character_shadow.h"
#include "game/characters/crying_system.h"
#include "game/characters/head_interpolation.h"
#include "game/characters/mother_child_character.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "platform/audio/sound_engine.h"
#include "testkit/counting_allocator.h"
#include "testkit/game/camera_rig.h"
#include "testkit/game/character_animator_fixture.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr int kFloor = 40;
constexpr int kWalkers = 5;
/// Each walker keeps to rows [kBand * i, kBand * i + kBandDepth].
constexpr int kBand = 8;
constexpr int kBandDepth = 5;
constexpr std::int32_t kAllLinks = 15;
constexpr std::int32_t kNormalBlockers = 1;
/// Steps a second: a path of 44 steps takes 11 s, so a run sees many arrivals and re-queues.
constexpr float kStepsPerSecond = 4.0f;
constexpr int kWarmUpFrames = 120;

using Path = std::vector<AStarPathfinder::PathStep>;

struct Scene {
    testkit::TestWorld world;
    NavService* service = nullptr;
    AStarPathfinder* astar = nullptr;
    std::vector<std::unique_ptr<NavFace>> faces;
    std::vector<NavFace*> floor;
    std::array<SubtractedCharacterLocomotion*, kWalkers> walkers{};
    /// The stepped case's locomotions, in place of the walkers.
    std::array<CharacterLocomotion*, kWalkers> steppers{};
    /// Whichever kind walks.
    std::array<BaseCharacterLocomotion*, kWalkers> locos{};
    std::unique_ptr<testkit::CharacterAnimatorFixture> anims;
    /// Per walker: there, and back.
    std::array<std::array<Path, 2>, kWalkers> paths;
    std::array<int, kWalkers> leg{};

    std::array<AIWalkerCharacter*, kWalkers> characters{};

    enum class Kind { Walking, WalkerCharacters, Stepped };

    explicit Scene(Kind kind = Kind::Walking) {
        InitialiseGameCode();
        const bool asCharacters = kind == Kind::WalkerCharacters;
        if (kind == Kind::Stepped) anims = std::make_unique<testkit::CharacterAnimatorFixture>();
        const Quaternion view = testkit::IsoView();
        testkit::BuildCameraRig(world, {.view = view, .position = view * Vector3::forward * -100.0f});
        service = world.Spawn<NavService>("Navigation");
        astar = world.Spawn<AStarPathfinder>("Path Finder");
        // The service caches the characters when the first face registers: walkers first.
        for (int i = 0; i < kWalkers; ++i) {
            engine::GameObject* object = world.Create("Walker " + std::to_string(i));
            object->transform()->SetPosition(Vector3(0.0f, 0.0f, static_cast<float>(kBand * i)));
            const auto slot = static_cast<std::size_t>(i);
            if (kind == Kind::Stepped) {
                steppers[slot] = object->AddComponent<CharacterLocomotion>();
                steppers[slot]->LinearMoveSpeed = kStepsPerSecond;
                steppers[slot]->characterAnimator = engine::Ref<engine::Animator>(
                    anims->SpawnAnimator(world, "Walker Body " + std::to_string(i), object));
                locos[slot] = steppers[slot];
            } else {
                walkers[slot] = object->AddComponent<SubtractedCharacterLocomotion>();
                walkers[slot]->moveSpeed = kStepsPerSecond;
                locos[slot] = walkers[slot];
            }
            locos[slot]->navPermissions = kAllLinks;
            if (asCharacters) {
                AIWalkerCharacter* character = object->AddComponent<AIWalkerCharacter>();
                character->useNavInput = false;
                character->baseCharLocomotion = walkers[slot];
                characters[static_cast<std::size_t>(i)] = character;
            }
        }
        for (int r = 0; r < kFloor; ++r)
            for (int c = 0; c < kFloor; ++c) {
                faces.push_back(
                    std::make_unique<NavFace>(Vector3(static_cast<float>(c), 0.0f, static_cast<float>(r)),
                                              Quaternion::identity, false, false));
                faces.back()->SetupAsFlat();
                service->RegisterNavFace(faces.back().get());
                floor.push_back(faces.back().get());
            }
        world.Step();  // start steps: each walker stands on its face
        service->DirtyAllNavFaces();
        service->UpdateFaceCameraPositionAndEdgeVectors();
        service->Reconfigure();

        for (int i = 0; i < kWalkers; ++i) {
            NavFace* from = Face(0, kBand * i);
            NavFace* to = Face(kFloor - 1, kBand * i + kBandDepth);
            paths[static_cast<std::size_t>(i)][0] = Search(from, to);
            paths[static_cast<std::size_t>(i)][1] = Search(to, from);
        }
    }
    ~Scene() { faces.clear(); }

    NavFace* Face(int x, int z) const { return floor[static_cast<std::size_t>(z * kFloor + x)]; }

    Path Search(NavFace* from, NavFace* to) {
        astar->PathFromTo(from, to, kAllLinks, kNormalBlockers);
        return astar->lastPath;
    }

    bool PathsFound() const {
        for (const auto& pair : paths)
            for (const Path& path : pair)
                if (path.size() != static_cast<std::size_t>(kFloor - 1 + kBandDepth)) return false;
        return true;
    }

    /// Walkers standing still set off on their next leg.
    void Requeue() {
        for (int i = 0; i < kWalkers; ++i) {
            BaseCharacterLocomotion* walker = locos[static_cast<std::size_t>(i)];
            if (walker->isMoving()) continue;
            int& next = leg[static_cast<std::size_t>(i)];
            walker->QueuePath(paths[static_cast<std::size_t>(i)][static_cast<std::size_t>(next)]);
            next = 1 - next;
        }
    }

    void Frame() {
        Requeue();
        world.Step();
    }
};

void BM_FiveWalkingLocomotions(benchmark::State& state) {
    Scene scene;
    if (!scene.PathsFound()) {
        state.SkipWithError("the floor's paths are not the expected length");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();

    std::int64_t frames = 0;
    std::int64_t arrivals = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        for (SubtractedCharacterLocomotion* walker : scene.walkers) arrivals += walker->isMoving() ? 0 : 1;
        scene.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["walkers"] = kWalkers;
    state.counters["faces"] = static_cast<double>(scene.service->navFaces().size());
    state.counters["path_steps"] = static_cast<double>(scene.paths[0][0].size());
    state.counters["arrivals"] = static_cast<double>(arrivals);
    for (SubtractedCharacterLocomotion* walker : scene.walkers)
        if (walker->currentFace() == nullptr) state.SkipWithError("a walker lost its face");
}
BENCHMARK(BM_FiveWalkingLocomotions)->Unit(benchmark::kMicrosecond);

/// The locomotions' own share of the frame: the five per-frame steps, then the five late steps, called
/// directly on the same walks (the frame's other work left out).
void BM_FiveWalkingLocomotionSteps(benchmark::State& state) {
    Scene scene;
    if (!scene.PathsFound()) {
        state.SkipWithError("the floor's paths are not the expected length");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();

    std::int64_t frames = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        scene.Requeue();
        for (SubtractedCharacterLocomotion* walker : scene.walkers) walker->Update();
        for (SubtractedCharacterLocomotion* walker : scene.walkers) walker->LateUpdate();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["walkers"] = kWalkers;
}
BENCHMARK(BM_FiveWalkingLocomotionSteps)->Unit(benchmark::kMicrosecond);

void BM_FiveSteppedLocomotions(benchmark::State& state) {
    Scene scene(Scene::Kind::Stepped);
    if (!scene.PathsFound()) {
        state.SkipWithError("the floor's paths are not the expected length");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();

    std::int64_t frames = 0;
    std::int64_t arrivals = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        for (CharacterLocomotion* stepper : scene.steppers) arrivals += stepper->isMoving() ? 0 : 1;
        scene.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["walkers"] = kWalkers;
    state.counters["path_steps"] = static_cast<double>(scene.paths[0][0].size());
    state.counters["arrivals"] = static_cast<double>(arrivals);
    for (CharacterLocomotion* stepper : scene.steppers)
        if (stepper->currentFace() == nullptr) state.SkipWithError("a stepped character lost its face");
}
BENCHMARK(BM_FiveSteppedLocomotions)->Unit(benchmark::kMicrosecond);

/// The stepped locomotions' own per-frame and late steps, called directly.
void BM_FiveSteppedLocomotionSteps(benchmark::State& state) {
    Scene scene(Scene::Kind::Stepped);
    if (!scene.PathsFound()) {
        state.SkipWithError("the floor's paths are not the expected length");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();

    std::int64_t frames = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        scene.Requeue();
        for (CharacterLocomotion* stepper : scene.steppers) stepper->Update();
        for (CharacterLocomotion* stepper : scene.steppers) stepper->LateUpdate();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["walkers"] = kWalkers;
}
BENCHMARK(BM_FiveSteppedLocomotionSteps)->Unit(benchmark::kMicrosecond);

/// Per walker: the two ends of its band.
NavFace* BandEnd(const Scene& scene, int walker, int end) {
    return end == 0 ? scene.Face(0, kBand * walker) : scene.Face(kFloor - 1, kBand * walker + kBandDepth);
}

/// Walker characters standing still are sent to the other end of their band.
void SendOnArrival(Scene& scene) {
    for (int i = 0; i < kWalkers; ++i) {
        AIWalkerCharacter* character = scene.characters[static_cast<std::size_t>(i)];
        if (scene.walkers[static_cast<std::size_t>(i)]->isMoving()) continue;
        int& next = scene.leg[static_cast<std::size_t>(i)];
        next = 1 - next;
        character->NavigateTo(BandEnd(scene, i, next));
    }
}

void BM_FiveWalkerCharacters(benchmark::State& state) {
    Scene scene(Scene::Kind::WalkerCharacters);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        SendOnArrival(scene);
        scene.world.Step();
    }
    std::int64_t frames = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        SendOnArrival(scene);
        scene.world.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["walkers"] = kWalkers;
    for (SubtractedCharacterLocomotion* walker : scene.walkers)
        if (walker->currentFace() == nullptr) state.SkipWithError("a walker lost its face");
}
BENCHMARK(BM_FiveWalkerCharacters)->Unit(benchmark::kMicrosecond);

void BM_NavigateTo(benchmark::State& state) {
    Scene scene(Scene::Kind::WalkerCharacters);
    AIWalkerCharacter* character = scene.characters[0];
    // Two far faces of the first band, taken in turn, so no call finds its face already the destination.
    NavFace* targets[] = {BandEnd(scene, 0, 1), scene.Face(kFloor - 1, 0)};
    character->NavigateTo(targets[0]);
    character->NavigateTo(targets[1]);
    std::int64_t calls = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        character->NavigateTo(targets[calls & 1]);
        ++calls;
    }
    state.counters["allocs_per_call"] =
        calls > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(calls) : 0.0;
    state.counters["path_steps"] = static_cast<double>(scene.walkers[0]->pathStepsRemaining());
}
BENCHMARK(BM_NavigateTo)->Unit(benchmark::kMicrosecond);

/// The shadow, head, footsteps and crying of one walker.
struct Presentation {
    CharacterShadow* shadow = nullptr;
    HeadInterpolation* head = nullptr;
    CharacterLocomotionAudio* footsteps = nullptr;
    CryingSystem* crying = nullptr;
};

/// Gives every walker of the scene its presentation; their start steps run in the next frame.
std::array<Presentation, kWalkers> Present(Scene& scene, engine::Material* blobMaterial) {
    auto* parent = scene.world.Create("Parent")->AddComponent<MotherChildCharacter>();
    parent->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    std::array<Presentation, kWalkers> out{};
    for (int i = 0; i < kWalkers; ++i) {
        SubtractedCharacterLocomotion* walker = scene.walkers[static_cast<std::size_t>(i)];
        engine::GameObject* object = walker->gameObject();
        Presentation& p = out[static_cast<std::size_t>(i)];
        engine::GameObject* left = scene.world.Create("Left Foot", object);
        engine::GameObject* right = scene.world.Create("Right Foot", object);
        left->transform()->SetLocalPosition(Vector3(-0.1f, 0.0f, 0.0f));
        right->transform()->SetLocalPosition(Vector3(0.1f, 0.0f, 0.05f));
        auto* blob = scene.world.Create("Blob")->AddComponent<engine::MeshRenderer>();
        blob->SetSharedMaterial(blobMaterial);
        p.shadow = object->AddComponent<CharacterShadow>();
        p.shadow->characterLocomotion = walker;
        p.shadow->leftFoot = left->transform();
        p.shadow->rightFoot = right->transform();
        p.shadow->shadowMesh = blob;
        engine::GameObject* headBone = scene.world.Create("Head", object);
        headBone->transform()->SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
        p.head = object->AddComponent<HeadInterpolation>();
        p.head->headBone = headBone->transform();
        p.head->Awake();
        p.footsteps = object->AddComponent<CharacterLocomotionAudio>();
        p.footsteps->walkStartEvent = "fs_walk_start";
        p.footsteps->walkStopEvent = "fs_walk_stop";
        p.crying = object->AddComponent<CryingSystem>();
        p.crying->parent = parent;
    }
    return out;
}

/// The sound middleware's stand-in keeps a ring of its most recent calls and makes each record's room
/// while the ring fills; a session reaches the full ring within minutes. Filling it first measures the
/// footsteps' steady state rather than the recorder's growth.
void FillSoundCallLog(engine::GameObject* object) {
    // Each post is one record.
    for (std::size_t i = 0; i < platform::audio::SoundEngine::kCallLogCapacity; ++i)
        AudioEventManager::PostEvent("fs_walk_stop", object);
}

void BM_FiveWalkersWithPresentation(benchmark::State& state) {
    Scene scene;
    if (!scene.PathsFound()) {
        state.SkipWithError("the floor's paths are not the expected length");
        return;
    }
    engine::Material* blobMaterial = engine::Material::Create(nullptr);
    const std::array<Presentation, kWalkers> presentation = Present(scene, blobMaterial);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();
    FillSoundCallLog(presentation[0].footsteps->gameObject());

    std::int64_t frames = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["walkers"] = kWalkers;
    for (const Presentation& p : presentation)
        if (p.shadow->shadowMesh->transform()->position() == Vector3::zero)
            state.SkipWithError("a shadow was never placed");
    engine::Object::DestroyImmediate(blobMaterial);
}
BENCHMARK(BM_FiveWalkersWithPresentation)->Unit(benchmark::kMicrosecond);

/// BM_FiveWalkingLocomotionSteps with the presentation's own steps after the locomotions': per walker
/// the crying's per-frame step and the shadow's, the head's and the footsteps' late steps, called
/// directly. The difference from that case is the presentation of five characters; items are characters.
void BM_FiveWalkingLocomotionStepsWithPresentation(benchmark::State& state) {
    Scene scene;
    if (!scene.PathsFound()) {
        state.SkipWithError("the floor's paths are not the expected length");
        return;
    }
    engine::Material* blobMaterial = engine::Material::Create(nullptr);
    const std::array<Presentation, kWalkers> presentation = Present(scene, blobMaterial);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();
    FillSoundCallLog(presentation[0].footsteps->gameObject());

    std::int64_t calls = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        scene.Requeue();
        for (SubtractedCharacterLocomotion* walker : scene.walkers) walker->Update();
        for (SubtractedCharacterLocomotion* walker : scene.walkers) walker->LateUpdate();
        for (const Presentation& p : presentation) {
            p.crying->Update();
            p.shadow->LateUpdate();
            p.head->UpdateHeadMovement();
            p.footsteps->LateUpdate();
        }
        calls += kWalkers;
    }
    state.SetItemsProcessed(calls);
    state.counters["allocs_per_character_step"] =
        calls > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(calls) : 0.0;
    state.counters["walkers"] = kWalkers;
    engine::Object::DestroyImmediate(blobMaterial);
}
BENCHMARK(BM_FiveWalkingLocomotionStepsWithPresentation)->Unit(benchmark::kMicrosecond);

// ---- Companions: a wolf watching, a wolf chasing, a scared character --------------------------------

/// The same floor with a stepped wolf at the west end of row 20 facing east along it and a stepped
/// wolf-scared character far off at (30, 5); with `prey`, a stepped character walking row 20 between
/// x = 10 and x = 35 in front of the wolf, which sees, charges at and follows it.
struct CompanionScene {
    testkit::TestWorld world;
    NavService* service = nullptr;
    AStarPathfinder* astar = nullptr;
    testkit::CharacterAnimatorFixture anims;
    std::vector<std::unique_ptr<NavFace>> faces;
    std::vector<NavFace*> floor;
    AIWolfCharacter* wolf = nullptr;
    AIWolfScaredCharacter* scared = nullptr;
    CharacterLocomotion* prey = nullptr;
    std::array<Path, 2> preyPaths;
    int preyLeg = 0;

    CharacterLocomotion* Stepper(const std::string& name, Vector3 position, Quaternion rotation) {
        engine::GameObject* object = world.Create(name);
        object->transform()->SetPositionAndRotation(position, rotation);
        auto* loco = object->AddComponent<CharacterLocomotion>();
        loco->LinearMoveSpeed = kStepsPerSecond;
        loco->navPermissions = kAllLinks;
        loco->characterAnimator =
            engine::Ref<engine::Animator>(anims.SpawnAnimator(world, name + " Body", object));
        return loco;
    }

    explicit CompanionScene(bool withPrey) {
        InitialiseGameCode();
        const Quaternion view = testkit::IsoView();
        testkit::BuildCameraRig(world, {.view = view, .position = view * Vector3::forward * -100.0f});
        service = world.Spawn<NavService>("Navigation");
        astar = world.Spawn<AStarPathfinder>("Path Finder");
        const Quaternion east = Quaternion::LookRotation(Vector3::right, Vector3::up);
        CharacterLocomotion* wolfLoco = Stepper("Wolf", Vector3(0.0f, 0.0f, 20.0f), east);
        wolf = wolfLoco->gameObject()->AddComponent<AIWolfCharacter>();
        wolf->useNavInput = false;
        wolf->baseCharLocomotion = wolfLoco;
        CharacterLocomotion* scaredLoco = Stepper("Scared", Vector3(30.0f, 0.0f, 5.0f), Quaternion::identity);
        scared = scaredLoco->gameObject()->AddComponent<AIWolfScaredCharacter>();
        scared->useNavInput = false;
        scared->baseCharLocomotion = scaredLoco;
        if (withPrey) prey = Stepper("Prey", Vector3(10.0f, 0.0f, 20.0f), east);
        for (int r = 0; r < kFloor; ++r)
            for (int c = 0; c < kFloor; ++c) {
                faces.push_back(
                    std::make_unique<NavFace>(Vector3(static_cast<float>(c), 0.0f, static_cast<float>(r)),
                                              Quaternion::identity, false, false));
                faces.back()->SetupAsFlat();
                service->RegisterNavFace(faces.back().get());
                floor.push_back(faces.back().get());
            }
        world.Step();
        service->DirtyAllNavFaces();
        service->UpdateFaceCameraPositionAndEdgeVectors();
        service->Reconfigure();
        if (prey != nullptr) {
            astar->PathFromTo(Face(10, 20), Face(35, 20), kAllLinks, kNormalBlockers);
            preyPaths[0] = astar->lastPath;
            astar->PathFromTo(Face(35, 20), Face(10, 20), kAllLinks, kNormalBlockers);
            preyPaths[1] = astar->lastPath;
        }
    }
    ~CompanionScene() { faces.clear(); }

    NavFace* Face(int x, int z) const { return floor[static_cast<std::size_t>(z * kFloor + x)]; }
    AIWolfCheckCharacterBehaviour* watch() const { return wolf->wolfCheckCharacterBehaviour(); }

    /// The prey, standing still, walks on from wherever it stands to the far end of its beat.
    void Frame() {
        if (prey != nullptr && !prey->isMoving()) {
            preyLeg = 1 - preyLeg;
            astar->PathFromTo(prey->currentFace(), preyLeg == 0 ? Face(10, 20) : Face(35, 20), kAllLinks,
                              kNormalBlockers);
            prey->QueuePath(astar->lastPath);
        }
        world.Step();
    }
};

/// A wolf watching an empty line of 40 faces and its radius, with the scared character's search for it
/// in the same frames: the whole engine frame, and the watch's own step alone.
void BM_WolfWatchingFrame(benchmark::State& state) {
    CompanionScene scene(false);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();
    std::int64_t frames = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["watched_faces"] = static_cast<double>(scene.watch()->facesInFront().size());
    if (scene.watch()->currentState() != AIWolfCheckCharacterBehaviour::State::LOOKING)
        state.SkipWithError("the wolf stopped watching");
}
BENCHMARK(BM_WolfWatchingFrame)->Unit(benchmark::kMicrosecond);

void BM_WolfWatchStep(benchmark::State& state) {
    CompanionScene scene(false);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();
    AIWolfCheckCharacterBehaviour* watch = scene.watch();
    std::int64_t calls = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        watch->Update();
        ++calls;
    }
    state.counters["allocs_per_step"] =
        calls > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(calls) : 0.0;
    state.counters["watched_faces"] = static_cast<double>(watch->facesInFront().size());
}
BENCHMARK(BM_WolfWatchStep)->Unit(benchmark::kMicrosecond);

/// The scared character's own step: one path search across the floor to the one wolf, 35 steps off.
void BM_ScaredCharacterStep(benchmark::State& state) {
    CompanionScene scene(false);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame();
    AIRunAwayFromWolfBehaviour* run = scene.scared->runawayBehaviour();
    std::int64_t calls = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        run->Update();
        ++calls;
    }
    state.counters["allocs_per_step"] =
        calls > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(calls) : 0.0;
    state.counters["path_steps"] = static_cast<double>(scene.astar->lastPath.size());
    if (run->currentState() != AIRunAwayFromWolfBehaviour::State::CHILLING)
        state.SkipWithError("the scared character saw the far wolf as chasing");
}
BENCHMARK(BM_ScaredCharacterStep)->Unit(benchmark::kMicrosecond);

/// The wolf following a character walking its beat in front of it (a path search a frame, and a walk
/// command whenever the character reaches a new face), the scared character searching for the wolf.
void BM_WolfChasingFrame(benchmark::State& state) {
    CompanionScene scene(true);
    int warm = 0;
    for (; warm < 2000 && scene.watch()->currentState() != AIWolfCheckCharacterBehaviour::State::FOLLOWING;
         ++warm)
        scene.Frame();
    // Two whole beats, turnarounds included, so the lists have grown to the longest paths they take.
    for (int i = 0; i < 3000; ++i) scene.Frame();
    std::int64_t frames = 0;
    std::int64_t following = 0;
    const testkit::AllocationScope allocations;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
        following += scene.watch()->currentState() == AIWolfCheckCharacterBehaviour::State::FOLLOWING ? 1 : 0;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations.Count()) / static_cast<double>(frames) : 0.0;
    state.counters["following_share"] =
        frames > 0 ? static_cast<double>(following) / static_cast<double>(frames) : 0.0;
    if (following == 0) state.SkipWithError("the wolf never followed the character");
}
BENCHMARK(BM_WolfChasingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

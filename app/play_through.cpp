/*
 * Drives an automated run through the game's levels and measures it. Begin comes first: it sets
 * process-wide hooks, starts the upload server and creates the object that carries the test and
 * the job. The host then brackets each engine step with BeforeStep and AfterStep. AfterStep
 * compares where the test stands with the level, scene and chunk held open here, closes what has
 * ended from the inside out, then opens what has begun. After the test passes it waits for the
 * uploads, and Finish turns the outcome into an exit code.
 */
#include "app/play_through.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/execution_order.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "game/devtools/performance/performance_test_bridge.h"
#include "game/devtools/testing/integration_test_results.h"
#include "game/devtools/testing/integration_test_steps.h"
#include "game/devtools/testing/integration_upload.h"
#include "game/devtools/testing/performance_test_job.h"
#include "game/devtools/testing/progress_through_game_integration_test.h"
#include "game/devtools/timing/script_timer.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "testkit/loopback_http_server.h"

namespace app {

namespace {

using State = ProgressThroughGameIntegrationTest::State;

constexpr int kTestOrder = 20;

/// Seconds since the first reading, on the wall clock: the engine's clock is simulated headless.
float WallSeconds() {
    // Counting from the first call keeps the float fine-grained. Near 100 seconds its steps are
    // about 8 microseconds, while near 1,000,000 seconds they would be 0.0625 seconds, too coarse
    // to time a frame.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

std::string ActiveScenePath() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->path : std::string();
}

/// Opens the level as the stand-in front end's own pick does: resumed where saved progress stands, or
/// unlocked and started from its first scene.
bool OpenAsTheFrontEndDoes(SceneList& level) {
    // False means that nothing was opened, because one of the two services does not exist yet.
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow || !PlayerProgressService::IsValid()) return false;
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    if (progress->GetLevelProgress(level.name) != nullptr) {
        flow->ResumeSceneList(&level);
    } else {
        // The level has no progress record yet, so it is unlocked before it is started.
        progress->UnlockLevel(&level);
        flow->StartSceneList(&level);
    }
    return true;
}

}  // namespace

PlayThrough::PlayThrough(Settings settings, Sink sink)
    : _settings(std::move(settings)), _sink(std::move(sink)) {}

// The hooks are global and would outlive this object, so they are put back here, including the
// pointers to functions in this file. This also runs after a Begin that returned false, hence the
// check on the text.
PlayThrough::~PlayThrough() {
    ProgressThroughGameIntegrationTest::openSceneListWithoutButton = nullptr;
    PerformanceTestBridge::PERFORMANCE_TEST_RUNNING = false;
    ScriptTimer::SetClock(nullptr);
    if (_serverText) engine::Resources::UnloadAsset(_serverText.Get());
}

bool PlayThrough::Begin() {
    // The tests delete saves and reset progress, and the jobs upload: development runs only, and this
    // is one.
    engine::Application::SetDevelopmentBuild(true);
    // The sample's stand-ins (the front end's pick, the scenes' own ends) leave the road to the test.
    PerformanceTestBridge::PERFORMANCE_TEST_RUNNING = true;
    IntegrationTestResults::Reset();

    LevelMap* map = engine::Resources::Load<LevelMap>(kLevelMap);
    if (map == nullptr) {
        _sink(std::string("play-through: no level map ") + kLevelMap + " in the content");
        return false;
    }
    // The shorter map keeps the name and front end of the full one and shares its level objects.
    // Levels go in the order the settings name them, and one unknown name stops the run before the
    // server or the test object exists.
    if (!_settings.levels.empty()) {
        auto* shorter = engine::Object::Create<LevelMap>();
        shorter->name = map->name;
        shorter->frontEnd = map->frontEnd;
        for (const std::string& name : _settings.levels) {
            SceneList* found = map->GetSceneListFromName(name);
            if (found == nullptr) {
                _sink("play-through: the level map has no level " + name);
                return false;
            }
            shorter->sceneLists.emplace_back(found);
        }
        map = shorter;
    }
    _map = map;

    // The server has to exist before the text is written, since its port number becomes part of
    // the text.
    _server = std::make_unique<testkit::LoopbackHttpServer>();
    auto* text = engine::Object::Create<engine::TextAsset>();
    text->SetContent("127.0.0.1:" + std::to_string(_server->Port()));
    engine::Resources::Add(IntegrationUpload::kServerResource, text);
    _serverText = text;

    ScriptTimer::Clear();
    ScriptTimer::SetClock(&WallSeconds);
    ProgressThroughGameIntegrationTest::openSceneListWithoutButton = &OpenAsTheFrontEndDoes;

    // After boot (GameStart, 0): in the core scene boot makes the persistent services in one frame and
    // asks for its launcher in the next, so the test's request for the front end, made in the frame the
    // services appear, must come after boot's step to be the one that stands.
    engine::ExecutionOrder::Set<ProgressThroughGameIntegrationTest>(kTestOrder);
    engine::GameObject* holder = engine::GameObject::Create(kTestObject);
    auto* test = holder->AddComponent<ProgressThroughGameIntegrationTest>();
    test->levelMap = map;
    test->sceneWarming = _settings.sceneWarming;
    auto* job = holder->AddComponent<PerformanceTestJob>();
    job->perfTimer = _settings.perfTimer;
    _test = test;
    _job = job;
    _sink("play-through: " + std::to_string(map->sceneLists.size()) + " main levels from " +
          std::string(IntegrationTestSteps::kCoreScene) + ", uploads to " + text->text);
    job->JobSetup();
    return true;
}

// True when the test says it is in a scene, both of its indexes are in range, and the scene it
// expects is the active one. While the index and the active scene disagree, as when one has moved
// on before the other, the frame does not count as gameplay.
bool PlayThrough::Gameplay() const {
    const ProgressThroughGameIntegrationTest* test = _test.Get();
    if (test == nullptr || test->state() != State::InScene || !_map) return false;
    const auto& lists = _map->sceneLists;
    const int list = test->currentLevelListIndex();
    if (list < 0 || list >= static_cast<int>(lists.size()) || !lists[static_cast<std::size_t>(list)])
        return false;
    const std::vector<std::string>& scenes = lists[static_cast<std::size_t>(list)]->scenes;
    const int scene = test->currentSceneIndex();
    return scene >= 0 && scene < static_cast<int>(scenes.size()) &&
           scenes[static_cast<std::size_t>(scene)] == ActiveScenePath();
}

// A level named Harbour at checkpoint 3 gives Harbour_Chunk3. The level comes from the open list,
// so AfterStep has to open the list before it asks for a name.
std::string PlayThrough::ChunkName() const {
    const int checkpoint =
        PlayerProgressService::IsValid() ? PlayerProgressService::Instance()->currentCheckpoint : 1;
    return (_list ? _list->name : std::string()) + "_Chunk" + std::to_string(checkpoint);
}

// Does nothing when no chunk is open, so callers need not check. The job is told the scene as
// well, so this has to run while the scene's path is still set.
void PlayThrough::CloseChunk() {
    if (_chunk.empty()) return;
    if (_job) _job->CompletedCheckpoint(engine::SceneManager::NameFromPath(_scene), _chunk);
    _chunk.clear();
}

void PlayThrough::CloseScene() {
    CloseChunk();
    if (_scene.empty()) return;
    if (_job) _job->CompletedScene(engine::SceneManager::NameFromPath(_scene));
    _scene.clear();
}

// A chunk is opened in AfterStep, so the step that brought it about is not timed; timing starts
// with the next one.
void PlayThrough::BeforeStep() {
    _gameplayAtStep = !_chunk.empty() && Gameplay();
    // Measured until the job has what it needs; the timers themselves only record between a chunk's
    // begin and its end.
    _timing = _gameplayAtStep && _job && !_job->JobFinished();
    if (_timing) ScriptTimer::StartTimer(_chunk);
}

void PlayThrough::AfterStep() {
    if (_failed || _complete) return;
    // This has to come before the chunk can change further down, so that the timer ends under the
    // name it was started with.
    if (_timing) ScriptTimer::EndTimer(_chunk);
    if (_timing) _job->UpdateInGameplay();
    _timing = false;
    ProgressThroughGameIntegrationTest* test = _test.Get();
    if (test == nullptr || !_job) {
        Fail("the test's object was destroyed");
        return;
    }

    const bool gameplay = Gameplay();
    const std::string active = ActiveScenePath();
    // Moving straight from one gameplay scene to another closes the old one here and opens the new
    // one below, in the same call. The chunk closes with its scene, so it is begun again in the
    // new scene even if the checkpoint has not changed.
    if (!_scene.empty() && (!gameplay || active != _scene)) CloseScene();
    // Leaving the scene state or moving to another index ends the level. The scene is closed
    // first, so the job hears of chunk, scene and level in that order. The count kept here is the
    // number of uploads to wait for later.
    if (_listOpen && (test->currentLevelListIndex() != _listIndex || test->state() != State::InScene)) {
        CloseScene();
        _job->CompletedLevelList(_list.Get());
        _listOpen = false;
        _listsCompleted += 1;
        _list = nullptr;
    }
    // When the index goes from 0 to 1 with the state unchanged, level 0 is closed above and level
    // 1 is opened here in one call.
    if (!_listOpen && test->state() == State::InScene) {
        _listIndex = test->currentLevelListIndex();
        _list = _map->sceneLists[static_cast<std::size_t>(_listIndex)];
        _listOpen = true;
        _job->StartingLevelList();
    }
    if (gameplay) {
        if (_scene.empty()) _scene = active;
        // A committed checkpoint moves the player's count on, and with it the chunk.
        const std::string chunk = ChunkName();
        if (!_chunk.empty() && chunk != _chunk) CloseChunk();
        if (_chunk.empty()) {
            _chunk = chunk;
            _job->BeganCheckpoint(_chunk);
        }
    }

    // The flag makes this happen once, so the suite is completed a single time and the upload
    // deadline counts from the first frame that saw the pass.
    if (!_passed && IntegrationTestResults::PassCount(kTestObject) > 0) {
        _passed = true;
        _passedAt =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        _job->CompletedTestSuite();
        _sink("play-through: the test reported passed at frame " +
              std::to_string(engine::Time::frameCount()));
    }
    if (_passed) {
        // Each level's upload is in flight on the job's routines, polled every frame.
        if (_server->Requests().size() >= static_cast<std::size_t>(_listsCompleted)) {
            _complete = true;
            return;
        }
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        // The deadline uses real time because the uploads travel over a real socket, while game
        // time is simulated.
        if (now - _passedAt > _settings.uploadSeconds) {
            Fail(std::to_string(_server->Requests().size()) + " of " + std::to_string(_listsCompleted) +
                 " uploads arrived");
            return;
        }
        // A short pause keeps the loop from spinning at full speed while the uploads arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }

    const std::string road = std::to_string(static_cast<int>(test->state())) + "/" +
                             std::to_string(test->currentLevelListIndex()) + "/" +
                             std::to_string(test->currentSceneIndex()) + "/" + active;
    // The position is compared as one string, so a change in any of its four parts restarts the
    // count. With the default settings the bound is 30 + 4 = 34 seconds of game time at one
    // position.
    if (road != _road) {
        _road = road;
        _stillFor = 0.0f;
    } else {
        // A scene's warm-up is the test waiting on purpose, not a stall.
        const float bound = _settings.stallSeconds + _settings.sceneWarming;
        _stillFor += engine::Time::deltaTime();
        if (_stillFor >= bound)
            Fail("no progress for " + std::to_string(static_cast<int>(bound)) + " s of game time in " +
                 (active.empty() ? std::string("no scene") : active));
    }
}

// Only records the reason; Finish prints it. AfterStep returns at once after a failure, so the
// first reason is kept.
void PlayThrough::Fail(const std::string& why) {
    _failed = true;
    _failure = why;
}

std::vector<std::pair<std::string, std::string>> PlayThrough::Uploads() const {
    std::vector<std::pair<std::string, std::string>> uploads;
    // There is no server if Begin stopped early or was not called.
    if (!_server) return uploads;
    for (const testkit::ReceivedRequest& request : _server->Requests())
        for (const testkit::ReceivedPart& part : request.parts)
            if (part.hasFileName) uploads.emplace_back(part.fileName, part.data);
    return uploads;
}

int PlayThrough::Finish(int framesRun) {
    for (const auto& [name, data] : Uploads()) {
        _sink("upload " + name + ":");
        std::size_t start = 0;
        while (start < data.size()) {
            std::size_t end = data.find('\n', start);
            // The text "a\nb\n" prints as two lines, without an empty third one, and a last line
            // with no line break is still printed.
            if (end == std::string::npos) end = data.size();
            _sink("  " + data.substr(start, end - start));
            start = end + 1;
        }
    }
    if (Passed()) {
        _sink("play-through: passed, " + std::to_string(_listsCompleted) + " levels played and uploaded");
        return 0;
    }
    // A reason recorded earlier says more than the frame count, so it is not replaced.
    if (!_failed) Fail("not passed after " + std::to_string(framesRun) + " frames");
    _sink("play-through: FAILED: " + _failure);
    return 1;
}

}  // namespace app

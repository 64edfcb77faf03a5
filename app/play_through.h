#pragma once
// PlayThrough: the host as the integration-test runner (--play-through). It places the progress test
// and a performance job on one persistent object; the test starts the game from its core scene, resets
// progress and opens every main level in turn through the sample's stand-in front end, which has no
// level buttons: the runner opens each level as that front end's own pick does (start, or resume where
// progress stands). The runner calls the job's hooks at the moments the test's road reaches (set-up,
// each level's start, each chunk's begin and end, every gameplay frame until the job has measured
// enough, each scene's and level's end, the end of the suite) and times every gameplay frame, on the
// wall clock, under the chunk's name: the level, "_Chunk" and the player's checkpoint, as the game's
// own level events name it. The job's uploads go to a loopback server of the runner's own, which the
// "JenkinsServer" text points at; each CSV received is printed.
//
// A test never fails itself, so the runner does: the run fails when the road has not moved (state,
// level, scene or active scene) for `stallSeconds` of game time beyond a scene's warm-up, or when the
// host's frames run out.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class LevelMap;
class PerformanceTestJob;
class ProgressThroughGameIntegrationTest;
class SceneList;

namespace engine {
class TextAsset;
}

namespace testkit {
class LoopbackHttpServer;
}

namespace app {

class PlayThrough {
  public:
    /// The sample game's level map, whose main levels the run plays.
    static constexpr const char* kLevelMap = "Levels/SampleLevelMap";
    /// The scene the host stands on before the test loads the core scene: nothing boots there.
    static constexpr const char* kStageScene = "Assets/Scenes/IntegrationTests/EmptyScene.json";
    /// The runner's object, named in the test's reports.
    static constexpr const char* kTestObject = "ProgressThroughGameIntegrationTest";

    struct Settings {
        /// The main levels to play, by name, in the level map's order; empty plays every main level.
        std::vector<std::string> levels;
        float sceneWarming = 4.0f;
        float perfTimer = 4.0f;
        float stallSeconds = 30.0f;
        /// Real seconds the uploads have to arrive once the test has passed.
        float uploadSeconds = 10.0f;
    };
    using Sink = std::function<void(const std::string& line)>;

    PlayThrough(Settings settings, Sink sink);
    ~PlayThrough();
    PlayThrough(const PlayThrough&) = delete;
    PlayThrough& operator=(const PlayThrough&) = delete;

    /// Places the test and the job; false after a line when the level map or a named level is missing.
    /// Call once the host's first scene is loaded.
    bool Begin();
    /// Around every engine step.
    void BeforeStep();
    void AfterStep();
    /// Passed with every upload in, or failed: the host stops stepping.
    bool Done() const { return _failed || _complete; }
    bool Passed() const { return _complete && !_failed; }
    /// Prints the CSVs received and the outcome; the host's exit code (0 when passed).
    int Finish(int framesRun);

    /// The CSV bodies received, by file name, in arrival order (tests).
    std::vector<std::pair<std::string, std::string>> Uploads() const;

  private:
    bool Gameplay() const;
    std::string ChunkName() const;
    void CloseChunk();
    void CloseScene();
    void Fail(const std::string& why);

    Settings _settings;
    Sink _sink;
    std::unique_ptr<testkit::LoopbackHttpServer> _server;
    engine::Ref<engine::TextAsset> _serverText;
    engine::Ref<LevelMap> _map;
    engine::Ref<ProgressThroughGameIntegrationTest> _test;
    engine::Ref<PerformanceTestJob> _job;

    bool _timing = false;
    bool _gameplayAtStep = false;
    bool _listOpen = false;
    int _listIndex = -1;
    engine::Ref<SceneList> _list;
    int _listsCompleted = 0;
    std::string _scene;  ///< the gameplay scene open, empty between scenes
    std::string _chunk;  ///< the chunk open, empty between chunks

    std::string _road;  ///< the last road position seen, to tell a stall
    float _stillFor = 0.0f;
    bool _passed = false;
    double _passedAt = 0.0;
    bool _complete = false;
    bool _failed = false;
    std::string _failure;
};

}  // namespace app

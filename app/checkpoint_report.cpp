/*
 * Follows the save service by polling its recorder after each frame and printing what differs from
 * the sizes and checkpoint name remembered last time. Errors take another path: the constructor
 * puts a sink into the engine's log, which collects the matching lines under a lock until
 * AfterFrame or AfterQuit drains them. The calls must come in the order AfterFrame, BeforeQuit,
 * AfterQuit, because BeforeQuit stores the resume file's path that AfterQuit reads. The state line
 * is rebuilt from the scene's objects each time it is wanted.
 */
#include "app/checkpoint_report.h"

#include <cstdio>

#include "app/nav_report.h"
#include "app/sample/sample_switch.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/resume_file.h"
#include "game/logic/save_service.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/objects/door.h"

namespace app {
namespace {

// ErrorSink keeps only errors whose text holds this word, at the start or after a space.
constexpr const char* kCategory = "SaveResume";

GameLogic::SaveService* LiveSaveService() {
    return GameLogic::SaveService::IsValid() ? GameLogic::SaveService::Instance().Get() : nullptr;
}

// The persistent data folder differs from run to run: lines name files inside it by their own names.
std::string WithoutDataFolder(std::string text) {
    // With an empty data path this is just "/", and the size check below then skips the loop,
    // which would otherwise strip every slash from the text. The search resumes at the same
    // position after an erase because the rest of the text has moved down to it. With the folder
    // "/data/", "open /data/a.txt" becomes "open a.txt".
    const std::string folder = engine::Application::GetPersistentDataPath() + "/";
    if (folder.size() > 1)
        for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
            text.erase(at, folder.size());
    return text;
}

// Empty without an active scene, which AfterQuit reports as no resume file.
std::string ActiveResumeFile() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return {};
    return GameLogic::SaveService::GetSaveLocationForScene(scene->path, GameLogic::ResumeFile::kPrefix);
}

}  // namespace

void CheckpointReport::ErrorSink::Write(const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error) {
        // D's lines start with the frame number, then the category.
        const std::size_t at = line.message.find(kCategory);
        // The match must begin a word. In "12 SaveResume: x" it is found at 3 with a space before
        // it, so "SaveResume: x" is kept and the frame number dropped; Emit puts its own frame
        // number in front.
        if (at != std::string::npos && (at == 0 || line.message[at - 1] == ' ')) {
            const std::lock_guard lock(_mutex);
            _lines.push_back(line.message.substr(at));
        }
    }
    // Lines of every level go on from here, outside the lock, to the earlier sink or to stderr
    // when there was none. Without this step, installing the report would silence the rest of the
    // log.
    if (previous != nullptr) {
        previous->Write(line);
    } else if (line.contextId != 0) {
        std::fprintf(stderr, "[%s] %s (context: %s)\n", engine::ToString(line.level), line.message.c_str(),
                     line.contextName.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s\n", engine::ToString(line.level), line.message.c_str());
    }
}

// Swapping with an empty vector hands each line out once and holds the lock only briefly, so
// threads that are logging hardly wait.
std::vector<std::string> CheckpointReport::ErrorSink::Take() {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> taken;
    taken.swap(_lines);
    return taken;
}

CheckpointReport::CheckpointReport(Sink sink) : _sink(std::move(sink)) {
    // SetSink returns the sink it replaces; Write forwards to that one and the destructor puts it
    // back.
    _errors.previous = engine::Log::SetSink(&_errors);
}

CheckpointReport::~CheckpointReport() {
    // The log must stop pointing at _errors before that member is destroyed, which happens right
    // after this body. A sink installed later has to be removed first, since this call replaces
    // whatever is current.
    engine::Log::SetSink(_errors.previous);
}

void CheckpointReport::Emit(int frame, const std::string& text) {
    char prefix[24];
    // The number is padded to four places so the texts line up. The longest 32-bit int takes 11
    // characters, which makes 6 + 11 + 2 plus the terminator, 20 of the 24 bytes.
    std::snprintf(prefix, sizeof prefix, "frame %4d  ", frame);
    _sink(prefix + text);
}

// Finds the objects by name on each call, so no pointer is held across a scene change. The walker
// also needs its locomotion, as the face is read from there.
std::string CheckpointReport::StateLine() {
    engine::GameObject* doorObject = engine::GameObject::Find("Doorstep");
    engine::GameObject* switchObject = engine::GameObject::Find("Switch");
    engine::GameObject* walkerObject = engine::GameObject::Find("Walker");
    engine::GameObject* liftObject = engine::GameObject::Find("Lift Slide");
    const Door* door = doorObject != nullptr ? doorObject->GetComponent<Door>() : nullptr;
    const SampleSwitch* sampleSwitch =
        switchObject != nullptr ? switchObject->GetComponent<SampleSwitch>() : nullptr;
    const AIWalkerCharacter* walker =
        walkerObject != nullptr ? walkerObject->GetComponent<AIWalkerCharacter>() : nullptr;
    const Mover* lift = liftObject != nullptr ? liftObject->GetComponent<Mover>() : nullptr;
    if (door == nullptr || sampleSwitch == nullptr || walker == nullptr || !walker->baseCharLocomotion ||
        lift == nullptr)
        return {};
    // Made only for its FaceName, so its sink discards what it is given.
    NavReport names{[](const std::string&) {}};
    const NavFace* face = walker->baseCharLocomotion->currentFace();
    char displacement[32];
    std::snprintf(displacement, sizeof displacement, "%.2f", lift->motionInfo.CurrentDisplacement);
    return std::string(door->isClosed ? "door closed" : "door open") + ", " +
           (sampleSwitch->triggered ? "switch used" : "switch unused") + ", " + walkerObject->name + " on " +
           (face != nullptr ? names.FaceName(face) : std::string("no face")) + ", lift at " + displacement;
}

void CheckpointReport::AfterFrame() {
    // The frame just run; the count has moved on past it.
    const int frame = engine::Time::frameCount() - 1;
    // Drained before the checks below, so errors are printed even when there is no save service or
    // its recorder is off.
    for (const std::string& error : _errors.Take()) Emit(frame, "error: " + WithoutDataFolder(error));

    GameLogic::SaveService* save = LiveSaveService();
    // Leaving here keeps _firstFrameSeen false, so the opening lines wait for the first frame that
    // has an enabled recorder.
    if (save == nullptr || !save->logicRecorder || !save->logicRecorder->isEnabled()) return;
    const GameLogic::LogicRecorder& recorder = *save->logicRecorder;
    if (!_firstFrameSeen) {
        _firstFrameSeen = true;
        // The scene start's load runs in the first frame: a checkpoint saved before it means a replay.
        std::string resumedAt;
        // The loop does not stop at a match, so the last saved checkpoint in the recorder's order
        // wins: with the first two of three saved, the second is named.
        for (const GameLogic::Checkpoint& checkpoint : recorder.checkpoints())
            if (checkpoint.hasBeenSaved && checkpoint.checkpointNode)
                resumedAt = checkpoint.checkpointNode->Id();
        if (!resumedAt.empty()) {
            std::string triggers;
            std::string nodes;
            // A publication with a node is listed by its id among the nodes; the others are
            // triggers and also show whether they were switched On or Off.
            for (const GameLogic::SaveService::Publication& publication : save->publications()) {
                if (publication.node) {
                    nodes += (nodes.empty() ? "" : ", ") + publication.id;
                } else {
                    triggers +=
                        (triggers.empty() ? "" : ", ") + publication.id +
                        (publication.action == GameLogic::BaseTrigger::TriggerAction::On ? " On" : " Off");
                }
            }
            Emit(frame, "resumed at " + resumedAt + ": triggers " + (triggers.empty() ? "none" : triggers) +
                            "; nodes " + (nodes.empty() ? "none" : nodes));
        } else {
            Emit(frame, "started from the beginning");
        }
        if (const std::string state = StateLine(); !state.empty()) Emit(frame, "state: " + state);
    }
    // A commit appends the scratch histories to the safe ones and names its checkpoint.
    const bool committed = recorder.safeTriggerHistory().size() != _safeTriggersSeen ||
                           recorder.safeNodeHistory().size() != _safeNodesSeen ||
                           recorder.safeLastCheckpoint() != _lastCommitted;
    // Remembered whether or not a line follows, so one commit is reported once. The members start
    // at zero and empty, so histories already filled at the first look count as a change.
    _safeTriggersSeen = recorder.safeTriggerHistory().size();
    _safeNodesSeen = recorder.safeNodeHistory().size();
    _lastCommitted = recorder.safeLastCheckpoint();
    // A change that leaves no checkpoint name, such as histories becoming empty, is remembered but
    // prints nothing.
    if (committed && !_lastCommitted.empty()) {
        const int count =
            PlayerProgressService::IsValid() ? PlayerProgressService::Instance()->currentCheckpoint : 0;
        Emit(frame,
             "checkpoint " + _lastCommitted + " committed: player checkpoint " + std::to_string(count));
        if (const std::string state = StateLine(); !state.empty()) Emit(frame, "state: " + state);
    }
}

void CheckpointReport::BeforeQuit() {
    // Resolved now and kept, because the path depends on which scene is active.
    _resumeFile = ActiveResumeFile();
    // What the player leaves: a later start restores the last commit's state, not this one.
    if (const std::string state = StateLine(); !state.empty())
        Emit(engine::Time::frameCount(), "state at quit: " + state);
}

void CheckpointReport::AfterQuit() {
    const int frame = engine::Time::frameCount();
    // Picks up errors logged since the last AfterFrame, among them any from the quit itself.
    for (const std::string& error : _errors.Take()) Emit(frame, "error: " + WithoutDataFolder(error));
    const std::string& path = _resumeFile;
    if (path.empty() || !engine::File::FileExists(path)) {
        Emit(frame, "resume file: none");
        return;
    }
    // A file that exists but cannot be read counts as empty: its heading is printed with no lines
    // below it.
    const std::string text = engine::File::ReadAllText(path).value_or(std::string());
    Emit(frame, "resume file " + WithoutDataFolder(path) + ":");
    std::size_t start = 0;
    // Copies the file line by line without the frame prefix. A final newline adds no blank line:
    // for "a\nb\n" start goes 0, 2, 4 and the loop ends at the size, 4. Blank lines in the middle
    // are kept.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        _sink("  " + text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace app

#pragma once
// A level scene with a checkpoint graph for the resume tests and benchmarks: triggers that play a bookmark
// of the main graph, the checkpoint graph's trigger and checkpoint nodes chained top down, the scene's
// path and name, and the app's version record.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "game/flow/register_flow_types.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/logic_recorder.h"
#include "game/logic/resume_file.h"
#include "game/logic/save_service.h"
#include "game/logic/trigger.h"
#include "game/logic/trigger_node.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "testkit/game/trigger_scene.h"
#include "testkit/resources_root.h"

namespace resumetest {

using Action = GameLogic::BaseTrigger::TriggerAction;

struct ResumeScene : triggertest::TriggerScene {
    static constexpr const char* kScenePath = "scenes/Level.json";

    /// The empty resources folder of a scene made without a version record, until the scene goes.
    std::optional<testkit::ScopedResourcesRoot> emptyResources;
    GameLogic::CheckpointSequencer* checkpoints = nullptr;
    /// The last node of the checkpoint chain, which the next one hangs below.
    GameLogic::Node* chainEnd = nullptr;

    explicit ResumeScene(const char* appVersion = "1.0.0") {
        TavikCommon::RegisterCoreTypes();
        RegisterFlowTypes();
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        scene->path = kScenePath;
        scene->name = "Level";
        if (appVersion != nullptr) {
            SetAppVersion(appVersion);
        } else {
            // No version record anywhere: an empty resources folder.
            const auto folder = world.dataFolder() / "resources";
            std::filesystem::create_directories(folder);
            emptyResources.emplace(folder);
        }
        checkpoints = world.Spawn<GameLogic::CheckpointSequencer>("Checkpoints");
        checkpoints->SetId("checkpoints");
        save->checkpointSequencer = checkpoints;
    }

    static void SetAppVersion(const char* version) {
        auto* record = engine::Object::Create<TavikCommon::VersionInfo>();
        record->version = version;
        engine::Resources::Add(TavikCommon::VersionInfo::VERSION_INFO_NAME, record);
    }

    /// A trigger "trg-<name>" whose on action plays a bookmark "<name>" of the main graph with one probe.
    GameLogic::Trigger* AddTrigger(const std::string& name, int finishAfterTicks = 0) {
        auto* trigger = world.Spawn<GameLogic::Trigger>(name);
        trigger->SetId("trg-" + name);
        trigger->OnAction = BookmarkWithProbe(name, finishAfterTicks);
        return trigger;
    }

    template <class T>
    T* AddToCheckpoints(const std::string& name) {
        T* node = world.Spawn<T>(name, checkpoints->gameObject());
        node->sequencer = checkpoints;
        node->SetId(name);
        checkpoints->nodes.emplace_back(node);
        if (chainEnd != nullptr) logictest::Connect(chainEnd, node);
        chainEnd = node;
        return node;
    }
    GameLogic::TriggerNode* AddTriggerNode(GameLogic::Trigger* trigger, Action action = Action::On) {
        auto* node = AddToCheckpoints<GameLogic::TriggerNode>("tn-" + (trigger ? trigger->Id() : "none"));
        node->trigger = trigger;
        node->triggerAction = action;
        return node;
    }
    GameLogic::CheckpointNode* AddCheckpoint(const std::string& id, bool useForSaveResume = true) {
        auto* node = AddToCheckpoints<GameLogic::CheckpointNode>(id);
        node->useForSaveResume = useForSaveResume;
        return node;
    }

    GameLogic::LogicRecorder& recorder() { return *save->logicRecorder; }
    /// Runs the start steps (sockets, graphs, then the save service's recorder).
    void Begin() { world.Step(); }
    /// A trigger's real firing, as its sensors would make it.
    static void Fire(GameLogic::Trigger* trigger, Action action = Action::On) {
        trigger->ForceTriggerWithAction(action);
    }

    static std::string ResumePath(const std::string& scene = kScenePath) {
        return GameLogic::SaveService::GetSaveLocationForScene(scene, "SaveResume");
    }
    static std::string ReadResume(const std::string& scene = kScenePath) {
        return engine::File::ReadAllText(ResumePath(scene)).value_or("<none>");
    }
    static void WriteResume(const std::string& text, const std::string& scene = kScenePath) {
        engine::File::CreateDirectory(engine::Application::GetPersistentDataPath());
        engine::File::WriteAllText(ResumePath(scene), text);
    }
};

}  // namespace resumetest

#pragma once
// The cloud-save adapters on the cloud library's simulated back end (nothing failing, no conflicts; its
// cloud copies are real files in the account folder), made in boot's order on "GlobalComponents": the
// callback hub, the gaming network (which attaches the cloud service), then the progress service with its
// cloud sync. Every hub report is written down as "<list> <name> <error>".

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/math/clock.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "game/flow/saves/cloud_storage_cloud_core.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/player_progress_cloud_sync.h"
#include "game/flow/saves/social_gaming_network.h"
#include "tavik-common/cloud-core/cloud_metadata.h"
#include "tavik-common/cloud-core/editor_base_cloud_system.h"
#include "tavik-common/cloud-core/editor_config.h"
#include "tavik-common/cloud-core/save_slots_system.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"

namespace saves {

using TavikCommon::Cloud::Core::CloudService;
using TavikCommon::Cloud::SaveSlots::ISaveSlot;
using TavikCommon::Cloud::SaveSlots::ISaveSlotSystem;
using Strings = std::vector<std::string>;

/// The simulated back end answers 0.1 to 0.2 s after a request: this many frames at 60 a second is after.
constexpr int kAnswerFrames = 15;
constexpr const char* kSlot0Id = "SaveSlot1_1";

inline void AddSimulatedConfig() {
    auto* config = engine::Object::Create<TavikCommon::Cloud::Core::CloudConfig>();
    config->platformConfig = engine::Object::Create<TavikCommon::Cloud::DummyEditor::EditorConfig>();
    engine::Resources::Add(TavikCommon::Cloud::Core::CloudConfig::kResourceName, config);
}

/// The payload of a save file; "<none>" without one, "<unreadable>" when it does not read.
inline std::string PayloadAt(const std::string& path) {
    if (!engine::File::FileExists(path)) return "<none>";
    std::shared_ptr<TavikCommon::Cloud::Sync::CloudMetadata> meta;
    std::vector<std::uint8_t> data;
    if (!TavikCommon::Cloud::Sync::SyncFileReader::ReadFile(path, meta, data)) return "<unreadable>";
    return std::string(data.begin(), data.end());
}

/// A slot store whose uploads and fetches wait for the test to answer them with any result.
struct AnsweringSlots : progress::MemorySlots {
    SyncResponse pendingSave;
    SyncResponse pendingFetch;
    bool Save(ISaveSlot* slot, std::span<const std::uint8_t> data, int index, SyncResponse callback,
              bool saveLocallyOnly) override {
        if (!saveLocallyOnly) pendingSave = callback;
        return MemorySlots::Save(slot, data, index, nullptr, saveLocallyOnly);
    }
    void FetchFromCloud(ISaveSlot*, int, SyncResponse callback) override { pendingFetch = callback; }
    static void Answer(SyncResponse& pending, TavikCommon::Cloud::Core::ResultCode result) {
        auto answer = std::exchange(pending, nullptr);
        if (answer) answer(result, {kSlot0Id});
    }
};

struct CloudSaves : progress::World {
    engine::GameObject* global = nullptr;
    CloudStoragePluginCallbacks* hub = nullptr;
    SocialGamingNetwork* network = nullptr;
    PlayerProgressService* progress = nullptr;
    Strings heard;

    explicit CloudSaves(bool withProgress = true) { Boot(withProgress); }

    /// What boot attaches, in its order.
    void Boot(bool withProgress = true) {
        AddSimulatedConfig();
        global = world.Create("GlobalComponents");
        hub = global->AddComponent<CloudStoragePluginCallbacks>();
        network = global->AddComponent<SocialGamingNetwork>();
        if (withProgress) progress = global->AddComponent<PlayerProgressService>();
        Listen();
    }

    void Listen() {
        const auto record = [this](const char* list) {
            return [this, list](const CloudSavedGame& g) {
                heard.push_back(std::string(list) + " " + g.name + " " + g.lastErrorMessage);
            };
        };
        const auto text = [this](const char* list) {
            return [this, list](const std::string& message) {
                heard.push_back(std::string(list) + " " + message);
            };
        };
        hub->onFetchSavedGamesSuccess.Add(text("fetched"));
        hub->onFetchSavedGamesFailed.Add(text("fetch-failed"));
        hub->onLoadSavedGamesSuccess.Add(record("loaded"));
        hub->onLoadSavedGamesFailed.Add(record("load-failed"));
        hub->onSavedGameSuccess.Add(record("saved"));
        hub->onSavedGameFailed.Add(record("save-failed"));
    }

    CloudService& cloud() const { return *CloudService::Instance().Get(); }
    ISaveSlotSystem& slots() const { return *cloud().GetSaveSlots(); }
    ISaveSlot* slot0() const { return slots().SaveSlots().front(); }
    TavikCommon::Cloud::DummyEditor::EditorBaseCloudSystem& backEnd() const {
        return *dynamic_cast<TavikCommon::Cloud::DummyEditor::EditorBaseCloudSystem*>(cloud().GetBaseCloud());
    }
    CloudStorage& storage() const { return *network->cloudStorage(); }
    PlayerProgressCloudSync& sync() const { return *progress->playerProgressCloudSync; }
    CloudSavedGame& record() const { return *sync().record(); }

    void Answer(int frames = kAnswerFrames) { world.Step(frames); }

    std::string CloudPath() const { return backEnd().CloudCopyPath(kSlot0Id); }
    std::string CloudCopy() const { return PayloadAt(CloudPath()); }
    std::string Slot0Text() const {
        const auto data = slots().GetData(slot0(), 0);
        return data ? std::string(data->begin(), data->end()) : "<none>";
    }

    /// The cloud's copy as another device uploaded it.
    void SetCloudCopy(const std::string& payload) const {
        engine::Clock::AdvanceSimulated(engine::Clock::kTicksPerSecond);
        const std::string own = engine::Application::GetDeviceUniqueIdentifier();
        engine::Application::SetDeviceUniqueIdentifier("other-device");
        auto meta = TavikCommon::Cloud::Sync::CloudMetadata::Create("");
        TavikCommon::Cloud::Sync::SyncFileWriter::WriteFile(
            CloudPath(), *meta, std::vector<std::uint8_t>(payload.begin(), payload.end()));
        engine::Application::SetDeviceUniqueIdentifier(own);
    }
    /// Slot 0 written on the device only.
    void SaveSlot0Locally(const std::string& payload) const {
        engine::Clock::AdvanceSimulated(engine::Clock::kTicksPerSecond);
        slots().Save(slot0(), std::vector<std::uint8_t>(payload.begin(), payload.end()), 0, nullptr, true);
    }
    /// Slot 0 becomes a store the test answers; the library stays.
    std::shared_ptr<AnsweringSlots> AnswerByHand() const {
        auto own = std::make_shared<AnsweringSlots>();
        own->SetSlot0Text("{}");
        cloud().SetSaveSlots(own);
        return own;
    }
    /// The cloud copy fetched into the cache, as the loading scene's fetch does.
    void Fetch() {
        network->FetchSavedGame();
        Answer();
    }
};

}  // namespace saves

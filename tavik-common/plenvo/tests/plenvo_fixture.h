#pragma once
// The cloud-save library over the subscription back end, with the SDK layer on Android talking to the
// simulated service: its answers come from the service's threads at frame starts, the back end's
// continuations run on the shared worker pool, and the library's step dispatches their events.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/startup_hooks.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "platform/plenvo/simulated_service.h"
#include "plenvo-sdk/android/initialization.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_file_system.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/plenvo/plenvo_account_system.h"
#include "tavik-common/plenvo/plenvo_config.h"
#include "tavik-common/plenvo/plenvo_system.h"
#include "tavik-common/plenvo/register_plenvo_types.h"
#include "testkit/kill_test.h"
#include "testkit/startup.h"
#include "testkit/test_world.h"

namespace plenvotest {

using namespace TavikCommon::Cloud::Core;
using platform::plenvo::Plan;
using platform::plenvo::ScriptedPlayer;
using platform::plenvo::SimulatedService;
using platform::plenvo::StoredBlob;
using TavikCommon::Cloud::PlenvoGames::PlenvoAccountSystem;
using TavikCommon::Cloud::PlenvoGames::PlenvoConfig;
using TavikCommon::Cloud::PlenvoGames::PlenvoSystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline const ScriptedPlayer kAda{"p1", "Ada", "en-US", "legacy-7", "token-1"};
inline const ScriptedPlayer kBo{"p2", "Bo", "fr", "", "token-2"};

/// One answer of the back end as its callback heard it.
struct Heard {
    ResultCode code = ResultCode::Failure;
    CloudResponseData data;
    std::thread::id thread;
};

class PlenvoWorld : public ::testing::Test {
  protected:
    explicit PlenvoWorld(bool android = true) : _android(android) {
        TavikCommon::Cloud::PlenvoGames::RegisterPlenvoTypes();
        Boot((world.dataFolder() / "persistent").string());
    }

    /// A process start of a device whose data folder is `persistent`; the service folder stays.
    void Boot(const std::string& persistent) {
        engine::Resources::SetRoot((world.dataFolder() / "resources").string());
        engine::Application::SetDeviceUniqueIdentifier("dev");
        engine::Application::SetPersistentDataPath(persistent);
        if (_android) {
            engine::Application::SetPlatform(engine::RuntimePlatform::Android);
            service = std::make_unique<SimulatedService>(
                SimulatedService::Options{(world.dataFolder() / "service").string(), 2});
            service->InstallFrameHook();
            service->SetPlayer(kAda);
        }
        Plenvo::Games::Initialization::RegisterStartupHooks();
        testkit::RunStartupHooks();
        platformConfig = engine::Object::Create<PlenvoConfig>();
        auto* config = engine::Object::Create<CloudConfig>();
        config->platformConfig = platformConfig;
        engine::Resources::Add(CloudConfig::kResourceName, config);
    }

    /// The process ends; another device starts on its own data folder, against the same service.
    void StartOtherDevice(const std::string& name) {
        cloud = nullptr;
        service.reset();
        const std::filesystem::path folder = world.dataFolder() / name;
        testkit::RestartEngine(folder);
        Boot((folder / "persistent").string());
    }

    void SpawnLibrary() { cloud = world.Spawn<CloudService>("GlobalComponents"); }

    PlenvoSystem& BackEnd() { return *dynamic_cast<PlenvoSystem*>(cloud->GetSystem<BaseCloudSystem>()); }
    PlenvoAccountSystem& Account() {
        return *dynamic_cast<PlenvoAccountSystem*>(
            cloud->GetSystem<TavikCommon::Cloud::Account::AccountSystem>());
    }
    CloudFileSystem& Files() { return *cloud->GetSystem<CloudFileSystem>(); }

    /// A callback that records into the list.
    static ResponseDelegate Into(std::vector<Heard>& heard) {
        return [&heard](ResultCode code, const CloudResponseData& data) {
            heard.push_back({code, data, std::this_thread::get_id()});
        };
    }

    /// A blob in the store for the player with access, through the store itself.
    void PutBlob(const std::string& name, const std::string& text) {
        auto task = Plenvo::Games::PlenvoGamesSdk::Instance()->BlobStoreApi()->WritePlayerBlob(
            name, Plenvo::Games::Storage::Blobs::BlobContainer(BytesOf(text)));
        engine::Engine::RunUntil([&] { return task.IsCompleted(); }, 4);
        const auto result = task.TryGetResult();
        ASSERT_TRUE(result.has_value());
        ASSERT_FALSE(result->Error());
    }

    /// A local file to commit.
    std::string LocalFile(const std::string& name, const std::string& text) {
        const std::string path = (world.dataFolder() / "local" / name).string();
        engine::File::CreateDirectory(engine::Path::GetDirectoryName(path));
        engine::File::WriteAllBytes(path, BytesOf(text));
        return path;
    }

    static std::string TextAt(const std::string& path) {
        const auto bytes = engine::File::ReadAllBytes(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    testkit::TestWorld world;
    std::unique_ptr<SimulatedService> service;
    PlenvoConfig* platformConfig = nullptr;
    CloudService* cloud = nullptr;

  private:
    bool _android;
};

}  // namespace plenvotest

#pragma once
// A scripted back end for the library's tests: its cloud is a folder of real files, and each request waits
// until the test completes it (with any code, in any order, twice, or never). Its account system answers as
// told. Everything else the tests drive is the library's own code.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "tavik-common/cloud-core/account_system.h"
#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_file_system.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/offline_account_system.h"
#include "tavik-common/cloud-core/register_cloud_core_types.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "testkit/test_world.h"

namespace cloudtest {

using namespace TavikCommon::Cloud::Core;
using TavikCommon::Cloud::Account::AccountSystem;

/// What happened, in order, across the scripted systems of one test.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class ScriptedBackEnd : public BaseCloudSystem, public IInitialiseSystem, public IExecuteSystem {
  public:
    struct Request {
        std::string operation;
        CloudFileData data;
        ResponseDelegate callback;
    };

    explicit ScriptedBackEnd(CloudService& service) : BaseCloudSystem(service) {}

    std::string Name() const override { return "ScriptedBackEnd"; }
    void Initialise() override { Journal().push_back("backend.Initialise"); }
    void Execute() override { ++executed; }
    void Reset() override { Journal().push_back("backend.Reset"); }

    /// The cloud's copy of an id.
    std::string CloudPath(const std::string& id) const {
        return engine::Path::Combine(engine::Application::GetTemporaryCachePath(), "cloud", id);
    }

    /// Answers request i (it stays listed, so a test can answer it twice). A successful commit or resolve
    /// copies the local file to the cloud; a successful fetch hands back a readable copy of the cloud's file.
    void Complete(std::size_t i, ResultCode code) {
        const Request request = requests.at(i);
        const std::string& id = request.data.Id;
        CloudResponseData data(id);
        if (request.operation == "Commit" || request.operation == "Resolve") {
            if (ResultCodeUtils::IsSuccess(code)) {
                engine::File::CreateDirectory(engine::Path::GetDirectoryName(CloudPath(id)));
                engine::File::Copy(request.data.Filepath, CloudPath(id), true);
                cloudTags[id] = "tag" + std::to_string(++_tags);
                data.Filedata().front().ChangeTag = cloudTags[id];
            }
            if (request.operation == "Commit")
                OnInternalCommited(code, data, request.callback);
            else
                OnInternalResolved(code, data, request.callback);
        } else if (request.operation == "Fetch") {
            if (code == ResultCode::Success) {
                if (engine::File::FileExists(CloudPath(id))) {
                    std::string path;
                    const auto bytes = engine::File::ReadAllBytes(CloudPath(id));
                    _cloudService->GetSystem<CloudFileSystem>()->WriteDataToTempCachePath(id, *bytes, path);
                    data.Filedata().front().Filepath = path;
                    if (const auto tag = cloudTags.find(id); tag != cloudTags.end())
                        data.Filedata().front().ChangeTag = tag->second;
                } else {
                    code = ResultCode::FailureItemNotInCloud;
                }
            }
            OnInternalFetched(code, data, request.callback);
        } else if (request.operation == "Delete") {
            if (code == ResultCode::Success) engine::File::Delete(CloudPath(id));
            OnInternalDeleted(code, data, request.callback);
        } else {
            CloudResponseData all;
            const std::string folder = engine::Path::GetDirectoryName(CloudPath("x"));
            std::vector<std::string> ids;
            if (listing)
                ids = *listing;
            else if (engine::File::DirectoryExists(folder))
                for (const std::string& file : engine::File::ListFiles(folder))
                    ids.push_back(engine::Path::GetFileName(file));
            if (!listing) std::sort(ids.begin(), ids.end());
            for (const std::string& listed : ids) all.AddFileMetaData(CloudFileData(listed));
            OnInternalFetchedAllIds(code, all, request.callback);
        }
    }

    /// Answers request i with the given data instead of the cloud's (a back end that names another id,
    /// leaves out the file, or sends its own tag).
    void CompleteWith(std::size_t i, ResultCode code, const CloudResponseData& data) {
        const Request request = requests.at(i);
        if (request.operation == "Commit") OnInternalCommited(code, data, request.callback);
        if (request.operation == "Resolve") OnInternalResolved(code, data, request.callback);
        if (request.operation == "Fetch") OnInternalFetched(code, data, request.callback);
        if (request.operation == "Delete") OnInternalDeleted(code, data, request.callback);
        if (request.operation == "FetchAllIds") OnInternalFetchedAllIds(code, data, request.callback);
    }

    /// The cloud reports a conflict of id with the given code, with a readable copy of its file (when it
    /// has one) and its tag.
    void Conflict(const std::string& id, ResultCode code) {
        CloudResponseData data(id);
        if (engine::File::FileExists(CloudPath(id))) {
            std::string path;
            const auto bytes = engine::File::ReadAllBytes(CloudPath(id));
            _cloudService->GetSystem<CloudFileSystem>()->WriteDataToTempCachePath(id, *bytes, path);
            data.Filedata().front().Filepath = path;
            if (const auto tag = cloudTags.find(id); tag != cloudTags.end())
                data.Filedata().front().ChangeTag = tag->second;
        }
        OnInternalConflicted(code, data);
    }

    /// "<operation> <id>" of every request so far.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const Request& request : requests) sent.push_back(request.operation + " " + request.data.Id);
        return sent;
    }

    std::vector<Request> requests;
    int executed = 0;
    /// The cloud's change tag of each id: set by a successful commit or resolve, or by the test.
    std::map<std::string, std::string> cloudTags;
    /// The ids the listing answers, in this order; the cloud folder's files, sorted, when unset.
    std::optional<std::vector<std::string>> listing;
    /// When set, every request is answered with this code as soon as it is made.
    std::optional<ResultCode> answerAtOnce;

  protected:
    void PerformFetch(const CloudFileData& data, ResponseDelegate callback) override {
        requests.push_back({"Fetch", data, std::move(callback)});
        if (answerAtOnce) Complete(requests.size() - 1, *answerAtOnce);
    }
    void PerformCommit(const CloudFileData& data, ResponseDelegate callback) override {
        requests.push_back({"Commit", data, std::move(callback)});
        if (answerAtOnce) Complete(requests.size() - 1, *answerAtOnce);
    }
    void PerformDelete(const CloudFileData& data, ResponseDelegate callback) override {
        requests.push_back({"Delete", data, std::move(callback)});
        if (answerAtOnce) Complete(requests.size() - 1, *answerAtOnce);
    }
    void PerformResolve(const CloudFileData& data, ResponseDelegate callback) override {
        requests.push_back({"Resolve", data, std::move(callback)});
        if (answerAtOnce) Complete(requests.size() - 1, *answerAtOnce);
    }
    void PerformFetchAllIds(const CloudFileData& data, ResponseDelegate callback) override {
        requests.push_back({"FetchAllIds", data, std::move(callback)});
        if (answerAtOnce) Complete(requests.size() - 1, *answerAtOnce);
    }

  private:
    int _tags = 0;
};

/// Signs in as told: `answer` and `accountId` decide the next sign-in's outcome.
class ScriptedAccount : public AccountSystem, public IInitialiseSystem {
  public:
    using AccountSystem::AccountSystem;
    bool IsAuthenticated() const override { return signedIn; }
    void Initialise() override { Journal().push_back("account.Initialise"); }
    void Authenticate(AuthenticationResponseDelegate callback) override {
        ++authenticateCalls;
        if (!answerLater)
            InternalAuthenticateFinished(std::move(callback), answer, AuthenticationResponseData(accountId));
    }
    void RecheckAccountId() override {
        ++rechecks;
        AccountSystem::RecheckAccountId();
    }

    /// The platform reports a new player by itself: the sign-in ends without a caller.
    void ReportPlayer(const std::string& id) {
        InternalAuthenticateFinished(nullptr, ResultCode::Success, AuthenticationResponseData(id));
    }

    ResultCode answer = ResultCode::Success;
    bool answerLater = false;
    std::string accountId = "Player";
    bool signedIn = false;
    int authenticateCalls = 0;
    int rechecks = 0;
};

class ScriptedConfig : public BaseCloudConfig {
  public:
    std::shared_ptr<BaseCloudSystem> CreateCloudServiceProvider(CloudService& service) override {
        return std::make_shared<ScriptedBackEnd>(service);
    }
    std::shared_ptr<AccountSystem> CreateAccountSystem(CloudService& service) override {
        if (offline) return std::make_shared<TavikCommon::Cloud::Account::OfflineAccountSystem>(service);
        return std::make_shared<ScriptedAccount>(service);
    }
    bool offline = false;
};

/// A configuration asset "Cloud Core Config" over the scripted back end, as the resources would give it.
inline CloudConfig* AddConfigResource(bool offline = false) {
    auto* platform = engine::Object::Create<ScriptedConfig>();
    platform->offline = offline;
    auto* config = engine::Object::Create<CloudConfig>();
    config->platformConfig = platform;
    engine::Resources::Add(CloudConfig::kResourceName, config);
    return config;
}

/// A fresh engine with the library's types, the device "dev", and optionally the configuration resource.
struct CloudWorld {
    testkit::TestWorld world;

    explicit CloudWorld(bool withConfig = true) {
        RegisterCloudCoreTypes();
        // Never the shipped content (a run from the repository's root would find its "Cloud Core Config").
        engine::Resources::SetRoot((world.dataFolder() / "resources").string());
        Journal().clear();
        engine::Application::SetDeviceUniqueIdentifier("dev");
        if (withConfig) AddConfigResource();
    }

    CloudService* Spawn(const char* name = "GlobalComponents") { return world.Spawn<CloudService>(name); }

    static ScriptedBackEnd& BackEnd(CloudService& service) {
        return *dynamic_cast<ScriptedBackEnd*>(service.GetSystem<BaseCloudSystem>());
    }
    static ScriptedAccount& Account(CloudService& service) {
        return *dynamic_cast<ScriptedAccount*>(service.GetSystem<AccountSystem>());
    }
    static std::string Root() {
        return engine::Path::Combine(engine::Application::GetPersistentDataPath(), "CloudSave");
    }
};

}  // namespace cloudtest

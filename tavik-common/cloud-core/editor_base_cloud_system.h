#pragma once
// EditorBaseCloudSystem: the simulated cloud. The cloud's file of id X is "X_cloudCopy" in the current
// account folder (outside the save-file lists, since it lacks the extension); each request waits 0.1 to
// 0.2 s of game time, then fails, conflicts or succeeds by the configuration's probabilities.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_file_data.h"

namespace TavikCommon::Cloud::DummyEditor {

class EditorConfig;

class EditorBaseCloudSystem : public Core::BaseCloudSystem,
                              public Core::IInitialiseSystem,
                              public Core::IExecuteSystem {
  public:
    enum class CloudOperationType { Commit = 0, Fetch = 1, Delete = 2, Resolve = 3, FetchAll = 4 };

    struct CloudOperation {
        float currentTime = 0.0f;
        float targetTime = 0.0f;
        Core::CloudFileData data;
        CloudOperationType operation = CloudOperationType::Commit;
        Core::ResponseDelegate callback;
    };

    using DataGenerator = std::function<std::vector<std::uint8_t>()>;

    static constexpr float _minTime = 0.1f;
    static constexpr float _maxTime = 0.2f;
    static constexpr const char* CLOUD_COPY_EXTENSION = "_cloudCopy";
    static constexpr const char* CONFLICT_COPY_EXTENSION = "_conflictCopy";

    explicit EditorBaseCloudSystem(Core::CloudService& service);

    std::string Name() const override { return "EditorCloudSystem"; }
    void Initialise() override {}
    /// Steps every pending operation by the scaled frame time and answers those whose time has come.
    void Execute() override;
    /// Drops every pending operation without answering it.
    void Reset() override { _fakeOperations.clear(); }

    void SetFailProbabilty(float fail);
    void SetConflictProbabilty(float conflict);
    void SetDataFunction(DataGenerator func) { _dataGenerator = std::move(func); }
    bool HasFailedRandomly();
    bool HasConflictRandomly();

    /// The cloud's file of the id, and the simulated conflicting copy, in the current account folder.
    std::string CloudCopyPath(const std::string& id) const;
    std::string ConflictCopyPath(const std::string& id) const;
    /// The file's last write time in UTC as "dd-MM-yyyy HH:mm:ss"; empty when the file is not there.
    static std::string GenerateServerTokenFromFile(const std::string& filePath);
    std::size_t PendingCount() const { return _fakeOperations.size(); }

  protected:
    void PerformCommit(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformFetch(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformDelete(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformResolve(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformFetchAllIds(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;

  private:
    using Completion = void (BaseCloudSystem::*)(Core::ResultCode, const Core::CloudResponseData&,
                                                 const Core::ResponseDelegate&);

    void Add(const Core::CloudFileData& data, CloudOperationType type, Core::ResponseDelegate callback);
    void Run(CloudOperation& operation);
    void OnCommit(const Core::CloudFileData& data, const Core::ResponseDelegate& callback);
    void OnFetch(const Core::CloudFileData& data, const Core::ResponseDelegate& callback);
    void OnDelete(const Core::CloudFileData& data, const Core::ResponseDelegate& callback);
    void OnResolve(const Core::CloudFileData& data, const Core::ResponseDelegate& callback);
    void OnFetchAll(const Core::CloudFileData& data, const Core::ResponseDelegate& callback);
    /// Writes the local file's bytes as the cloud file of the id; the cloud file's path, empty on failure.
    std::string Upload(const Core::CloudFileData& data);
    /// Makes the conflicting copy and reports it; delivers Failure through the completion first when one
    /// is given. Whether a copy was reported.
    bool SimulateConflict(const Core::CloudFileData& data, Completion completion,
                          const Core::ResponseDelegate& callback);
    /// Leaves the cloud's bytes under the bare id in the cache folder, where the game reads the cloud copy.
    bool WriteRawCopy(const std::string& id, const std::vector<std::uint8_t>& bytes);
    EditorConfig* Config() const;

    std::map<std::string, CloudOperation> _fakeOperations;
    DataGenerator _dataGenerator;
    std::vector<std::string> operationToRemove;
    engine::SystemRandom _random;
    // Probabilities set while no configuration asset is present.
    float _failProbability = 0.0f;
    float _conflictProbability = 0.0f;
};

}  // namespace TavikCommon::Cloud::DummyEditor

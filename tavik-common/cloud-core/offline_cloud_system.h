#pragma once
// OfflineCloudSystem: a back end that never talks to a cloud. It forces the library offline at
// initialisation, so no queue runs and every cloud-bound operation completes locally.

#include "tavik-common/cloud-core/base_cloud_system.h"

namespace TavikCommon::Cloud::Offline {

class OfflineCloudSystem : public Core::BaseCloudSystem, public Core::IInitialiseSystem {
  public:
    explicit OfflineCloudSystem(Core::CloudService& service) : BaseCloudSystem(service), _service(&service) {}

    std::string Name() const override { return "OfflineCloudSystem"; }
    /// Sets the forced-offline flag; a library reset leaves it set.
    void Initialise() override;
    void Reset() override {}

  protected:
    // Nothing is recorded as in flight and no completion is delivered: with the library offline nothing
    // reaches here.
    void PerformOperation(const Core::CloudFileData&, Operation, Core::ResponseDelegate) override {}
    void PerformFetch(const Core::CloudFileData&, Core::ResponseDelegate) override {}
    void PerformCommit(const Core::CloudFileData&, Core::ResponseDelegate) override {}
    void PerformDelete(const Core::CloudFileData&, Core::ResponseDelegate) override {}
    void PerformResolve(const Core::CloudFileData&, Core::ResponseDelegate) override {}
    void PerformFetchAllIds(const Core::CloudFileData&, Core::ResponseDelegate) override {}

  private:
    Core::CloudService* _service;
};

}  // namespace TavikCommon::Cloud::Offline

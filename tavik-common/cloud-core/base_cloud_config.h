#pragma once
// BaseCloudConfig: the data asset of one back end: it makes the back end and its account system.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Account {
class AccountSystem;
}

namespace TavikCommon::Cloud::Core {

class BaseCloudSystem;
class CloudService;

class BaseCloudConfig : public engine::ScriptableObject, public IComponentData {
  public:
    /// A drive mounted around the library's initial file work; none on this system's platforms. Not owned.
    IMountableDrive* MountDrive = nullptr;

    void Reset() override {}
    virtual std::shared_ptr<BaseCloudSystem> CreateCloudServiceProvider(CloudService& service) = 0;
    virtual std::shared_ptr<Account::AccountSystem> CreateAccountSystem(CloudService& service) = 0;
    virtual std::vector<std::string> GetAdditionalScriptingSymbols() const { return {}; }
    /// A label for editing tools.
    virtual std::string InspectorTitle() const { return "Title Label"; }
    virtual void CreateAdditionResources(const std::string& /*installPath*/) {}
};

}  // namespace TavikCommon::Cloud::Core

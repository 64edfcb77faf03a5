#pragma once
// The save slots as the service builds them: their record and their system. The slots themselves (the array,
// capacity, the active slot) are added with the save-slot issue; until then the system holds no slot.

#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Core {
class CloudService;
}

namespace TavikCommon::Cloud::SaveSlots {

class SaveSlotsData : public Core::IComponentData {
  public:
    void Reset() override {}
};

class SaveSlotsSystem : public Core::IInitialiseSystem, public Core::ISystem {
  public:
    explicit SaveSlotsSystem(Core::CloudService& service) : _service(&service) {}
    void Initialise() override {}
    void Reset() override {}
    /// Builds the slot array from the slot count of the preferences.
    void PopulateSaveSlotsArray() {}

  private:
    Core::CloudService* _service;
};

}  // namespace TavikCommon::Cloud::SaveSlots

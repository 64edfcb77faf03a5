#pragma once
// ISaveSlotId: one save-file id of a save slot, with the metadata of its local file as last loaded or saved
// through the slot system.

#include <memory>
#include <string>

#include "tavik-common/cloud-core/cloud_metadata.h"

namespace TavikCommon::Cloud::SaveSlots {

class ISaveSlotId {
  public:
    using Metadata = std::shared_ptr<Sync::CloudMetadata>;

    virtual ~ISaveSlotId() = default;
    virtual const std::string& Id() const = 0;
    /// None while nothing is known to be saved under the id.
    virtual const Metadata& GetMetadata() const = 0;
    virtual void SetMetadata(Metadata metadata) = 0;
    virtual bool IsEmpty() const = 0;
    /// The local file registered for the id; empty without a library or while the id has no file.
    virtual std::string Path() const = 0;
};

}  // namespace TavikCommon::Cloud::SaveSlots

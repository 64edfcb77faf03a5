#pragma once
// SaveSlotId: a save-file id of a slot and the metadata the slot system last read or wrote for it.

#include "tavik-common/cloud-core/i_save_slot_id.h"

namespace TavikCommon::Cloud::SaveSlots {

class SaveSlotId : public ISaveSlotId {
  public:
    explicit SaveSlotId(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const override { return _id; }
    const Metadata& GetMetadata() const override { return _metadata; }
    void SetMetadata(Metadata metadata) override { _metadata = std::move(metadata); }
    bool IsEmpty() const override { return _metadata == nullptr; }
    std::string Path() const override;

  private:
    std::string _id;
    Metadata _metadata;
};

}  // namespace TavikCommon::Cloud::SaveSlots

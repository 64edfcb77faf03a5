#pragma once
// ISaveSlot: one numbered place for a save: a fixed list of save-file ids, the first of which tells whether
// the slot holds a save.

#include <string>
#include <vector>

#include "tavik-common/cloud-core/i_save_slot_id.h"

namespace TavikCommon::Cloud::SaveSlots {

class ISaveSlot {
  public:
    virtual ~ISaveSlot() = default;
    /// True while the slot's first id has no metadata (nothing saved in it).
    virtual bool IsEmpty() const = 0;
    virtual std::vector<ISaveSlotId*> Ids() const = 0;
    virtual ISaveSlotId* FirstId() const = 0;
    virtual const ISaveSlotId::Metadata& FirstMetadata() const = 0;
    virtual void SetFirstMetadata(ISaveSlotId::Metadata metadata) = 0;
    virtual int Count() const = 0;
};

}  // namespace TavikCommon::Cloud::SaveSlots

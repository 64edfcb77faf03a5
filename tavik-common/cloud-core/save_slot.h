#pragma once
// SaveSlot: the ids of one slot in creation order; the slot is empty while its first id has no metadata.

#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/i_save_slot.h"
#include "tavik-common/cloud-core/save_slot_id.h"

namespace TavikCommon::Cloud::SaveSlots {

class SaveSlot : public ISaveSlot {
  public:
    /// A slot always has at least one id: the first is given here.
    explicit SaveSlot(const std::string& firstId) { AddSaveSlotId(firstId); }

    bool IsEmpty() const override { return _ids.front()->IsEmpty(); }
    std::vector<ISaveSlotId*> Ids() const override;
    ISaveSlotId* FirstId() const override { return _ids.front().get(); }
    const ISaveSlotId::Metadata& FirstMetadata() const override { return _ids.front()->GetMetadata(); }
    void SetFirstMetadata(ISaveSlotId::Metadata metadata) override {
        _ids.front()->SetMetadata(std::move(metadata));
    }
    int Count() const override { return static_cast<int>(_ids.size()); }

    /// Every id's metadata becomes none.
    virtual void Reset();
    void ResetWithIndex(int index);
    SaveSlotId& AddSaveSlotId(const std::string& id);
    std::vector<std::string> ToStringIds() const;

  private:
    std::vector<std::unique_ptr<SaveSlotId>> _ids;
};

}  // namespace TavikCommon::Cloud::SaveSlots

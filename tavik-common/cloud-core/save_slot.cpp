/*
 * Hands out the slot's ids as raw pointers or strings, clears their metadata and appends ids,
 * while the slot stays the owner of each id object.
 */
#include "tavik-common/cloud-core/save_slot.h"

namespace TavikCommon::Cloud::SaveSlots {

std::vector<ISaveSlotId*> SaveSlot::Ids() const {
    std::vector<ISaveSlotId*> ids;
    ids.reserve(_ids.size());
    for (const auto& id : _ids) ids.push_back(id.get());
    return ids;
}

void SaveSlot::Reset() {
    for (const auto& id : _ids) id->SetMetadata(nullptr);
}

void SaveSlot::ResetWithIndex(int index) {
    if (index >= 0 && index < Count()) _ids[static_cast<std::size_t>(index)]->SetMetadata(nullptr);
}

// The reference survives later additions: a growing vector moves the unique_ptrs, not the ids they
// own.
SaveSlotId& SaveSlot::AddSaveSlotId(const std::string& id) {
    return *_ids.emplace_back(std::make_unique<SaveSlotId>(id));
}

std::vector<std::string> SaveSlot::ToStringIds() const {
    std::vector<std::string> ids;
    ids.reserve(_ids.size());
    for (const auto& id : _ids) ids.push_back(id->Id());
    return ids;
}

}  // namespace TavikCommon::Cloud::SaveSlots

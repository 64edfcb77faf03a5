#pragma once
// ISaveSlotSystem: the cloud library's save slots as the game's progress store uses them. Only the
// operations the progress service calls are declared so far; the slot system's own issue adds the rest
// (active slot, capacity, synchronisation, conflicts).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_callbacks.h"
#include "tavik-common/cloud-core/result_code.h"

namespace TavikCommon::Cloud::SaveSlots {

/// One save slot: a fixed list of save-file ids, the first of which tells whether the slot holds a save.
class ISaveSlot {
  public:
    virtual ~ISaveSlot() = default;
    /// True while the slot's first id has no metadata (nothing saved in it).
    virtual bool IsEmpty() const = 0;
};

using Core::SyncResponse;

class ISaveSlotSystem {
  public:
    virtual ~ISaveSlotSystem() = default;

    /// The slots in order; slot 0 is the first.
    virtual std::vector<ISaveSlot*> SaveSlots() const = 0;
    /// The payload of the slot's id at `index`; none when the slot is empty, the index is out of range or
    /// the local file does not load.
    virtual std::optional<std::vector<std::uint8_t>> GetData(ISaveSlot* saveSlot, int index) = 0;
    /// Writes the payload as the id's local copy (and, unless saveLocallyOnly, queues its upload); the
    /// callback, when present, is told the result.
    virtual bool Save(ISaveSlot* saveSlot, std::span<const std::uint8_t> data, int index,
                      SyncResponse callback, bool saveLocallyOnly) = 0;
    /// The device file that holds the id's local copy, so that a reader that finds it damaged can keep the
    /// bytes beside it before the next save replaces them.
    virtual std::string GetLocalFilePath(ISaveSlot* saveSlot, int index) const = 0;
};

}  // namespace TavikCommon::Cloud::SaveSlots

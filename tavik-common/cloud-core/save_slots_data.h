/*
 * Keeps the slots as a vector of id and slot pairs, so that ToArray returns them in insertion
 * order; lookups go through Find, a linear scan. Slots are held by shared pointer, so one taken
 * from here outlives its removal for as long as the caller holds it.
 */
#pragma once
// SaveSlotsData: the library's record of the slots, by each slot's first id, in the order they were added.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/save_slot.h"

namespace TavikCommon::Cloud::SaveSlots {

class SaveSlotsData : public Core::IComponentData {
  public:
    /// Adds, or replaces in place.
    void Add(const std::string& id, std::shared_ptr<SaveSlot> saveSlot) {
        if (auto it = Find(id); it != _saveSlots.end())
            it->second = std::move(saveSlot);
        else
            _saveSlots.emplace_back(id, std::move(saveSlot));
    }
    // An unknown id is ignored. Erasing moves later slots down one position and keeps their
    // relative order.
    void Remove(const std::string& id) {
        if (auto it = Find(id); it != _saveSlots.end()) _saveSlots.erase(it);
    }
    bool Contains(const std::string& id) const { return Find(id) != _saveSlots.end(); }
    // Gives null for an unknown id.
    std::shared_ptr<SaveSlot> GetSaveSlot(const std::string& id) const {
        const auto it = Find(id);
        return it != _saveSlots.end() ? it->second : nullptr;
    }
    int Count() const { return static_cast<int>(_saveSlots.size()); }
    void Reset() override { _saveSlots.clear(); }
    // A snapshot: a later Add, Remove or Reset does not change the returned array, though both
    // share the same slot objects.
    std::vector<std::shared_ptr<SaveSlot>> ToArray() const {
        std::vector<std::shared_ptr<SaveSlot>> slots;
        slots.reserve(_saveSlots.size());
        for (const auto& entry : _saveSlots) slots.push_back(entry.second);
        return slots;
    }

  private:
    using Entries = std::vector<std::pair<std::string, std::shared_ptr<SaveSlot>>>;
    Entries::const_iterator Find(const std::string& id) const {
        return std::find_if(_saveSlots.begin(), _saveSlots.end(),
                            [&](const auto& entry) { return entry.first == id; });
    }
    Entries::iterator Find(const std::string& id) {
        return std::find_if(_saveSlots.begin(), _saveSlots.end(),
                            [&](const auto& entry) { return entry.first == id; });
    }

    Entries _saveSlots;
};

}  // namespace TavikCommon::Cloud::SaveSlots

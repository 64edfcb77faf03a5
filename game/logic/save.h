#pragma once
// Save: the base of components whose state can be copied into their own fields, put back, and turned
// into JSON text and back through the engine's field serialisation. Each kind sets its load order in
// its set-up step, so movers come back before the totems and characters that stand on them.

#include <string>

#include "engine/reflect/enum_names.h"
#include "game/foundation/services/static_id_behaviour.h"

namespace GameLogic {

class Save : public StaticIDBehaviour {
  public:
    enum class LoadOrder { Movers = 0, Totem = 1, Character = 2 };

    LoadOrder loadOrder = LoadOrder::Movers;

    /// Refreshes the component's saved record from its object.
    virtual void UpdateSaveData() {}
    /// Copies the object's state into the component's fields.
    virtual void OnSave() = 0;
    /// Applies the component's fields to its object.
    virtual void OnLoad() = 0;
    /// The component's registered fields as JSON; "{}" with an error line for an unregistered type.
    virtual std::string SaveToJson();
    /// Overwrites the fields present in the text. Malformed text logs an error and changes nothing.
    virtual void LoadFromJson(const std::string& json);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::Save::LoadOrder> {
    static constexpr engine::EnumName values[] = {{"Movers", 0}, {"Totem", 1}, {"Character", 2}};
};

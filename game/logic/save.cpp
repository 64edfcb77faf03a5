/*
 * Passes a save component through the engine's field serialiser in both directions; reading takes
 * the owning object's name for its log context, so LoadFromJson needs a component that is attached
 * to an object.
 */
#include "game/logic/save.h"

#include "engine/core/game_object.h"
#include "engine/reflect/json_record.h"
#include "game/logic/save_data.h"

namespace GameLogic {

std::string Save::SaveToJson() {
    return engine::ObjectToJson(*this);
}

void Save::LoadFromJson(const std::string& json) {
    engine::JsonReadOptions options;
    options.context = "Save " + gameObject()->name + ": ";
    options.logContext = this;
    engine::ObjectFromJson(*this, json, options);
}

}  // namespace GameLogic

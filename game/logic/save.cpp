#include "game/logic/save.h"

#include "engine/core/game_object.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/logic/save_data.h"

std::string Save::SaveToJson() {
    return engine::ObjectToJson(*this);
}

void Save::LoadFromJson(const std::string& json) {
    engine::JsonReadOptions options;
    options.context = "Save " + gameObject()->name + ": ";
    options.logContext = this;
    engine::ObjectFromJson(*this, json, options);
}

void RegisterSaveTypes() {
    using engine::TypeRegistry;
    RegisterFoundationTypes();
    if (TypeRegistry::FindFor<Save::LoadOrder>() == nullptr)
        TypeRegistry::RegisterEnum<Save::LoadOrder>("Save+LoadOrder", kGameModule,
                                                    {{"Movers", 0}, {"Totem", 1}, {"Character", 2}});
    if (TypeRegistry::FindFor<Save>() == nullptr)
        TypeRegistry::Register<Save>("Save", kGameModule)
            .Base<StaticIDBehaviour>()
            .Field("loadOrder", &Save::loadOrder);
    if (TypeRegistry::FindFor<SaveData>() == nullptr)
        TypeRegistry::Register<SaveData>("SaveData", kGameModule)
            .Field("id", &SaveData::id)
            .Field("objectPath", &SaveData::objectPath);
}

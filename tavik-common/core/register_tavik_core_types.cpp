#include "tavik-common/core/register_tavik_core_types.h"

#include "engine/reflect/type_registry.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"

namespace TavikCommon {

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    if (TypeRegistry::FindFor<BuildInfo>() == nullptr)
        TypeRegistry::Register<BuildInfo>("TavikCommon.BuildInfo", kCoreModule)
            .Base<engine::ScriptableObject>()
            .Field("builtByUser", &BuildInfo::builtByUser)
            .Field("buildTime", &BuildInfo::buildTime)
            .Field("levelNames", &BuildInfo::levelNames)
            .Field("levelPaths", &BuildInfo::levelPaths)
            .Field("scriptingSymbols", &BuildInfo::scriptingSymbols);
    if (TypeRegistry::FindFor<VersionInfo>() == nullptr)
        TypeRegistry::Register<VersionInfo>("TavikCommon.VersionInfo", kCoreModule)
            .Base<engine::ScriptableObject>()
            .Field("version", &VersionInfo::version)
            .Field("buildNumber", &VersionInfo::buildNumber);
}

}  // namespace TavikCommon

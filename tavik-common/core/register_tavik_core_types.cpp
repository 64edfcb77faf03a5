/*
 * Describes the two build records to the type registry as scriptable objects, giving each field
 * the name by which data assets fill it.
 */
#include "tavik-common/core/register_tavik_core_types.h"

#include "engine/reflect/registration.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"

namespace TavikCommon {

void RegisterCoreTypes() {
    engine::RegisterOnce<BuildInfo, engine::ScriptableObject>(
        "TavikCommon.BuildInfo", kCoreModule, [](auto& t) {
            t.Field("builtByUser", &BuildInfo::builtByUser)
                .Field("buildTime", &BuildInfo::buildTime)
                .Field("levelNames", &BuildInfo::levelNames)
                .Field("levelPaths", &BuildInfo::levelPaths)
                .Field("scriptingSymbols", &BuildInfo::scriptingSymbols);
        });
    engine::RegisterOnce<VersionInfo, engine::ScriptableObject>(
        "TavikCommon.VersionInfo", kCoreModule, [](auto& t) {
            // These strings are the keys in the data: an asset's "version": "3.2" ends up in
            // VersionInfo::version. Renaming one cuts off assets that use the old key.
            t.Field("version", &VersionInfo::version).Field("buildNumber", &VersionInfo::buildNumber);
        });
}

}  // namespace TavikCommon

/*
 * Answers each query by asking for the current record and copying one value out of it. Nothing is
 * kept between calls here, so a missing record is reported again at every read.
 */
#include "game/foundation/services/application_info.h"

#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/Console/d.h"

namespace {

// Hands the record back unchanged, null included, so the caller must still test it before reading
// a field. The asset and value names serve only the error line.
template <class Record>
engine::Ref<Record> RecordOrError(engine::Ref<Record> record, std::string_view asset,
                                  std::string_view value) {
    if (!record)
        D::Error("ApplicationInfo", "The data asset", asset,
                 "is missing; the build must place it among the resources. Reading", value, "as empty.");
    return record;
}

}  // namespace

std::string ApplicationInfo::bundleVersion() {
    using TavikCommon::VersionInfo;
    const auto record =
        RecordOrError(VersionInfo::Current(), VersionInfo::VERSION_INFO_NAME, "bundleVersion");
    return record ? record->version : std::string();
}

std::string ApplicationInfo::buildTime() {
    using TavikCommon::BuildInfo;
    const auto record = RecordOrError(BuildInfo::Current(), BuildInfo::BUILD_INFO_NAME, "buildTime");
    return record ? record->buildTime : std::string();
}

std::vector<std::string> ApplicationInfo::levelNames() {
    using TavikCommon::BuildInfo;
    const auto record = RecordOrError(BuildInfo::Current(), BuildInfo::BUILD_INFO_NAME, "levelNames");
    return record ? record->levelNames : std::vector<std::string>();
}

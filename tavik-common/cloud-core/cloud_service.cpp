#include "tavik-common/cloud-core/cloud_service.h"

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"

namespace TavikCommon::Cloud::Core {

std::string CloudService::GetPersistentDataPath() const {
    return engine::Path::Combine(
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), kCloudPersistentFolder),
        _accountFolder);
}

void CloudService::SetAccountFolder(const std::string& accountFolder) {
    _accountFolder = accountFolder;
    engine::File::CreateDirectory(GetPersistentDataPath());
}

std::string CloudService::DefaultPersistentDataPath() {
    return engine::Path::Combine(
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), kCloudPersistentFolder),
        kDefaultAccountFolder);
}

}  // namespace TavikCommon::Cloud::Core

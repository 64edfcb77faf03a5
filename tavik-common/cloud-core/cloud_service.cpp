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
    const std::string previous = std::exchange(_accountFolder, accountFolder);
    engine::File::CreateDirectory(GetPersistentDataPath());
    if (previous == accountFolder) return;
    // A copy, so a listener may remove itself while being told.
    const auto listeners = _accountListeners;
    for (const auto& [token, listener] : listeners)
        if (listener) listener(previous, accountFolder);
}

int CloudService::AddAccountChangedListener(AccountChanged listener) {
    const int token = _nextListenerToken++;
    _accountListeners.emplace_back(token, std::move(listener));
    return token;
}

void CloudService::RemoveAccountChangedListener(int token) {
    std::erase_if(_accountListeners, [token](const auto& entry) { return entry.first == token; });
}

std::string CloudService::DefaultPersistentDataPath() {
    return engine::Path::Combine(
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), kCloudPersistentFolder),
        kDefaultAccountFolder);
}

}  // namespace TavikCommon::Cloud::Core

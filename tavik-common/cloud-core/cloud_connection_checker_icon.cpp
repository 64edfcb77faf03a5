/*
 * Each Update works out afresh, from the cloud service singleton, its account system and the
 * engine's reachability, whether the image should be visible. No earlier result is kept, so a
 * sign-in or a lost connection shows at the next Update.
 */
#include "tavik-common/cloud-core/cloud_connection_checker_icon.h"

#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/offline_account_system.h"

namespace TavikCommon::Cloud::Core {

bool CloudConnectionCheckerIcon::ShouldShow() {
    const CloudService* service = CloudService::Instance().Get();
    const Account::IAccount* account = service != nullptr ? service->GetAccountSystem() : nullptr;
    // Tested first, because the offline account system would otherwise fall under the sign-in test
    // below. The cast of a null account gives null, so a missing service passes on and shows the
    // icon.
    if (dynamic_cast<const Account::OfflineAccountSystem*>(account) != nullptr) return false;
    const bool online =
        engine::Application::GetInternetReachability() != engine::NetworkReachability::NotReachable;
    return !(service != nullptr && service->IsAuthenticated() && online);
}

void CloudConnectionCheckerIcon::Update() {
    engine::GameObject* image = _image.Get();
    if (image == nullptr) return;
    const bool show = ShouldShow();
    if (image->activeSelf() != show) image->SetActive(show);
}

void CloudConnectionCheckerIcon::RegisterType(engine::TypeBuilder<CloudConnectionCheckerIcon>& builder) {
    builder.Field("_image", &CloudConnectionCheckerIcon::_image);
}

}  // namespace TavikCommon::Cloud::Core

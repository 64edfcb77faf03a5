/*
 * Simulates sign-in without a platform: a stored index picks the test account, and a change steps
 * the index and signs in again.
 */
#include "tavik-common/cloud-core/editor_account_system.h"

#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/authentication_response_data.h"

namespace TavikCommon::Cloud::DummyEditor {

EditorAccountSystem::EditorAccountSystem(Core::CloudService& service)
    : AccountSystem(service),
      ACCOUNT_IDS{"EditorAccount", "EditorAccount2", "EditorAccount3", "EditorAccount4"} {}

int EditorAccountSystem::StoredIndex() const {
    const int index = engine::PlayerPrefs::GetInt(EDITOR_TEST_ACCOUNT_KEY, 0);
    // GetTestAccountName indexes the list with this, so a stored -1 or 9 becomes 0.
    return index >= 0 && index < static_cast<int>(ACCOUNT_IDS.size()) ? index : 0;
}

std::string EditorAccountSystem::GetTestAccountName() const {
    return ACCOUNT_IDS[static_cast<std::size_t>(StoredIndex())];
}

void EditorAccountSystem::Authenticate(Core::AuthenticationResponseDelegate callback) {
    InternalAuthenticateFinished(std::move(callback), Core::ResultCode::Success,
                                 Core::AuthenticationResponseData(GetTestAccountName()));
}

void EditorAccountSystem::TriggerAccountChange() {
    // From index 3 this gives (3 + 1) % 4 = 0. It is stored first, because Authenticate reads it
    // back to name the account.
    engine::PlayerPrefs::SetInt(EDITOR_TEST_ACCOUNT_KEY,
                                (StoredIndex() + 1) % static_cast<int>(ACCOUNT_IDS.size()));
    Authenticate(nullptr);
}

}  // namespace TavikCommon::Cloud::DummyEditor

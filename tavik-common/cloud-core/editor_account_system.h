#pragma once
// EditorAccountSystem: four test accounts for the simulated back end; the device preference
// "EDITOR_TEST_ACCOUNT_KEY" holds which one is signed in.

#include <string>
#include <vector>

#include "tavik-common/cloud-core/account_system.h"

namespace TavikCommon::Cloud::DummyEditor {

class EditorAccountSystem : public Account::AccountSystem {
  public:
    static constexpr const char* EDITOR_TEST_ACCOUNT_KEY = "EDITOR_TEST_ACCOUNT_KEY";

    explicit EditorAccountSystem(Core::CloudService& service);

    bool IsAuthenticated() const override { return true; }
    /// Signs in at once as the stored test account.
    void Authenticate(Core::AuthenticationResponseDelegate callback) override;
    /// Moves to the next test account (after the fourth, the first) and signs in as it, so the library
    /// switches folders and announces the change. For testing tools.
    void TriggerAccountChange();
    /// The stored test account; a stored index outside the list reads as the first.
    std::string GetTestAccountName() const;
    void Reset() override {}

    const std::vector<std::string> ACCOUNT_IDS;

  private:
    int StoredIndex() const;
};

}  // namespace TavikCommon::Cloud::DummyEditor

#pragma once
// AppStoreSettings: where the app store's product page of this game lives (data asset
// "AppStoreSettings" in the resources). The address is configuration, never built into the code.

#include <string>

#include "engine/assets/scriptable_object.h"

namespace QNCommon {

class AppStoreSettings : public engine::ScriptableObject {
  public:
    static constexpr const char* kResourceName = "AppStoreSettings";

    /// The store's address, without a trailing path ("https://store.example").
    std::string storePageAddress;
    /// The game's own application identifier in the store.
    std::string applicationIdentifier;

    /// The shipped settings, or null after an error line.
    static const AppStoreSettings* Load();
};

}  // namespace QNCommon

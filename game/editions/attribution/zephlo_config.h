#pragma once
// ZephloConfig: the attribution SDK's settings, kept as the data asset "ZephloConfig" under the
// resources folder and never in code or in a log line.

#include <string>

#include "engine/assets/scriptable_object.h"

class ZephloConfig : public engine::ScriptableObject {
  public:
    static constexpr const char* kAssetName = "ZephloConfig";

    /// The developer key: 22 letters and digits.
    std::string developerKey;
    /// The store application id.
    std::string appId;

    /// The asset, or null after an error line when it is missing or incomplete.
    static const ZephloConfig* Load();
};

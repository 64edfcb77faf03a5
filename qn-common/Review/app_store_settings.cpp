/*
 * Looks the asset up by its resource name; a failed lookup is logged and still returns null, so
 * callers must check.
 */
#include "qn-common/Review/app_store_settings.h"

#include "engine/assets/resources.h"
#include "tavik-common/core/Console/d.h"

namespace QNCommon {

const AppStoreSettings* AppStoreSettings::Load() {
    const auto* settings = engine::Resources::Load<AppStoreSettings>(kResourceName);
    if (settings == nullptr) D::Error("AppReview", "The resources hold no", kResourceName);
    return settings;
}

}  // namespace QNCommon

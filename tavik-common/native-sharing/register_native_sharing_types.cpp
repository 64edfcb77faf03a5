/*
 * Binds the strings "TestSharing" and "SaveToPhotoGallery" to SharingSample's methods; a named
 * message finds them by these strings, so the strings must stay when a method is renamed.
 */
#include "tavik-common/native-sharing/register_native_sharing_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"
#include "tavik-common/native-sharing/sharing_sample.h"

namespace TavikCommon {

void RegisterNativeSharingTypes() {
    engine::RegisterOnce<SharingSample, engine::Behaviour>(
        "TavikCommon.SharingSample", kNativeSharingModule, [](auto& t) {
            t.Method("TestSharing", &SharingSample::TestSharing)
                .Method("SaveToPhotoGallery", &SharingSample::SaveToPhotoGallery);
        });
}

}  // namespace TavikCommon

/*
 * Hands the four strings unchanged, in the same order, to the shared NativeSharing instance; no
 * result comes back to the caller.
 */
#include "tavik-common/developer-panel/developer_panel_native_sharing.h"

#include "tavik-common/native-sharing/native_sharing.h"

namespace TavikCommon {

void DeveloperPanelNativeSharing::Share(const std::string& emails, const std::string& subject,
                                        const std::string& message, const std::string& attachementPath) {
    NativeSharing::Instance().SendEmail(emails, subject, message, attachementPath);
}

}  // namespace TavikCommon

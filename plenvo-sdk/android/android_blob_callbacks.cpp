/*
 * Turns the service's Java answers into typed results by handing each one to AndroidJavaConverter.
 * Operations that return data pass a matching AndroidBlobStoreParsers function along with the
 * operation's name. That name is the same one AndroidBlobStore gives SendRequest for the call.
 */
#include "plenvo-sdk/android/android_blob_callbacks.h"

#include "plenvo-sdk/android/android_blob_store_parsers.h"

namespace Plenvo::Games::Storage::Blobs {

using platform::android::JavaObject;
using Parsers = AndroidBlobStoreParsers;

// The parser yields an empty list for null data, so a player without blobs need not be an error.
PlenvoResult<std::vector<std::string>> AndroidGetBlobsCallback::Convert(const JavaObject& answer) {
    return AndroidJavaConverter::toPlenvoResult<std::vector<std::string>>(answer, Parsers::ParseBlobList,
                                                                          "getBlobs");
}

PlenvoResult<WritePlayerBlobResult> AndroidWriteBlobCallback::Convert(const JavaObject& answer) {
    return AndroidJavaConverter::toPlenvoResult<WritePlayerBlobResult>(answer, Parsers::ParseWrite,
                                                                       "writeBlob");
}

PlenvoResult<ReadPlayerBlobResult> AndroidReadBlobCallback::Convert(const JavaObject& answer) {
    return AndroidJavaConverter::toPlenvoResult<ReadPlayerBlobResult>(answer, Parsers::ParseRead, "readBlob");
}

PlenvoResult<DeletePlayerBlobResult> AndroidDeleteBlobCallback::Convert(const JavaObject& answer) {
    return AndroidJavaConverter::toPlenvoResult<DeletePlayerBlobResult>(answer, Parsers::ParseDelete,
                                                                        "deleteBlob");
}

// A resolved conflict has no data to read, so the untyped conversion is used and no parser is
// passed.
PlenvoResult<void> AndroidResolveConflictCallback::Convert(const JavaObject& answer) {
    return AndroidJavaConverter::toUntypedPlenvoResult(answer, "resolveConflict");
}

}  // namespace Plenvo::Games::Storage::Blobs

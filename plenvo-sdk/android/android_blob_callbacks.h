/*
 * Fixes, for each blob store operation, the result type its request completes with.
 * AndroidBlobStore names one of these classes as the template argument of SendRequest, and the
 * class supplies a name and a Convert for the Java answer. Convert is protected, so outside code
 * reaches it only through the base class.
 */
#pragma once
// The blob store's result callbacks: each converts the service's answer with its parser and completes
// its request's result (AndroidResultCallback).

#include <string>
#include <vector>

#include "plenvo-sdk/android/android_result_callback.h"
#include "plenvo-sdk/api/blob_records.h"

namespace Plenvo::Games::Storage::Blobs {

class AndroidGetBlobsCallback final : public AndroidResultCallback<PlenvoResult<std::vector<std::string>>> {
  public:
    // A string literal, so the pointer stays valid after the callback is gone.
    const char* Name() const override { return "AndroidGetBlobsCallback"; }

  protected:
    PlenvoResult<std::vector<std::string>> Convert(const platform::android::JavaObject& answer) override;
};

// A converted write can still carry a conflict, so callers have to look for one in the result.
class AndroidWriteBlobCallback final : public AndroidResultCallback<PlenvoResult<WritePlayerBlobResult>> {
  public:
    const char* Name() const override { return "AndroidWriteBlobCallback"; }

  protected:
    PlenvoResult<WritePlayerBlobResult> Convert(const platform::android::JavaObject& answer) override;
};

// Its result holds either a conflict or a container; an answer with neither becomes an error.
class AndroidReadBlobCallback final : public AndroidResultCallback<PlenvoResult<ReadPlayerBlobResult>> {
  public:
    const char* Name() const override { return "AndroidReadBlobCallback"; }

  protected:
    PlenvoResult<ReadPlayerBlobResult> Convert(const platform::android::JavaObject& answer) override;
};

class AndroidDeleteBlobCallback final : public AndroidResultCallback<PlenvoResult<DeletePlayerBlobResult>> {
  public:
    const char* Name() const override { return "AndroidDeleteBlobCallback"; }

  protected:
    PlenvoResult<DeletePlayerBlobResult> Convert(const platform::android::JavaObject& answer) override;
};

// Carries success or an error and no value.
class AndroidResolveConflictCallback final : public AndroidResultCallback<PlenvoResult<void>> {
  public:
    const char* Name() const override { return "AndroidResolveConflictCallback"; }

  protected:
    PlenvoResult<void> Convert(const platform::android::JavaObject& answer) override;
};

}  // namespace Plenvo::Games::Storage::Blobs

#pragma once
// A result callback whose answer's data goes through one of AndroidJavaConverter's parsers; the named
// callbacks of the profile, access and progression answers are instances of it.

#include "plenvo-sdk/android/android_result_callback.h"

namespace Plenvo::Games {

template <class T, Parsed<T> (*Parser)(const platform::android::JavaObject&), const char* kName>
class AndroidDataCallback final : public AndroidResultCallback<PlenvoResult<T>> {
  public:
    const char* Name() const override { return kName; }

  protected:
    PlenvoResult<T> Convert(const platform::android::JavaObject& answer) override {
        return AndroidJavaConverter::toPlenvoResult<T>(answer, Parser, kName);
    }
};

}  // namespace Plenvo::Games

#pragma once
// The social API's type: no operations here; only the Android social API does anything behind it.

namespace Plenvo::Games::Social {

class ISocialApi {
  public:
    virtual ~ISocialApi() = default;
};

}  // namespace Plenvo::Games::Social

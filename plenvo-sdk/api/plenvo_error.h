#pragma once
// The error of a failed request: the service's code and message.

#include <string>

namespace Plenvo::Games {

class PlenvoError {
  public:
    PlenvoError(int code, std::string message) : _code(code), _message(std::move(message)) {}

    int code() const { return _code; }
    const std::string& message() const { return _message; }

    friend bool operator==(const PlenvoError&, const PlenvoError&) = default;

  private:
    int _code;
    std::string _message;
};

/// Codes the callers tell apart.
inline constexpr int kErrorNotSupported = -9;  ///< "Not supported on this platform"
inline constexpr int kErrorBlobNotFound = -1001;
inline constexpr int kErrorBlobTooLarge = -1003;
inline constexpr int kErrorBlobNameInvalid = -1004;
inline constexpr const char* kNotSupportedMessage = "Not supported on this platform";

}  // namespace Plenvo::Games

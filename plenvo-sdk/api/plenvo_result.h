#pragma once
// The answer of every request. A result is a success exactly when Error() is empty.
//
// PlenvoResult<T> carries a value: Data() is T's default when there is an error. The result of a request
// without a value is the specialisation PlenvoResult<void>, which has only the error. The two are
// unrelated types (neither derives from the other), so a typed result never passes for an untyped one.

#include <optional>
#include <string>
#include <utility>

#include "plenvo-sdk/api/plenvo_error.h"

namespace Plenvo::Games {

template <class T>
class PlenvoResult {
  public:
    explicit PlenvoResult(PlenvoError error) : _error(std::move(error)) {}
    PlenvoResult(int errorCode, std::string message) : _error(PlenvoError(errorCode, std::move(message))) {}
    explicit PlenvoResult(T data) : _data(std::move(data)) {}

    /// T's default when there is an error.
    const T& Data() const { return _data; }
    const std::optional<PlenvoError>& Error() const { return _error; }

  private:
    T _data{};
    std::optional<PlenvoError> _error;
};

template <>
class PlenvoResult<void> {
  public:
    /// No error: a success.
    PlenvoResult() = default;
    explicit PlenvoResult(std::optional<PlenvoError> error) : _error(std::move(error)) {}
    PlenvoResult(int errorCode, std::string message) : _error(PlenvoError(errorCode, std::move(message))) {}
    virtual ~PlenvoResult() = default;
    PlenvoResult(const PlenvoResult&) = default;
    PlenvoResult& operator=(const PlenvoResult&) = default;
    PlenvoResult(PlenvoResult&&) = default;
    PlenvoResult& operator=(PlenvoResult&&) = default;

    virtual const std::optional<PlenvoError>& Error() const { return _error; }

  private:
    std::optional<PlenvoError> _error;
};

}  // namespace Plenvo::Games

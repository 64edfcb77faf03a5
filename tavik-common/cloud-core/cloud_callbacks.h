#pragma once
// The callback types of the cloud-save library. Every one may be empty; the library calls only those set.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tavik-common/cloud-core/authentication_response_data.h"
#include "tavik-common/cloud-core/cloud_response_data.h"
#include "tavik-common/cloud-core/result_code.h"

namespace TavikCommon::Cloud::Core {

/// Completion of slot and synchronisation requests, with the ids the result speaks of.
using SyncResponse = std::function<void(ResultCode result, const std::vector<std::string>& id)>;
/// Completion of one back-end operation.
using ResponseDelegate = std::function<void(ResultCode resultCode, const CloudResponseData& responseData)>;
/// Completion of a sign-in.
using AuthenticationResponseDelegate =
    std::function<void(ResultCode result, const AuthenticationResponseData& responseData)>;

/// The account announcement (previous account, new account). A multicast callable held by value: reading
/// it gives a copy, writing it replaces the stored one, so a listener adds itself by reading, adding and
/// writing back. Listeners are told in the order they were added.
class AccountChanged {
  public:
    using Listener =
        std::function<void(const std::string& previousAccountId, const std::string& newAccountId)>;

    AccountChanged() = default;
    /// A single listener, as a plain callable assigns one.
    AccountChanged(Listener listener) {  // NOLINT(google-explicit-constructor)
        if (listener) Add(std::move(listener));
    }

    /// Returns a token for Remove; tokens are unique for the process, so they stay valid across copies.
    std::int64_t Add(Listener listener) {
        const std::int64_t token = NextToken();
        _listeners.emplace_back(token, std::move(listener));
        return token;
    }
    void Remove(std::int64_t token) {
        std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; });
    }
    int Count() const { return static_cast<int>(_listeners.size()); }
    explicit operator bool() const { return !_listeners.empty(); }

    void operator()(const std::string& previousAccountId, const std::string& newAccountId) const {
        // A copy, so that a listener may change the callback while it is told.
        const auto listeners = _listeners;
        for (const auto& [token, listener] : listeners)
            if (listener) listener(previousAccountId, newAccountId);
    }

  private:
    static std::int64_t NextToken() {
        static std::int64_t next = 0;
        return ++next;
    }
    std::vector<std::pair<std::int64_t, Listener>> _listeners;
};

}  // namespace TavikCommon::Cloud::Core

/*
 * Declares the notifications as pure virtual functions, so a class must implement all of them
 * before it can be created. MessageCenter does so: its void operations turn the text into a record
 * and raise an event, and no result comes back through them. Declaring an operation here does not
 * route messages to it; for that its name also needs a row in MessageCenter's handler table.
 */
#pragma once
// IPIRSKLisener: the publisher's listener interface, one operation per notification. Each takes the whole
// message text, but the two crash-report queries, which take nothing and answer at once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pirsk {

class IPIRSKLisener {
  public:
    virtual ~IPIRSKLisener() = default;
    virtual void OnLoginNotify(const std::string& json) = 0;
    virtual void OnShareNotify(const std::string& json) = 0;
    virtual void OnWakeupNotify(const std::string& json) = 0;
    virtual void OnRelationNotify(const std::string& json) = 0;
    virtual void OnLocationNotify(const std::string& json) = 0;
    virtual void OnLocationGotNotify(const std::string& json) = 0;
    virtual void OnFeedbackNotify(const std::string& json) = 0;
    virtual std::string OnCrashExtMessageNotify() = 0;
    // No value means there is no data, which differs from an empty vector here; the text answer
    // MessageConsumer gives is empty for both.
    virtual std::optional<std::vector<std::uint8_t>> OnCrashExtDataNotify() = 0;
    virtual void OnADNotify(const std::string& json) = 0;
    virtual void OnQueryGroupInfoNotify(const std::string& json) = 0;
    virtual void OnJoinMRGroupNotify(const std::string& json) = 0;
    virtual void OnCreateMRGroupNotify(const std::string& json) = 0;
    virtual void OnAddMRCardNotify(const std::string& json) = 0;
    virtual void OnADBackPressedNotify(const std::string& json) = 0;
    virtual void OnBindGroupNotify(const std::string& json) = 0;
    virtual void OnUnbindGroupNotify(const std::string& json) = 0;
    virtual void OnQueryGroupKeyNotify(const std::string& json) = 0;
    virtual void OnCheckNeedUpdateInfo(const std::string& json) = 0;
    virtual void OnDownloadAppProgressChanged(const std::string& json) = 0;
    virtual void OnDownloadAppStateChanged(const std::string& json) = 0;
    virtual void OnDownloadQOBProgressChanged(const std::string& json) = 0;
    virtual void OnDownloadQOBStateChanged(const std::string& json) = 0;
};

}  // namespace Pirsk

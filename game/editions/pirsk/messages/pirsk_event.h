#pragma once
// PirskEvent: the events the wrapper raises for the library's answers, one per notification, to which
// the game subscribes (the China entry screens listen for login and wake-up). Made on first use, from
// whichever thread comes first, and kept for the process.
//
// Every answer but the two crash-report queries is raised on the main thread. Handlers may be added and
// removed from any thread; a raise walks the handlers present when it began. A handler that throws is
// logged (engine error log) and the others still run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/threading/copy_on_write_list.h"
#include "game/editions/pirsk/records/ad_ret.h"
#include "game/editions/pirsk/records/card_ret.h"
#include "game/editions/pirsk/records/group_ret.h"
#include "game/editions/pirsk/records/location_ret.h"
#include "game/editions/pirsk/records/login_ret.h"
#include "game/editions/pirsk/records/real_name_auth_ret.h"
#include "game/editions/pirsk/records/relation_ret.h"
#include "game/editions/pirsk/records/share_ret.h"
#include "game/editions/pirsk/records/wakeup_ret.h"

namespace Pirsk {

using LoginDelegate = std::function<void(const LoginRet&)>;
using WakeupDelegate = std::function<void(const WakeupRet&)>;
using ShareDelegate = std::function<void(const ShareRet&)>;
using RelationDelegate = std::function<void(const RelationRet&)>;
using NearbyDelegate = std::function<void(const RelationRet&)>;
using LocateDelegate = std::function<void(const LocationRet&)>;
using FeedbackDelegate = std::function<void(int, const std::string&)>;
using ShowADDelegate = std::function<void(const ADRet&)>;
using QueryGroupDelegate = std::function<void(const GroupRet&)>;
using CreateMRGroupDelegate = std::function<void(const GroupRet&)>;
using JoinMRGroupDelegate = std::function<void(const GroupRet&)>;
using RealNameAuthDelegate = std::function<void(const RealNameAuthRet&)>;
using AddMRCardDelegate = std::function<void(const CardRet&)>;
using ADBackPressedDelegate = std::function<void(const ADRet&)>;
using BindGroupDelegate = std::function<void(const GroupRet&)>;
using UnbindGroupDelegate = std::function<void(const GroupRet&)>;
using QueryYoroGroupKeyDelegate = std::function<void(const GroupRet&)>;
using CheckUpdateDelegate =
    std::function<void(std::int64_t, const std::string&, std::int64_t, int, const std::string&, int)>;
using DownloadAppProgressDelegate = std::function<void(std::int64_t, std::int64_t)>;
using DownloadAppStateDelegate = std::function<void(int, int, const std::string&)>;
using DownloadQOBProgressDelegate = std::function<void(const std::string&, std::int64_t, std::int64_t)>;
using DownloadQOBStateDelegate = std::function<void(const std::string&, int, int, const std::string&)>;
using CrashReportMessageDelegate = std::function<std::string()>;
using CrashReportDataDelegate = std::function<std::optional<std::vector<std::uint8_t>>()>;

class PirskEvent {
  public:
    static PirskEvent& Instance();

    // The events: Add returns a handle for Remove.
    engine::CopyOnWriteList<LoginDelegate> LoginEvent;
    engine::CopyOnWriteList<WakeupDelegate> WakeupEvent;
    engine::CopyOnWriteList<ShareDelegate> ShareEvent;
    engine::CopyOnWriteList<RelationDelegate> RelationEvent;
    engine::CopyOnWriteList<NearbyDelegate> NearbyEvent;
    engine::CopyOnWriteList<LocateDelegate> LocateEvent;
    engine::CopyOnWriteList<FeedbackDelegate> FeedbackEvent;
    engine::CopyOnWriteList<CrashReportMessageDelegate> CrashReportMessageEvent;
    engine::CopyOnWriteList<CrashReportDataDelegate> CrashReportDataEvent;
    engine::CopyOnWriteList<ShowADDelegate> ShowADEvent;
    engine::CopyOnWriteList<QueryGroupDelegate> QueryGroupEvent;
    engine::CopyOnWriteList<CreateMRGroupDelegate> CreateMRGroupEvent;
    engine::CopyOnWriteList<JoinMRGroupDelegate> JoinMRGroupEvent;
    engine::CopyOnWriteList<RealNameAuthDelegate> RealNameAuthEvent;
    engine::CopyOnWriteList<AddMRCardDelegate> AddMRCardEvent;
    engine::CopyOnWriteList<ADBackPressedDelegate> ADBackPressedEvent;
    engine::CopyOnWriteList<BindGroupDelegate> BindGroupEvent;
    engine::CopyOnWriteList<UnbindGroupDelegate> UnbindGroupEvent;
    engine::CopyOnWriteList<QueryYoroGroupKeyDelegate> QueryYoroGroupKeyEvent;
    engine::CopyOnWriteList<CheckUpdateDelegate> CheckUpdateEvent;
    engine::CopyOnWriteList<DownloadAppProgressDelegate> DownloadAppProgressEvent;
    engine::CopyOnWriteList<DownloadAppStateDelegate> DownloadAppStateEvent;
    engine::CopyOnWriteList<DownloadQOBProgressDelegate> DownloadQOBProgressEvent;
    engine::CopyOnWriteList<DownloadQOBStateDelegate> DownloadQOBStateEvent;

    // Each raises its event when it has handlers, and does nothing otherwise.
    void HandleLoginNotify(const LoginRet& ret);
    void HandleWakeupNofify(const WakeupRet& ret);
    void HandleShareNofify(const ShareRet& ret);
    void HandleRelationNofify(const RelationRet& ret);
    void HandleLocationNotify(const RelationRet& ret);
    void HandleLocationGotNotify(const LocationRet& ret);
    void HandleFeedbackNotify(int flag, const std::string& desc);
    void HandleShowADNotify(const ADRet& ret);
    void HandleQueryGroupInfoNotify(const GroupRet& ret);
    void HandleCreateMRGroupNotify(const GroupRet& ret);
    void HandleJoinMRGroupNotify(const GroupRet& ret);
    void HandleRealNameAuthNotify(const RealNameAuthRet& ret);
    void HandleAddMRCardNotify(const CardRet& ret);
    void HandleADBackPressedNotify(const ADRet& ret);
    void HandleBindGroupNotify(const GroupRet& ret);
    void HandleUnbindGroupNotify(const GroupRet& ret);
    void HandleQueryGroupKeyNotify(const GroupRet& ret);
    void HandleCheckNeedUpdateInfo(std::int64_t newApkSize, const std::string& newFeature,
                                   std::int64_t patchSize, int status, const std::string& updateDownloadUrl,
                                   int updateMethod);
    void HandleDownloadAppProgressChanged(std::int64_t receiveDataLen, std::int64_t totalDataLen);
    void HandleDownloadAppStateChanged(int state, int errorCode, const std::string& errorMsg);
    void HandleDownloadQOBProgressChanged(const std::string& url, std::int64_t receiveDataLen,
                                          std::int64_t totalDataLen);
    void HandleDownloadQOBStateChanged(const std::string& url, int state, int errorCode,
                                       const std::string& errorMsg);
    /// The text of the crash-report message handlers (the last one's), or empty text without one.
    std::string HandleCrashMessageNotify();
    /// The bytes of the crash-report data handlers (the last one's), or nothing without one.
    std::optional<std::vector<std::uint8_t>> HandleCrashDataNotify();
};

}  // namespace Pirsk

/*
 * Sets up the engine that the wrapper's tests run on and records what PirskEvent raises. PirskTest
 * builds the world first and then registers the platform, the Java classes and the types, so a
 * test body can use the wrapper at once. An EventRecorder subscribes on construction and
 * unsubscribes on destruction; in between, each raise is noted by name before its argument is
 * copied into a field. The two crash-report events are left out, since their handlers must return
 * an answer, and tests subscribe to those themselves.
 */
#pragma once
// A fresh engine on "Android" with the publisher's two Android classes, and a recorder of every PirskEvent.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/application.h"
#include "engine/threading/main_thread.h"
#include "game/editions/pirsk/messages/pirsk_event.h"
#include "game/editions/pirsk/register_pirsk_types.h"
#include "platform/pirsk-adapter/android/pirsk_publisher_classes.h"
#include "testkit/test_world.h"

namespace Pirsk::testing {

class PirskTest : public ::testing::Test {
  protected:
    PirskTest() {
        // The world member is already built when this body runs, so these settings apply to the
        // fresh engine. The wrapper's logger needs both the Android platform and a bound logging
        // class, or its lines turn into engine errors.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        platform::pirsk::RegisterPublisherClasses();
        RegisterPirskTypes();
    }

    /// Every line the wrapper's logger and the engine log received, for secret checks.
    std::string AllLogText() {
        // Engine lines add their message alone and logger lines their tag, a space and the text,
        // each ended by a newline so that a search cannot match across two lines.
        std::string text;
        for (const auto& line : world.log().Lines()) text += line.message + "\n";
        for (const auto& line : platform::pirsk::LoggerLines()) text += line.tag + " " + line.line + "\n";
        return text;
    }

    testkit::TestWorld world;
};

/// Subscribes to every event; counts raises by event name and keeps the last argument of each kind.
class EventRecorder {
  public:
    // The handlers capture this, so the recorder must stay at one address for as long as it is
    // subscribed.
    EventRecorder() {
        PirskEvent& e = PirskEvent::Instance();
        Keep(e.LoginEvent, [this](const LoginRet& r) {
            Note("LoginEvent");
            login = r;
        });
        Keep(e.WakeupEvent, [this](const WakeupRet& r) {
            Note("WakeupEvent");
            wakeup = r;
        });
        Keep(e.ShareEvent, [this](const ShareRet& r) {
            Note("ShareEvent");
            share = r;
        });
        Keep(e.RelationEvent, [this](const RelationRet& r) {
            Note("RelationEvent");
            relation = r;
        });
        // Shares the relation field with RelationEvent, so the later raise of the two overwrites
        // the earlier one. Tell them apart by counts or order.
        Keep(e.NearbyEvent, [this](const RelationRet& r) {
            Note("NearbyEvent");
            relation = r;
        });
        Keep(e.LocateEvent, [this](const LocationRet& r) {
            Note("LocateEvent");
            location = r;
        });
        Keep(e.FeedbackEvent, [this](int flag, const std::string& desc) {
            Note("FeedbackEvent");
            feedbackFlag = flag;
            texts = {desc};
        });
        Keep(e.ShowADEvent, [this](const ADRet& r) {
            Note("ShowADEvent");
            ad = r;
        });
        Keep(e.ADBackPressedEvent, [this](const ADRet& r) {
            Note("ADBackPressedEvent");
            ad = r;
        });
        Keep(e.QueryGroupEvent, [this](const GroupRet& r) {
            Note("QueryGroupEvent");
            group = r;
        });
        Keep(e.CreateMRGroupEvent, [this](const GroupRet& r) {
            Note("CreateMRGroupEvent");
            group = r;
        });
        Keep(e.JoinMRGroupEvent, [this](const GroupRet& r) {
            Note("JoinMRGroupEvent");
            group = r;
        });
        Keep(e.BindGroupEvent, [this](const GroupRet& r) {
            Note("BindGroupEvent");
            group = r;
        });
        Keep(e.UnbindGroupEvent, [this](const GroupRet& r) {
            Note("UnbindGroupEvent");
            group = r;
        });
        Keep(e.QueryYoroGroupKeyEvent, [this](const GroupRet& r) {
            Note("QueryYoroGroupKeyEvent");
            group = r;
        });
        Keep(e.RealNameAuthEvent, [this](const RealNameAuthRet& r) {
            Note("RealNameAuthEvent");
            auth = r;
        });
        Keep(e.AddMRCardEvent, [this](const CardRet& r) {
            Note("AddMRCardEvent");
            card = r;
        });
        Keep(e.CheckUpdateEvent, [this](std::int64_t apk, const std::string& feature, std::int64_t patch,
                                        int status, const std::string& url, int method) {
            Note("CheckUpdateEvent");
            // The two sizes are put side by side ahead of status and method, which is not the
            // order of the event's parameters. Tests compare against this order.
            numbers = {apk, patch, status, method};
            texts = {feature, url};
        });
        Keep(e.DownloadAppProgressEvent, [this](std::int64_t received, std::int64_t total) {
            Note("DownloadAppProgressEvent");
            numbers = {received, total};
        });
        Keep(e.DownloadAppStateEvent, [this](int state, int error, const std::string& message) {
            Note("DownloadAppStateEvent");
            numbers = {state, error};
            texts = {message};
        });
        Keep(e.DownloadQOBProgressEvent,
             [this](const std::string& url, std::int64_t received, std::int64_t total) {
                 Note("DownloadQOBProgressEvent");
                 numbers = {received, total};
                 texts = {url};
             });
        Keep(e.DownloadQOBStateEvent,
             [this](const std::string& url, int state, int error, const std::string& message) {
                 Note("DownloadQOBStateEvent");
                 numbers = {state, error};
                 texts = {url, message};
             });
    }

    // Unsubscribes everything, because PirskEvent outlives the recorder and a later raise would
    // otherwise call into a destroyed object.
    ~EventRecorder() {
        for (auto& remove : _removals) remove();
    }
    // A copy would hold the same handles and remove them a second time, while its handlers would
    // still write into the first recorder.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Total() const {
        int total = 0;
        for (const auto& [name, count] : counts) total += count;
        return total;
    }

    std::map<std::string, int> counts;
    std::vector<std::string> order;  ///< event names in raise order
    // Stays true when nothing was raised at all, so check it together with order or counts.
    bool allOnMainThread = true;
    LoginRet login;
    WakeupRet wakeup;
    ShareRet share;
    RelationRet relation;
    LocationRet location;
    ADRet ad;
    GroupRet group;
    RealNameAuthRet auth;
    CardRet card;
    int feedbackFlag = 0;
    // Replaced as a whole by each event that carries numbers, so it holds the last such raise
    // only.
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;

  private:
    // A template because each event's list has its own delegate type. The removals hide that type
    // behind a plain function, so one vector can hold them all.
    template <class List, class Fn>
    void Keep(List& list, Fn fn) {
        const auto handle = list.Add(std::move(fn));
        // The list is captured by reference, which works because the event object is kept for the
        // process, and the handle by value, because the local ends with this call.
        _removals.push_back([&list, handle] { list.Remove(handle); });
    }

    std::vector<std::function<void()>> _removals;

    // Runs on whichever thread raises the event and takes no lock. One raise off the main thread
    // clears the flag for good.
    void Note(const std::string& name) {
        ++counts[name];
        order.push_back(name);
        if (!engine::MainThread::IsMainThread()) allOnMainThread = false;
    }
};

}  // namespace Pirsk::testing

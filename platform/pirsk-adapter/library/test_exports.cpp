// Test control of the stand-in login library, under a prefix of its own ("PirskTest_"), never among the
// wrapper's 74 exports: installed platforms, scripted outcomes, raw messages from the library's thread,
// crash-report queries, the call log and a clean stop of the thread. Texts returned here are allocated
// with malloc and released by the test with free.

#include <nlohmann/json.hpp>

#include "platform/pirsk-adapter/library/adapter.h"

#define PIRSK_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using pirsk_adapter::Adapter;

nlohmann::json ParseOrEmpty(const char* text) {
    if (text == nullptr) return nlohmann::json::object();
    return nlohmann::json::parse(text, nullptr, false);
}

char* Dump(const nlohmann::json& json) {
    return Adapter::Get().AllocateText(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

/// Forgets the call log and every scripted outcome (the thread keeps running).
PIRSK_TEST_EXPORT void PirskTest_Reset() {
    Adapter::Get().Reset();
}

PIRSK_TEST_EXPORT void PirskTest_SetInstalled(int platform, int installed) {
    Adapter::Get().SetInstalled(platform, installed != 0);
}

/// Members (a JSON object) that replace those of the next login answers: flag, ids, pf, pf_key, token.
PIRSK_TEST_EXPORT void PirskTest_SetLoginOutcome(const char* json) {
    Adapter::Get().SetLoginOutcome(ParseOrEmpty(json));
}

/// Members (a JSON object) of the stored login that "GetLoginRecord" answers.
PIRSK_TEST_EXPORT void PirskTest_SetStoredLogin(const char* json) {
    Adapter::Get().SetStoredLogin(ParseOrEmpty(json));
}

/// The text an export returns from now on; null makes it return a null pointer.
PIRSK_TEST_EXPORT void PirskTest_SetTextResult(const char* exportName, const char* text) {
    Adapter::Get().SetTextResult(exportName, text);
}

/// The number a bool, int or 64-bit export returns from now on.
PIRSK_TEST_EXPORT void PirskTest_SetIntResult(const char* exportName, long long value) {
    Adapter::Get().SetIntResult(exportName, value);
}

/// Raw text that the library's thread sends the callback, as it is (lost before "setBridge").
PIRSK_TEST_EXPORT void PirskTest_Push(const char* text) {
    Adapter::Get().Push(text == nullptr ? std::string() : std::string(text));
}

/// A crash-report query ({"PirskMethod": method}) sent from the library's thread; its answer is kept.
PIRSK_TEST_EXPORT void PirskTest_RequestCrashQuery(const char* method) {
    Adapter::Get().RequestCrashQuery(method == nullptr ? std::string() : std::string(method));
}

/// 1 once everything queued has been sent and answered, 0 on time-out.
PIRSK_TEST_EXPORT int PirskTest_WaitIdle(int timeoutMs) {
    return Adapter::Get().WaitIdle(timeoutMs) ? 1 : 0;
}

/// The answers of the crash-report queries so far, as a JSON array of texts; forgets them.
PIRSK_TEST_EXPORT char* PirskTest_TakeCrashAnswers() {
    return Dump(Adapter::Get().TakeCrashAnswers());
}

/// Every call so far, in order: [{"name": export, "args": [...]}]. Texts are strings (null for a null
/// pointer), numbers numbers, byte arrays lists of their bytes (null for a null pointer).
PIRSK_TEST_EXPORT char* PirskTest_CallLog() {
    return Dump(Adapter::Get().CallLog());
}

PIRSK_TEST_EXPORT void PirskTest_ClearCallLog() {
    Adapter::Get().ClearCallLog();
}

/// Texts handed out with malloc so far (each one the caller's to free).
PIRSK_TEST_EXPORT int PirskTest_TextsAllocated() {
    return Adapter::Get().TextsAllocated();
}

PIRSK_TEST_EXPORT int PirskTest_ThreadRunning() {
    return Adapter::Get().ThreadRunning() ? 1 : 0;
}

/// Stops and joins the library's thread, as unloading the library does.
PIRSK_TEST_EXPORT void PirskTest_Stop() {
    Adapter::Get().Stop();
}

/*
 * Opens the login library by the path the wrapper's own lookup yields and drives its test exports
 * by name. The loader hands back the already loaded library for the same path, so settings made
 * here are the ones the wrapper's stubs meet. Construction resets the library, and destruction
 * waits for it to go idle before giving the handle up. Setters and getters go through Call, while
 * JSON answers also pass through TakeJson, which frees the text.
 */
#pragma once
// The stand-in login library's test controls ("PirskTest_" exports), reached through the same loaded
// library as the wrapper's stubs.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/editions/pirsk/platform/android_connector.h"

namespace Pirsk::testing {

class AdapterControl {
  public:
    AdapterControl()
        : _handle(dlopen(AndroidConnector::FindLibrary(AndroidConnector::kLibraryName).c_str(),
                         RTLD_NOW | RTLD_LOCAL)) {
        // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a
        // constructor; the null handle therefore has to be checked again below.
        EXPECT_NE(_handle, nullptr) << dlerror();
        // Skipped without a handle, since Call aborts the process when it has nothing to look the
        // name up in.
        if (_handle != nullptr) Call<void (*)()>("PirskTest_Reset")();
    }
    ~AdapterControl() {
        // WaitIdle goes through Call, which would abort on a null handle.
        if (_handle == nullptr) return;
        WaitIdle();
        dlclose(_handle);
    }
    AdapterControl(const AdapterControl&) = delete;
    AdapterControl& operator=(const AdapterControl&) = delete;

    void* handle() const { return _handle; }

    void SetInstalled(int platform, bool installed) {
        Call<void (*)(int, int)>("PirskTest_SetInstalled")(platform, installed ? 1 : 0);
    }
    // The members travel as JSON text; the dumped temporary lives until the call returns, no
    // longer.
    void SetLoginOutcome(const nlohmann::json& members) {
        Call<void (*)(const char*)>("PirskTest_SetLoginOutcome")(members.dump().c_str());
    }
    void SetStoredLogin(const nlohmann::json& members) {
        Call<void (*)(const char*)>("PirskTest_SetStoredLogin")(members.dump().c_str());
    }
    void SetTextResult(const char* exportName, const char* text) {
        Call<void (*)(const char*, const char*)>("PirskTest_SetTextResult")(exportName, text);
    }
    void SetIntResult(const char* exportName, long long value) {
        Call<void (*)(const char*, long long)>("PirskTest_SetIntResult")(exportName, value);
    }
    void Push(const std::string& text) { Call<void (*)(const char*)>("PirskTest_Push")(text.c_str()); }
    void RequestCrashQuery(const char* method) {
        Call<void (*)(const char*)>("PirskTest_RequestCrashQuery")(method);
    }
    void WaitIdle() { EXPECT_EQ(Call<int (*)(int)>("PirskTest_WaitIdle")(5000), 1); }
    nlohmann::json TakeCrashAnswers() { return TakeJson("PirskTest_TakeCrashAnswers"); }
    nlohmann::json CallLog() { return TakeJson("PirskTest_CallLog"); }
    /// The names of the calls so far, in order.
    std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const auto& call : CallLog()) names.push_back(call["name"].get<std::string>());
        return names;
    }
    void ClearCallLog() { Call<void (*)()>("PirskTest_ClearCallLog")(); }
    int TextsAllocated() { return Call<int (*)()>("PirskTest_TextsAllocated")(); }
    bool ThreadRunning() { return Call<int (*)()>("PirskTest_ThreadRunning")() != 0; }
    void Stop() { Call<void (*)()>("PirskTest_Stop")(); }

  private:
    template <class Fn>
    Fn Call(const char* name) {
        void* symbol = _handle == nullptr ? nullptr : dlsym(_handle, name);
        // A missing library and a missing export end the same way: there is no function to return,
        // and going on would call through null.
        if (symbol == nullptr) {
            ADD_FAILURE() << "no test export " << name;
            std::abort();
        }
        // The cast is unchecked, so Fn must match the export's real signature.
        return reinterpret_cast<Fn>(symbol);
    }
    nlohmann::json TakeJson(const char* name) {
        char* text = Call<char* (*)()>(name)();
        // Parsing builds its own copy of the data, so the buffer can be freed right after.
        nlohmann::json json = nlohmann::json::parse(text);
        std::free(text);
        return json;
    }

    void* _handle = nullptr;
};

}  // namespace Pirsk::testing

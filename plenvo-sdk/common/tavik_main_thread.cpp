/*
 * Holds the recorded thread id, its dispatcher and a recorded flag in three atomics, read without
 * a lock. Initialize fills them after asking the engine whether the caller is on the main thread,
 * and the thread checks answer from that record. SetContext swaps the dispatcher alone and leaves
 * the thread and the flag as they are.
 */
#include "plenvo-sdk/common/tavik_main_thread.h"

#include <atomic>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "engine/threading/main_thread.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {
namespace {

std::atomic<bool> g_recorded{false};
std::atomic<std::thread::id> g_mainThread{};
std::atomic<engine::MainThreadDispatcher*> g_context{nullptr};

void ForgetRecord() {
    // Lowered first: a thread that reads the emptied id also sees the flag down.
    g_recorded.store(false, std::memory_order_release);
    g_mainThread.store({}, std::memory_order_release);
    g_context.store(nullptr, std::memory_order_release);
}

}  // namespace

void TavikMainThread::Initialize() {
    if (!engine::MainThread::IsMainThread()) {
        PvLog::Error(
            "TavikMainThread: Initialize called off the main thread; the main thread stays as recorded");
        return;
    }
    // Returning here also keeps a context put in place by SetContext after the first call.
    if (g_recorded.load(std::memory_order_acquire)) return;
    static std::once_flag resetHook;
    // The record can be made again after a reset; the once_flag keeps each new recording from
    // adding another hook.
    std::call_once(resetHook, [] { engine::Engine::AddResetHook(ForgetRecord); });
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
    g_context.store(&engine::MainThreadDispatcher::Instance(), std::memory_order_release);
    // Stored last, so a thread that reads true with acquire also sees the id and the context
    // stored above.
    g_recorded.store(true, std::memory_order_release);
}

void TavikMainThread::EnsureInitialized() {
    Initialize();
}

void TavikMainThread::AssertIsMainThread() {
    if (!engine::Application::IsDevelopmentBuild()) return;
    // Before a thread is recorded there is nothing to compare with, so no error is written.
    if (IsInitialized() && !IsMainThread())
        PvLog::Error("TavikMainThread: called off the main thread where the main thread is required");
}

bool TavikMainThread::IsInitialized() {
    return g_recorded.load(std::memory_order_acquire);
}

std::thread::id TavikMainThread::MainThreadId() {
    return g_mainThread.load(std::memory_order_acquire);
}

bool TavikMainThread::IsMainThread() {
    // False on the main thread too until Initialize has recorded it.
    return IsInitialized() && std::this_thread::get_id() == MainThreadId();
}

engine::MainThreadDispatcher* TavikMainThread::Context() {
    return g_context.load(std::memory_order_acquire);
}

void TavikMainThread::SetContext(engine::MainThreadDispatcher* context) {
    g_context.store(context, std::memory_order_release);
}

}  // namespace Plenvo::Games

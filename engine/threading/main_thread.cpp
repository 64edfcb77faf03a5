#include "engine/threading/main_thread.h"

#include <atomic>

namespace engine {
namespace {

// Initialised during static start-up, which runs on the thread that enters main().
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

}  // namespace

void MainThread::Record() {
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}
std::thread::id MainThread::Id() {
    return g_mainThread.load(std::memory_order_acquire);
}
bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == Id();
}

}  // namespace engine

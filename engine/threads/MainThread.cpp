/*
 * Keeps one process-wide atomic thread id, replaced by each mark, so any thread can compare itself
 * without a data race.
 */
#include "engine/threads/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {
std::atomic<std::thread::id> mainThread{};
}

void MainThread::MarkCurrent() { mainThread.store(std::this_thread::get_id()); }

bool MainThread::IsCurrent() {
    const std::thread::id marked = mainThread.load();
    return marked != std::thread::id{} && marked == std::this_thread::get_id();
}

}  // namespace engine

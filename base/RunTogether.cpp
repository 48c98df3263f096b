/*
 * Runs a list of tasks in parallel and waits for them all; if several throw, the exception of the
 * lowest-numbered one is passed on.
 */
#include "base/RunTogether.h"

#include <exception>
#include <thread>

namespace vr {

void RunTogether(const std::vector<std::function<void()>>& tasks)
{
    std::vector<std::thread> threads;
    // One slot per task, sized before any thread starts, so the threads share no element and need
    // no lock.
    std::vector<std::exception_ptr> errors(tasks.size());
    auto guarded = [&](size_t i) {
        try {
            tasks[i]();
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    for (size_t i = 1; i < tasks.size(); ++i) {
        try {
            threads.emplace_back(guarded, i);
        } catch (...) {
            guarded(i);
        }
    }
    if (!tasks.empty())
        guarded(0);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
}

} // namespace vr

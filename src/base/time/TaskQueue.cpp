/*
 * Passes work from any thread to the one that drains the queue. post appends under the mutex, and
 * runPending swaps the whole list out and runs it, sending whatever a task throws to report, which
 * tries the installed handler before the log. The mutex does not cover the handler, so set it on
 * the draining thread.
 */
#include "base/time/TaskQueue.h"

#include <exception>

#include "base/core/Debug.h"

namespace zu {

TaskQueue& TaskQueue::main() {
    static TaskQueue queue;
    return queue;
}

void TaskQueue::post(Task task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t TaskQueue::runPending() {
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The lock ends with this block, so a task may itself call post or clear without
        // deadlocking; clear no longer reaches tasks in this batch.
        batch.swap(tasks_);
    }
    for (auto& t : batch) {
        try {
            t();
        } catch (...) {
            report(std::current_exception());
        }
    }
    return batch.size();
}

void TaskQueue::setErrorHandler(ErrorHandler handler) {
    errorHandler_ = std::move(handler);
}

void TaskQueue::report(const std::exception_ptr& error) {
    if (errorHandler_) {
        try {
            errorHandler_(error);
            return;
        } catch (...) {
            // A handler that fails itself falls back to the log.
        }
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::log(std::string("Error in main-thread task: ") + e.what());
    } catch (...) {
        Debug::log("Error in main-thread task: unknown exception");
    }
}

size_t TaskQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void TaskQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
}

}  // namespace zu

/*
 * Collects tasks under a mutex and runs them a batch at a time; a batch being run no longer counts
 * in pending(), and clear() cannot stop it.
 */
#include "platform/core/TaskQueue.h"

#include <exception>

#include "engine/core/Debug.h"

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
        // Swapping the list out lets the tasks run with the mutex free, so a task may call post()
        // without deadlock.
        batch.swap(tasks_);
    }
    for (auto& t : batch) {
        try {
            t();
        } catch (const std::exception& e) {
            Debug::log(std::string("Error in main-thread task: ") + e.what());
        }
    }
    return batch.size();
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

#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace zu {

// Work handed to the main thread: worker threads (HTTP replies, asset
// decoding) post here, and the frame loop runs what is pending once a frame.
// Nothing else crosses threads.
class TaskQueue {
public:
    using Task = std::function<void()>;

    // The queue the frame loop drains.
    static TaskQueue& main();

    // Any thread.
    void post(Task task);
    // Main thread: runs the tasks posted before this call, in order, and
    // returns how many ran. Tasks they post run on the next call. A task
    // that throws is logged and the rest still run.
    size_t runPending();
    size_t pending() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace zu

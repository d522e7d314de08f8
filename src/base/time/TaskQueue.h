#pragma once

#include <cstddef>
#include <exception>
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
    // that throws, whatever it throws, goes to the error handler (or the
    // log when there is none) and the rest still run.
    size_t runPending();
    using ErrorHandler = std::function<void(const std::exception_ptr& error)>;
    // The runtime hands task errors to the frame loop's uncaught-error
    // report; null goes back to logging them.
    void setErrorHandler(ErrorHandler handler);
    size_t pending() const;
    void clear();

  private:
    void report(const std::exception_ptr& error);

    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    ErrorHandler errorHandler_;
};

}  // namespace zu

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zu {

class TaskQueue;

struct HttpRequest {
    std::string method = "GET";  // GET, PUT or POST
    std::string url;             // scheme, host, port and path; the query goes in `query`
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    long timeoutMs = 0;  // 0: the client's default
};

struct HttpResponse {
    long status = 0;    // 0 when no reply came
    std::string body;   // the reply as text
    std::string error;  // why no reply came; "" when one did
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// A request under way. Cancelling it keeps its completion from running.
class HttpCall {
  public:
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

  private:
    std::atomic<bool> cancelled_{false};
};

// HTTP over libcurl on worker threads. Every completion runs on the queue
// given at construction (the main-thread queue in the game), so callers never
// see another thread. HTTPS is required except to the loopback interface, and
// nothing here logs a URL: queries carry tokens.
class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr long DEFAULT_TIMEOUT_MS = 10000;

    // No reply of the services comes near this; a longer one is cut off and
    // fails, so that nothing holds, parses or logs megabytes.
    static constexpr size_t MAX_REPLY_BYTES = 1024 * 1024;

    // Each worker runs one request at a time; a few, so that one slow reply
    // does not hold up the rest.
    explicit HttpClient(TaskQueue& queue, int workers = 4);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the game, completing on TaskQueue::main().
    static HttpClient& shared();

    // A refused address completes with an error and never leaves the machine.
    std::shared_ptr<HttpCall> send(HttpRequest request, Callback done);

    // The timeout of requests that give none (10 s unless set).
    void setDefaultTimeoutMs(long ms) { defaultTimeoutMs_ = ms; }

    // Requests not yet completed on the queue's side.
    size_t inFlight() const { return *inFlight_; }
    // At exit, on the queue's thread: runs the queue until no request is in
    // flight, so that the last writes (the exit save's cloud copy, the last
    // events) still go out; a completion that sends another request (a
    // write waiting for a fresh token) is waited for too. What is still
    // under way when the limit has passed is dropped with one log line, and
    // the workers stop. Returns how many were dropped.
    size_t finish(std::chrono::milliseconds limit);
    // Blocks until a worker posts a completion or the timeout passes.
    bool waitForActivity(std::chrono::milliseconds timeout);

    // A key or token that travels in requests: neither it nor its encoded
    // form may show in the log, where a server's error text echoing the
    // request would put it.
    static void keepOutOfLog(const std::string& secret);

    static std::string percentEncode(std::string_view text);
    static std::string buildUrl(const HttpRequest& request);
    // https anywhere, http only to 127.0.0.0/8, ::1 or localhost.
    static bool isAllowedUrl(const std::string& url);
    static std::string hostOf(const std::string& url);

  private:
    struct Job {
        HttpRequest request;
        Callback done;
        std::shared_ptr<HttpCall> call;
    };
    void workerLoop();
    // Tells every worker to end, once its request (if any) is done.
    void stopWorkers();
    HttpResponse perform(const Job& job);
    void complete(Job job, HttpResponse response);

    TaskQueue& queue_;
    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable activity_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    // Shared with the posted completions, which may outlive the client.
    std::shared_ptr<std::atomic<size_t>> inFlight_ = std::make_shared<std::atomic<size_t>>(0);
    size_t posted_ = 0;
    std::atomic<long> defaultTimeoutMs_{DEFAULT_TIMEOUT_MS};
};

}  // namespace zu

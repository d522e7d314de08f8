#include "services/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "base/core/Debug.h"
#include "base/time/TaskQueue.h"
#include "base/utils/LogMask.h"

namespace zu {

namespace {

void initCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

const char* TOO_LARGE = "reply too large";

struct Body {
    std::string* text;
    bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    // Replies without a length are cut off here; a shorter count than given
    // makes curl end the transfer.
    if (body->text->size() + size * count > HttpClient::MAX_REPLY_BYTES) {
        body->tooLarge = true;
        return 0;
    }
    body->text->append(data, size * count);
    return size * count;
}

struct Abort {
    const HttpCall* call;
    const std::atomic<bool>* stopping;
};

int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* a = static_cast<Abort*>(user);
    return (a->call->cancelled() || a->stopping->load()) ? 1 : 0;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

HttpClient::HttpClient(TaskQueue& queue, int workers) : queue_(queue) {
    initCurlOnce();
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    stopWorkers();
    for (auto& t : workers_) t.join();
}

void HttpClient::stopWorkers() {
    {
        // Set under the workers' lock: a worker between its check and its
        // wait would otherwise miss the wake-up and never end.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

HttpClient& HttpClient::shared() {
    static HttpClient client(TaskQueue::main());
    return client;
}

std::shared_ptr<HttpCall> HttpClient::send(HttpRequest request, Callback done) {
    auto call = std::make_shared<HttpCall>();
    ++*inFlight_;
    Job job{std::move(request), std::move(done), call};
    if (!isAllowedUrl(job.request.url)) {
        HttpResponse refused;
        refused.error = "refused: plain HTTP is only allowed to the loopback interface";
        complete(std::move(job), std::move(refused));
        return call;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return call;
}

size_t HttpClient::finish(std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        queue_.runPending();
        if (*inFlight_ == 0) return 0;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        // Short waits: a completion posted just before the wait began is
        // seen on the next round.
        waitForActivity(std::min(left, std::chrono::milliseconds(20)));
    }
    const size_t dropped = *inFlight_;
    Debug::log("Dropped " + std::to_string(dropped) + " request(s) still under way at exit after " +
               std::to_string(limit.count()) + " ms");
    stopWorkers();
    return dropped;
}

bool HttpClient::waitForActivity(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    size_t seen = posted_;
    return activity_.wait_for(lock, timeout, [&] { return posted_ != seen; });
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResponse response = job.call->cancelled() ? HttpResponse{} : perform(job);
        complete(std::move(job), std::move(response));
    }
}

void HttpClient::complete(Job job, HttpResponse response) {
    // The completion runs on the queue's thread; the in-flight count drops
    // there, so a test pumping the queue sees the callback before the count.
    queue_.post([count = inFlight_, job = std::move(job), response = std::move(response)]() {
        --*count;
        if (!job.call->cancelled() && job.done) job.done(response);
    });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++posted_;
    }
    activity_.notify_all();
}

HttpResponse HttpClient::perform(const Job& job) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a request";
        return response;
    }
    std::string url = buildUrl(job.request);
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const auto& h : job.request.headers) headers = curl_slist_append(headers, h.c_str());
    Abort abort{job.call.get(), &stopping_};
    Body body{&response.body};
    long timeoutMs = job.request.timeoutMs > 0 ? job.request.timeoutMs : defaultTimeoutMs_.load();

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave HTTPS
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_REPLY_BYTES));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    if (job.request.method == "POST" || job.request.method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, job.request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job.request.body.size()));
    } else if (job.request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, job.request.method.c_str());
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.body.clear();
        // curl's own text names the host at most, never the query.
        response.error = rc == CURLE_OPERATION_TIMEDOUT                   ? "timed out"
                         : body.tooLarge || rc == CURLE_FILESIZE_EXCEEDED ? TOO_LARGE
                                                                          : curl_easy_strerror(rc);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::keepOutOfLog(const std::string& secret) {
    hideInLog(secret);
    hideInLog(percentEncode(secret));
}

std::string HttpClient::percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpClient::buildUrl(const HttpRequest& request) {
    std::string url = request.url;
    char sep = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [k, v] : request.query) {
        url += sep;
        url += percentEncode(k) + "=" + percentEncode(v);
        sep = '&';
    }
    return url;
}

std::string HttpClient::hostOf(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return "";
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
    // Whatever stands before '@' is user information, not the host.
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        return lower(authority.substr(0, close == std::string::npos ? close : close + 1));
    }
    return lower(authority.substr(0, authority.find(':')));
}

bool HttpClient::isAllowedUrl(const std::string& url) {
    std::string scheme = lower(url.substr(0, url.find("://")));
    std::string host = hostOf(url);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as a plain dotted quad.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

}  // namespace zu

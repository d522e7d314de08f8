/*
 * Tests HttpClient in three steps: its URL rules without a network, the start and stop of its
 * workers, and whole requests against a ServiceEmulator. send() returns before the completion has
 * run; completions wait on TaskQueue::main() until drain() runs them on the test's thread. A
 * transport failure comes back as error text in the response, while an HTTP error comes back as
 * its status with the error text empty.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "base/core/ValueJson.h"
#include "base/time/TaskQueue.h"
#include "services/net/HttpClient.h"
#include "services/sdk/HttpBackends.h"
#include "support/services/ServiceEmulator.h"

using namespace zu;
using namespace zu::test;

TEST(HttpClientRules, HttpsEverywherePlainHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c :
         {Case{"https://partner.example/api", true}, Case{"HTTPS://partner.example", true},
          Case{"http://127.0.0.1:8080/x.json", true}, Case{"http://127.4.5.6/", true},
          Case{"http://localhost:99", true}, Case{"http://[::1]:99/", true},
          Case{"http://partner.example/api", false},
          Case{"http://127.0.0.1@partner.example/", false},
          Case{"http://127.0.0.1.partner.example/", false}, Case{"http://10.0.0.1/", false},
          Case{"ftp://127.0.0.1/", false}, Case{"file:///etc/passwd", false},
          Case{"127.0.0.1/x", false}, Case{"", false}}) {
        EXPECT_EQ(HttpClient::isAllowedUrl(c.url), c.allowed) << c.url;
    }
}

TEST(HttpClientRules, EveryQueryValueIsPercentEncoded) {
    HttpRequest r;
    r.url = "https://h/p";
    r.query = {{"v", "a b&c=d/é?#%+"}, {"auth", "x"}};
    // Encoding works on bytes: "é" is two bytes in UTF-8 and becomes %C3%A9. A space becomes %20,
    // and a real plus must become %2B because many servers read a bare one as a space. The pairs
    // keep the order in which they were given.
    EXPECT_EQ(HttpClient::buildUrl(r), "https://h/p?v=a%20b%26c%3Dd%2F%C3%A9%3F%23%25%2B&auth=x");
    EXPECT_EQ(HttpClient::percentEncode("AZaz09-._~"), "AZaz09-._~");
}

// A client ended as soon as it is made, its workers still starting, stops
// them all: none may miss the word to end and keep the client's end, and the
// game's exit, waiting for good.
TEST(HttpClientLifetime, AClientEndedAsItStartsStopsEveryWorker) {
    // The thread is left behind if a worker hangs: it owns what it uses.
    auto ended = std::make_shared<std::promise<void>>();
    auto done = ended->get_future();
    std::thread([ended] {
        TaskQueue queue;
        // Each client is destroyed at the end of its own iteration, right after its 4 workers were
        // started. Whether a worker misses the stop depends on timing, hence the many rounds.
        for (int i = 0; i < 2000; ++i) HttpClient client(queue, 4);
        ended->set_value();
    }).detach();
    // A hang shows up as a timeout here. Joining the thread instead would make the test hang with
    // it.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "a worker never ended";
}

namespace {
class HttpClientTest : public ::testing::Test {
  protected:
    // The main queue outlives the test, and a completion left on it could later run with
    // references to variables that are gone.
    void TearDown() override { TaskQueue::main().clear(); }
    HttpResponse fetch(HttpRequest req) {
        HttpResponse got;
        bool done = false;
        client_.send(std::move(req), [&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        // The completion writes to locals of this method, so it has to run before the return.
        // EXPECT is used because ASSERT works only in functions that return void.
        EXPECT_TRUE(drain(client_, TaskQueue::main()));
        EXPECT_TRUE(done);
        return got;
    }
    HttpRequest get(const std::string& path) {
        HttpRequest r;
        r.url = emulator_.baseUrl() + path;
        return r;
    }
    ServiceEmulator emulator_;
    // Declared after the emulator and therefore destroyed before it, so the client's workers end
    // while the server still exists.
    HttpClient client_{TaskQueue::main()};
};
}  // namespace

TEST_F(HttpClientTest, QueryReachesTheServerIntactAndRepliesArriveOnTheQueue) {
    HttpRequest r = get("/api/v1/postbacks/global/");
    r.query = {{"v", "a b&c=d/é?#%+"}};
    std::thread::id ranOn;
    bool called = false;
    client_.send(r, [&](const HttpResponse& resp) {
        called = true;
        ranOn = std::this_thread::get_id();
        EXPECT_TRUE(resp.ok());
        EXPECT_EQ(resp.body, R"({"status":"ok"})");
    });
    // Even a reply that is already there must not run its completion until the queue is drained.
    EXPECT_FALSE(called);
    ASSERT_TRUE(drain(client_, TaskQueue::main()));
    EXPECT_TRUE(called);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(emulator_.requests().back().query.at("v"), "a b&c=d/é?#%+");
}

TEST_F(HttpClientTest, CancelledRequestRunsNoCompletion) {
    int calls = 0;
    auto call = client_.send(get("/remote-config"), [&](const HttpResponse&) { ++calls; });
    client_.send(get("/remote-config"), [&](const HttpResponse&) { ++calls; });
    // However far the first request has got by now, its completion must not run; the single call
    // counted below belongs to the second request.
    call->cancel();
    ASSERT_TRUE(drain(client_, TaskQueue::main()));
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, RefusedAddressNeverLeavesTheMachine) {
    HttpRequest r;
    r.url = "http://partner.example/api";
    HttpResponse got = fetch(r);
    EXPECT_EQ(got.status, 0);
    EXPECT_NE(got.error.find("refused"), std::string::npos);
    EXPECT_TRUE(emulator_.requests().empty());
}

TEST_F(HttpClientTest, TransportFaultsComeBackAsResults) {
    // Keeps the wait for the Timeout fault below short.
    client_.setDefaultTimeoutMs(300);
    HttpRequest refused;
    refused.url = ServiceEmulator::refusedUrl() + "/x";
    HttpResponse r = fetch(refused);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());

    emulator_.fault(ServiceEmulator::Fault::Timeout);
    r = fetch(get("/remote-config"));
    EXPECT_EQ(r.error, "timed out");

    emulator_.fault(ServiceEmulator::Fault::ServerError);
    r = fetch(get("/remote-config"));
    EXPECT_EQ(r.status, 500);
    // A 500 is an answer from the server, not a transport fault, so the error text stays empty and
    // describeFailure() falls back on the status.
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(describeFailure(r), "HTTP 500");

    emulator_.fault(ServiceEmulator::Fault::Garbage);
    r = fetch(get("/remote-config"));
    // ok() says nothing about the body: garbage arrives as a success and is found only by parsing
    // it.
    EXPECT_TRUE(r.ok());
    EXPECT_THROW(parseJson(r.body), std::runtime_error);
    // The timed-out request is still held by the server.
    EXPECT_EQ(emulator_.requestsTo("/remote-config").size(), 2u);
}

TEST_F(HttpClientTest, EmulatedDatabaseRefusesBadTokensAndForbiddenKeys) {
    HttpRequest signUp = get("/v1/accounts:signUp");
    signUp.method = "POST";
    signUp.query = {{"key", ServiceEmulator::API_KEY}};
    std::string token = parseJson(fetch(signUp).body)["idToken"].asString();

    struct Case {
        std::string path, token, body;
        long status;
    };
    // The token is checked as well as the body, and a key with a dot or a dollar sign is refused
    // at the top level and deeper down.
    for (const Case& c : {Case{"/a/b.json", token, R"({"x":{"y":1}})", 200},
                          Case{"/a/b.json", "forged", R"({"x":1})", 401},
                          Case{"/a/b.json", token, R"({"x.y":1})", 400},
                          Case{"/a/b.json", token, R"({"x":{"$y":1}})", 400},
                          Case{"/a/b.json", token, "not json", 400}}) {
        HttpRequest put = get(c.path);
        put.method = "PUT";
        put.query = {{"auth", c.token}};
        put.body = c.body;
        EXPECT_EQ(fetch(put).status, c.status) << c.body << " " << c.token;
    }
    // Only the first case may have written. Had the {"x":1} of the forged token been stored, it
    // would have replaced the object under "x".
    EXPECT_EQ(stringifyJson(emulator_.database("/a")), R"({"b":{"x":{"y":1}}})");
}

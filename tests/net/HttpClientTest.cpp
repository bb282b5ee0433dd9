/*
 * Exercises HttpClient against servers on the loopback address and checks what reaches the
 * callback. A test builds requests with get(), whose callback writes into the fixture's
 * Completions, then sends them and calls drain(), which delivers the results on the test's own
 * thread. Where timing matters, the LoopbackServer handler stops at a gate: awaitWaiting() tells
 * the test that the request has arrived, and openGate() lets the answer go. Servers are declared
 * before clients, so a client is gone before its server shuts down.
 */
#include "engine/core/Trace.h"
#include "engine/net/HttpClient.h"
#include "tests/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace eng {
namespace {

using testing::LoopbackServer;

// Records the completions it is given, and on which thread.
struct Completions {
    std::vector<HttpResponse> responses;
    std::vector<std::thread::id> threads;

    // The callback captures this, so the Completions must outlive any delivery; as a fixture
    // member it outlives the clients, which are locals of the test bodies. The vectors have no
    // lock and rely on delivery happening on the test's thread.
    HttpCallback callback() {
        return [this](HttpClient&, const HttpResponse& response) {
            responses.push_back(response);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

HttpRequest get(const std::string& url, const std::string& tag, Completions& completions) {
    HttpRequest request;
    request.url = url;
    request.tag = tag;
    request.onCompleted = completions.callback();
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    // The sink is global and points into this fixture, so TearDown has to clear it before the
    // member is destroyed, or later trace events would go to a dead object.
    void SetUp() override { trace::setSink(&sink); }
    void TearDown() override { trace::setSink(nullptr); }
    MemoryTraceSink sink;
    Completions completions;
};

TEST_F(HttpClientTest, ARequestReachesTheServerAndCompletesOnTheCallingThreadOnlyWhenDelivered) {
    LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
        server.waitAtGate();
        response.set_content("thanks", "text/plain");
    });
    HttpClient client;
    client.send(get(server.url() + "/collect?v=1&cd=x", "POST test1", completions));
    // Without this wait the next delivery might run before the request had even reached the
    // server, and an empty result would prove little. Now the handler is known to be at the gate
    // with its answer still unsent.
    server.awaitWaiting(1);
    client.deliverCompleted();  // the server has not answered yet
    EXPECT_TRUE(completions.responses.empty());
    EXPECT_EQ(client.inFlight(), 1u);

    server.openGate();
    ASSERT_TRUE(client.drain(5));
    ASSERT_EQ(completions.responses.size(), 1u);
    const HttpResponse& response = completions.responses[0];
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.body, "thanks");
    EXPECT_EQ(response.tag, "POST test1");
    EXPECT_TRUE(response.error.empty());
    // Equal ids show that the callback ran inside drain() on this thread, not on one that carried
    // out the transfer.
    EXPECT_EQ(completions.threads[0], std::this_thread::get_id());
    EXPECT_EQ(server.requestLines(), std::vector<std::string>{"GET /collect?v=1&cd=x HTTP/1.1"});
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, SendAndCompletionAreTraced) {
    LoopbackServer server;
    HttpClient client;
    std::string url = server.url() + "/a?b=c";
    client.send(get(url, "T", completions));
    ASSERT_TRUE(client.drain(5));
    std::vector<Json> events = sink.events("http");
    ASSERT_EQ(events.size(), 2u);
    // The whole object is compared, so a field added to the send event fails here; the done event
    // below is checked key by key and may carry more.
    EXPECT_EQ(events[0], Json({{"t", 0.0},
                               {"ev", "http"},
                               {"op", "send"},
                               {"method", "GET"},
                               {"url", url},
                               {"tag", "T"}}));
    EXPECT_EQ(events[1]["op"], "done");
    EXPECT_EQ(events[1]["url"], url);
    EXPECT_EQ(events[1]["tag"], "T");
    EXPECT_EQ(events[1]["status"], 200);
}

TEST_F(HttpClientTest, WhatARequestHoldsLivesUntilItsCompletionHasBeenDelivered) {
    LoopbackServer server;
    HttpClient client;
    auto reporter = std::make_shared<int>(7);
    std::weak_ptr<int> watch = reporter;
    HttpRequest request = get(server.url() + "/", "", completions);
    // Moving the pointer in, and the request into send(), leaves the test with only the weak
    // watch. The check right after send() holds even if the answer is already back, because the
    // release waits for delivery.
    request.keepAlive = std::move(reporter);
    client.send(std::move(request));
    EXPECT_FALSE(watch.expired());
    ASSERT_TRUE(client.drain(5));
    EXPECT_EQ(completions.responses.size(), 1u);
    EXPECT_TRUE(watch.expired());
}

struct FailureCase {
    const char* name;
    std::function<std::string(const LoopbackServer&)> url;
    // Takes the running server so that a case can build its URL from a port known only at run
    // time; cases that go elsewhere ignore it.
    long status;
};

TEST_F(HttpClientTest, FailuresCompleteWithTheirStatusAndAReason) {
    // A server is started and destroyed just to learn a port number that nothing listens on any
    // more, which makes the connection refused.
    int closedPort = 0;
    {
        LoopbackServer gone;
        closedPort = gone.port();
    }
    LoopbackServer server([](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/broken") response.status = 500;
    });
    // Status 0 stands for no HTTP answer at all; only the 500 case gets one. The case named "not
    // found" is a connection to port 1, not a 404, so it expects 0 too.
    const FailureCase cases[] = {
        {"refused",
         [&](const LoopbackServer&) {
             return "http://127.0.0.1:" + std::to_string(closedPort) + "/";
         },
         0},
        {"server error", [](const LoopbackServer& s) { return s.url() + "/broken"; }, 500},
        {"not found", [](const LoopbackServer&) { return std::string("http://127.0.0.1:1/x"); }, 0},
        {"local file", [](const LoopbackServer&) { return std::string("file:///etc/hostname"); },
         0},
        {"not a url", [](const LoopbackServer&) { return std::string("::nonsense::"); }, 0},
    };
    HttpClient client;
    for (const FailureCase& c : cases) client.send(get(c.url(server), c.name, completions));
    ASSERT_TRUE(client.drain(5));
    ASSERT_EQ(completions.responses.size(), std::size(cases));
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Found by tag, since the requests run side by side and may complete in another order than
        // they were sent.
        auto it = std::find_if(completions.responses.begin(), completions.responses.end(),
                               [&](const HttpResponse& r) { return r.tag == c.name; });
        ASSERT_NE(it, completions.responses.end());
        EXPECT_EQ(it->status, c.status);
        EXPECT_FALSE(it->succeeded);
        EXPECT_FALSE(it->error.empty());
        // For the file URL this also shows that the content of a local file is not handed back as
        // an answer.
        EXPECT_TRUE(it->body.empty()) << it->body;
    }
}

// Answers every connection on 127.0.0.1 with bytes that are not HTTP, then hangs up.
class GarbageServer {
public:
    // The zeroed address leaves the port at 0, so bind() picks a free one and getsockname() reads
    // it back into the same struct. The conditions run in that order and stop at the first
    // failure. The thread starts last, once the listener and port are set.
    GarbageServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            // Takes a single connection and then ends, so one instance serves one request. A
            // negative result is the way out when the listener is shut down before a client came.
            int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            const char garbage[] = "\x01\x02 not http at all\r\n\r\n";
            [[maybe_unused]] ssize_t sent = ::send(connection, garbage, sizeof garbage, 0);
            ::close(connection);
        });
    }
    // The listener is shut down before the join so that, on Linux, a thread still blocked in
    // accept() returns; joining first could wait for ever.
    ~GarbageServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpClientTest, AGarbageAnswerCompletesAsAFailure) {
    GarbageServer server;
    HttpClient client;
    client.send(get(server.url(), "garbage", completions));
    ASSERT_TRUE(client.drain(5));
    ASSERT_EQ(completions.responses.size(), 1u);
    EXPECT_EQ(completions.responses[0].status, 0);
    EXPECT_FALSE(completions.responses[0].succeeded);
    EXPECT_FALSE(completions.responses[0].error.empty());
}

TEST_F(HttpClientTest, ASlowEndpointTimesOutWithStatusZero) {
    LoopbackServer server(
        [&](const httplib::Request&, httplib::Response&) { server.waitAtGate(); });
    // The 300 ms limit is far below the 5 s the gate holds a handler, so the client's own timeout
    // ends the request. The gate is never opened by the test; the server's destructor does that.
    HttpClient client(std::chrono::milliseconds(300));
    client.send(get(server.url() + "/slow", "slow", completions));
    ASSERT_TRUE(client.drain(5));
    ASSERT_EQ(completions.responses.size(), 1u);
    EXPECT_EQ(completions.responses[0].status, 0);
    EXPECT_NE(completions.responses[0].error.find("timed out"), std::string::npos)
        << completions.responses[0].error;
}

TEST_F(HttpClientTest, DrainGivesUpAtItsDeadlineAndALaterDrainStillDelivers) {
    LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
        server.waitAtGate();
        response.set_content("late", "text/plain");
    });
    HttpClient client;
    client.send(get(server.url() + "/", "late", completions));
    server.awaitWaiting(1);
    // Giving up must leave the request in flight and undelivered: the second drain() below picks
    // up the same one.
    EXPECT_FALSE(client.drain(0.2));
    EXPECT_TRUE(completions.responses.empty());
    server.openGate();
    EXPECT_TRUE(client.drain(5));
    ASSERT_EQ(completions.responses.size(), 1u);
    EXPECT_EQ(completions.responses[0].body, "late");
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsRequestsWithoutWaitingForTheirAnswers) {
    // Declared before the server because the held handler still writes to it when the server's
    // destructor opens the gate.
    std::atomic<bool> answered{false};
    LoopbackServer server([&](const httplib::Request&, httplib::Response&) {
        server.waitAtGate();
        answered = true;
    });
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    {
        HttpClient client;
        HttpRequest request = get(server.url() + "/", "abandoned", completions);
        request.keepAlive = std::move(held);
        client.send(std::move(request));
        // Makes sure the request is truly under way when the client is destroyed at the end of
        // this block. A destructor that waited for the answer would sit until the gate's 5 s
        // limit, and answered would then be true.
        server.awaitWaiting(1);
    }
    // The server still holds its answer back: the client did not wait for it.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(completions.responses.empty());
    // The callback was not called, yet what the request held is released along with the client.
    EXPECT_TRUE(watch.expired());
}

TEST_F(HttpClientTest, AHugeAnswerIsCutToTheBodyLimit) {
    LoopbackServer server([](const httplib::Request&, httplib::Response& response) {
        // Three times the limit, so the cut falls well inside the answer; the request still counts
        // as answered, with status 200 and exactly kMaxBody bytes.
        response.set_content(std::string(3 * HttpClient::kMaxBody, 'x'), "text/plain");
    });
    HttpClient client;
    client.send(get(server.url() + "/", "big", completions));
    ASSERT_TRUE(client.drain(5));
    ASSERT_EQ(completions.responses.size(), 1u);
    EXPECT_EQ(completions.responses[0].status, 200);
    EXPECT_EQ(completions.responses[0].body.size(), HttpClient::kMaxBody);
}

TEST_F(HttpClientTest, ManyRequestsRunSideBySide) {
    constexpr int kRequests = 4;
    LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
        server.waitAtGate();
        response.set_content("ok", "text/plain");
    });
    HttpClient client;
    for (int i = 0; i < kRequests; ++i) {
        client.send(get(server.url() + "/" + std::to_string(i), std::to_string(i), completions));
    }
    // All of them reach the server while none has been answered.
    server.awaitWaiting(kRequests);
    server.openGate();
    ASSERT_TRUE(client.drain(5));
    EXPECT_EQ(completions.responses.size(), static_cast<std::size_t>(kRequests));
}

}  // namespace
}  // namespace eng

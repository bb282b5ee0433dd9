#pragma once
// Asynchronous HTTP: requests run on one worker thread (libcurl; in the
// browser, its fetch()), and their completions are delivered on the main
// thread by deliverCompleted(), which the app calls once per frame. Only http
// and https URLs are fetched; a request gives up after the timeout. Sends and
// completions are traced ("http").
#ifdef __EMSCRIPTEN__
#include "engine/net/browser/FetchWorker.h"
#else
#include "engine/net/CurlWorker.h"
#endif
#include "engine/net/HttpTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace eng {

class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};
    static constexpr std::size_t kMaxBody = 64 * 1024;

    explicit HttpClient(std::chrono::milliseconds timeout = kDefaultTimeout);
    // Abandons requests still in flight: their completions are never delivered.
    ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);

    // Main thread: runs the callbacks of the requests that completed since the
    // last call, then releases what they held.
    void deliverCompleted();

    // Main thread: waits at most `realSeconds` for the requests in flight,
    // delivering each completion as it arrives. True when none is left.
    bool drain(double realSeconds);

    // Requests sent whose completion has not been delivered yet.
    std::size_t inFlight() const { return requests_.size(); }

private:
    struct Done {
        std::uint64_t id;
        HttpResponse response;
    };

    // Takes the completions queued so far.
    std::deque<Done> takeCompleted();
    void deliver(Done done);

    std::uint64_t nextId_ = 1;
    // Main thread only: what each request holds until its completion.
    std::map<std::uint64_t, HttpRequest> requests_;

    std::mutex mutex_;
    std::condition_variable completed_;
    std::deque<Done> done_;
    // Last member: stopped first, so it never reports into a dead queue.
    std::unique_ptr<HttpWorker> worker_;
};

// Emits {"ev":"http","op":"send",...}: for sends of this client and for hits
// that are only traced because no endpoint is configured.
void traceHttpSend(const std::string& method, const std::string& url, const std::string& tag);

// The game's one client.
HttpClient& http();

}  // namespace eng

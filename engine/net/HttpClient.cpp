/*
 * Connects callers on the main thread with the worker that does the transfers. send() files the
 * request under a new id and submits a job; the worker's callback queues the response under the
 * mutex, and deliverCompleted() or drain() later matches it to the request by id and runs its
 * callback.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Trace.h"

#include <utility>

namespace eng {

void traceHttpSend(const std::string& method, const std::string& url, const std::string& tag) {
    trace::emit("http", Json{{"op", "send"}, {"method", method}, {"url", url}, {"tag", tag}});
}

HttpClient::HttpClient(std::chrono::milliseconds timeout)
    : worker_(std::make_unique<HttpWorker>(timeout, kMaxBody,
                                           [this](std::uint64_t id, HttpResponse response) {
                                               {
                                                   // May run on the worker thread, so it touches only
                                                   // the locked queue and never requests_.
                                                   std::lock_guard lock(mutex_);
                                                   done_.push_back({id, std::move(response)});
                                               }
                                               completed_.notify_all();
                                           })) {}

void HttpClient::send(HttpRequest request) {
    traceHttpSend(request.method, request.url, request.tag);
    std::uint64_t id = nextId_++;
    // Copies the URL and method, because the request itself is moved into requests_ next.
    HttpWorker::Job job{id, request.url, request.method};
    requests_.emplace(id, std::move(request));
    worker_->submit(std::move(job));
}

std::deque<HttpClient::Done> HttpClient::takeCompleted() {
    std::lock_guard lock(mutex_);
    // Empties the queue under the lock, so callbacks run without it and may call send().
    return std::exchange(done_, {});
}

void HttpClient::deliverCompleted() {
    for (Done& done : takeCompleted()) deliver(std::move(done));
}

void HttpClient::deliver(Done done) {
    auto it = requests_.find(done.id);
    if (it == requests_.end()) return;
    HttpRequest request = std::move(it->second);
    // Removed before the callback, which therefore no longer counts it as in flight; the local
    // copy holds keepAlive until the callback has returned.
    requests_.erase(it);
    HttpResponse& response = done.response;
    response.tag = request.tag;
    trace::emit("http", Json{{"op", "done"},
                             {"method", response.method},
                             {"url", response.url},
                             {"tag", response.tag},
                             {"status", response.status}});
    if (request.onCompleted) request.onCompleted(*this, response);
}

bool HttpClient::drain(double realSeconds) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(realSeconds));
    deliverCompleted();
    // A request sent from a callback is waited for too, under the same deadline. With zero
    // seconds, completions already queued are still delivered.
    while (!requests_.empty()) {
        {
            std::unique_lock lock(mutex_);
            if (!completed_.wait_until(lock, deadline, [this] { return !done_.empty(); })) break;
        }
        deliverCompleted();
    }
    return requests_.empty();
}

HttpClient& http() {
    static HttpClient client;
    return client;
}

}  // namespace eng

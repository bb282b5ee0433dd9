#pragma once
// What the HTTP client is asked for and what it answers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class HttpClient;

struct HttpResponse {
    std::string method;
    std::string url;
    std::string tag;
    // 0 when no answer arrived (refused, timed out, abandoned).
    long status = 0;
    // An answer with a 2xx status.
    bool succeeded = false;
    // The first kMaxBody bytes of the answer; the rest is read and dropped.
    std::string body;
    // Why the request failed; empty when it did not.
    std::string error;
};

using HttpCallback = std::function<void(HttpClient&, const HttpResponse&)>;

// One transfer the client hands its worker (libcurl's or the browser's), and
// how the worker reports its end.
struct HttpJob {
    std::uint64_t id;
    std::string url;
    std::string method;
};
using HttpJobDone = std::function<void(std::uint64_t id, HttpResponse response)>;

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::string tag;
    HttpCallback onCompleted;
    // Held until the completion has been delivered (the node that reports, so
    // it outlives its scene); released on the main thread.
    std::shared_ptr<const void> keepAlive;
};

}  // namespace eng

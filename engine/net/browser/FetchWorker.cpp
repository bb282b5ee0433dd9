/*
 * Carries out HTTP jobs with the browser's fetch. submit() starts a fetch with a heap-allocated
 * Transfer attached, and finished() turns either outcome into a response for onDone. The state
 * both need is shared, so a fetch that ends after the worker is destroyed can still read the
 * stopped flag.
 */
#include "engine/net/browser/FetchWorker.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng {
namespace {

struct Transfer {
    FetchWorker::Job job;
    std::shared_ptr<FetchWorker::Shared> shared;
};

bool isWebUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void finished(emscripten_fetch_t* fetch) {
    // Takes back ownership of the Transfer that submit() allocated, so it is freed on leaving this
    // function.
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    HttpResponse response;
    response.method = transfer->job.method;
    response.url = transfer->job.url;
    response.status = fetch->status;
    response.succeeded = fetch->status >= 200 && fetch->status < 300;
    if (fetch->status == 0) {
        response.error = "no answer from " + transfer->job.url;
    } else if (!response.succeeded) {
        response.error = "HTTP status " + std::to_string(fetch->status);
    }
    // The limit is applied after loading: with a maximum of 65536, a 100000-byte answer is cut to
    // 65536 here.
    std::size_t kept =
        std::min<std::size_t>(static_cast<std::size_t>(fetch->numBytes), transfer->shared->maxBody);
    if (fetch->data) response.body.assign(fetch->data, kept);
    // Frees the fetched data, so the status and body have to be copied out first.
    emscripten_fetch_close(fetch);
    if (!transfer->shared->stopped) {
        transfer->shared->onDone(transfer->job.id, std::move(response));
    }
}

}  // namespace

FetchWorker::FetchWorker(std::chrono::milliseconds timeout, std::size_t maxBody, OnDone onDone)
    : timeout_(timeout), shared_(std::make_shared<Shared>(Shared{maxBody, std::move(onDone)})) {}

FetchWorker::~FetchWorker() {
    shared_->stopped = true;
}

void FetchWorker::submit(Job job) {
    if (!isWebUrl(job.url)) {
        // Only http and https, as on the desktop: the page must not read its own files this way.
        HttpResponse response{job.method, job.url, {}, 0, false, {}, "not an http(s) URL"};
        // Reports before submit() returns, so the caller must not hold a lock that onDone takes.
        shared_->onDone(job.id, std::move(response));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Copies at most one byte less than the buffer, leaving the zero from the init call as
    // terminator.
    std::strncpy(attr.requestMethod, job.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout_.count());
    attr.onsuccess = finished;
    attr.onerror = finished;
    // Copied because the job is moved into the Transfer before the URL is used.
    std::string url = job.url;
    attr.userData = new Transfer{std::move(job), shared_};
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace eng

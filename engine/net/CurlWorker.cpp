/*
 * Runs HTTP transfers on one thread through a curl multi handle. submit() queues a job under the
 * mutex and wakes the thread; run() turns queued jobs into easy handles, drives them all, and
 * reports each finished one through onDone_. The list of running transfers belongs to the worker
 * thread alone, so only the queue needs the lock.
 */
#include "engine/net/CurlWorker.h"

#include <curl/curl.h>

#include <list>
#include <mutex>

namespace eng {
namespace {

// Guards curl's process-wide setup, so several workers created on different threads still run it
// once.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl holds the address of this object and of its error buffer, so it must neither move nor die
// before its easy handle is cleaned up.
struct Transfer {
    CurlWorker::Job job;
    std::size_t maxBody = 0;
    CURL* easy = nullptr;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
};

// Keeps the first maxBody bytes; the rest is accepted and dropped so a
// garbage-answering endpoint cannot fill memory.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Cannot underflow, as the body never grows past maxBody. With a limit of 65536, 65000 bytes
    // kept and 1000 arriving, 536 are appended and 1000 returned; a smaller return value would
    // make curl abort the transfer.
    std::size_t room = transfer->maxBody - transfer->body.size();
    transfer->body.append(data, std::min(bytes, room));
    return bytes;
}

CURL* makeEasy(Transfer& transfer, long timeoutMs) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.job.url.c_str());
    if (transfer.job.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, transfer.job.method.c_str());
    }
    // A URL from outside must not read local files or speak other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which is not safe in a threaded program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    // Lets run() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    return easy;
}

HttpResponse responseOf(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    response.method = transfer.job.method;
    response.url = transfer.job.url;
    // CURLE_OK only says that an HTTP exchange completed: a 204 succeeds, while a 404 becomes an
    // error and still keeps its body. On a curl failure the status stays 0.
    if (result == CURLE_OK) {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.succeeded = response.status >= 200 && response.status < 300;
        if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
    }
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace

CurlWorker::CurlWorker(std::chrono::milliseconds timeout, std::size_t maxBody, OnDone onDone)
    : timeout_(timeout), maxBody_(maxBody), onDone_(std::move(onDone)) {
    initCurlOnce();
    // Must exist before the thread starts, because run() reads it at once.
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    // The order matters: set the flag, wake the thread so it need not sit out its poll, join it,
    // and only then free the multi handle it was using.
    stopping_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWorker::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWorker::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::list<Transfer> running;  // stable addresses: curl keeps pointers into them
    while (!stopping_) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            // Takes the whole queue in one swap, so curl and the callbacks run without the lock
            // and submit() is never held up by them.
            jobs.swap(incoming_);
        }
        for (Job& job : jobs) {
            Transfer& transfer = running.emplace_back();
            transfer.job = std::move(job);
            transfer.maxBody = maxBody_;
            transfer.easy = makeEasy(transfer, static_cast<long>(timeout_.count()));
            if (!transfer.easy) {
                HttpResponse failed;
                failed.method = transfer.job.method;
                failed.url = transfer.job.url;
                failed.error = "cannot create a transfer";
                onDone_(transfer.job.id, std::move(failed));
                running.pop_back();
                continue;
            }
            curl_multi_add_handle(multi, transfer.easy);
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Read before the handle is removed, since removal invalidates the message.
            HttpResponse response = responseOf(*transfer, message->data.result);
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            onDone_(transfer->job.id, std::move(response));
            running.remove_if([transfer](const Transfer& t) { return &t == transfer; });
        }
        // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
        // before this call makes it return at once, so a job queued meanwhile is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (Transfer& transfer : running) {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
    }
}

}  // namespace eng

#pragma once
// One thread running libcurl transfers side by side. Each finished transfer is
// reported from that thread; stopping abandons the transfers still running
// without waiting for them.
#include "engine/net/HttpTypes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class CurlWorker {
public:
    using Job = HttpJob;
    // Called on the worker thread.
    using OnDone = HttpJobDone;

    CurlWorker(std::chrono::milliseconds timeout, std::size_t maxBody, OnDone onDone);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void submit(Job job);

private:
    void run();

    std::chrono::milliseconds timeout_;
    std::size_t maxBody_;
    OnDone onDone_;
    void* multi_;  // CURLM*, kept out of this header
    std::mutex mutex_;
    std::vector<Job> incoming_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

using HttpWorker = CurlWorker;

}  // namespace eng

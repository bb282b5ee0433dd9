#pragma once
// The browser's HTTP transfers: each job is one fetch() of the page, finished
// on the main thread by the browser's event loop. Stopping abandons the
// transfers still running: their results are dropped.
#include "engine/net/HttpTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class FetchWorker {
public:
    using Job = HttpJob;
    using OnDone = HttpJobDone;

    FetchWorker(std::chrono::milliseconds timeout, std::size_t maxBody, OnDone onDone);
    ~FetchWorker();
    FetchWorker(const FetchWorker&) = delete;
    FetchWorker& operator=(const FetchWorker&) = delete;

    void submit(Job job);

    struct Shared {
        std::size_t maxBody;
        OnDone onDone;
        bool stopped = false;
    };

private:
    std::chrono::milliseconds timeout_;
    std::shared_ptr<Shared> shared_;
};

using HttpWorker = FetchWorker;

}  // namespace eng

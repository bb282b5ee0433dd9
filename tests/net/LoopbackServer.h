#pragma once
// A real HTTP server on 127.0.0.1 for tests: it records every request line as
// it arrived and answers through a handler the test chooses. Answers can be
// held back at a gate the test opens.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::testing {

class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LoopbackServer(Handler handler = ok) : handler_(std::move(handler)) {
        auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            handler_(request, response);
        };
        // One request per connection: an idle kept-alive connection would hold
        // the server's shutdown for its keep-alive timeout.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", serve);
        server_.Post(".*", serve);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        openGate();
        server_.stop();
        thread_.join();
    }

    static void ok(const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    std::vector<std::string> requestLines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    // Blocks the calling handler until openGate() or `longest` has passed;
    // true when the gate was opened.
    bool waitAtGate(std::chrono::seconds longest = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        return changed_.wait_for(lock, longest, [this] { return gateOpen_; });
    }
    void openGate() {
        std::lock_guard lock(mutex_);
        gateOpen_ = true;
        changed_.notify_all();
    }
    // Waits until `count` handlers stand at the gate.
    void awaitWaiting(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ >= count; });
    }

private:
    void record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        lines_.push_back(request.method + " " + request.target + " " + request.version);
    }

    Handler handler_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    int waiting_ = 0;
    bool gateOpen_ = false;
};

}  // namespace eng::testing

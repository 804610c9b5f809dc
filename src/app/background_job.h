#pragma once
// One job on a thread of its own, so that the window keeps working while it blocks. The job posts
// its result back to the window's thread; the owner calls finish() there. Destroying the job asks it
// to stop and waits for it.
#include <atomic>
#include <thread>
#include <utility>

class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { stop(); }

    bool running() const { return thread_.joinable(); }
    // The job reads the flag to stop early.
    const std::atomic<bool>& cancelFlag() const { return cancel_; }

    template <class F>
    void start(F&& job) {
        stop();
        cancel_ = false;
        thread_ = std::thread(std::forward<F>(job));
    }
    // After the job has posted its result: its thread is ending.
    void finish() {
        if (thread_.joinable()) thread_.join();
    }
    void stop() {
        cancel_ = true;
        finish();
    }

private:
    std::thread thread_;
    std::atomic<bool> cancel_{false};
};

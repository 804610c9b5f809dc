#pragma once
// A write that fails part-way, whoever runs the tests: while this object lives, no file of the
// process may grow past maxBytes (a write beyond fails with EFBIG instead of raising SIGXFSZ).
#include <csignal>
#include <sys/resource.h>

namespace zephal {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t maxBytes) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lower = old_;
        lower.rlim_cur = maxBytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

}  // namespace zephal

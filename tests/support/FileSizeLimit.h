// A disk that fills up, for one test: while the object lives, no file this process writes may
// grow past `bytes` (the write fails as on a full disk, with EFBIG instead of ENOSPC, and the
// signal the kernel would send for it is ignored). Needs no root and no small filesystem.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_kept);
        _keptSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _kept;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_kept);
        signal(SIGXFSZ, _keptSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _kept{};
    sighandler_t _keptSignal = SIG_DFL;
};

}  // namespace testsupport

#include "app/ScratchFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

namespace {

constexpr const char* kPrefix = "stormlane-run-";

// Opens the lock file of `folder` (never through a link) and takes its lock without waiting;
// -1 when it is missing or someone holds it.
int TakeLock(const std::filesystem::path& folder, bool create) {
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0);
    const int fd = ::open((folder / ScratchFolder::kLockName).c_str(), flags, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the folders of runs that ended without removing theirs.
void ClearLeftFolders(const std::filesystem::path& temporary) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, ec)) {
        const std::filesystem::path folder = entry.path();
        if (folder.filename().string().rfind(kPrefix, 0) != 0) continue;
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        const int fd = TakeLock(folder, false);
        if (fd < 0) continue;  // in use, or not one of ours
        std::error_code removeError;
        std::filesystem::remove_all(folder, removeError);
        ::close(fd);
    }
}

}  // namespace

ScratchFolder::~ScratchFolder() {
    if (_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
    if (_lock >= 0) ::close(_lock);
}

bool ScratchFolder::Create(std::string& error) {
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    std::string pattern = (temporary / (std::string(kPrefix) + "XXXXXX")).string();
    if (!ec) ClearLeftFolders(temporary);
    if (ec || !::mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder (" + pattern +
                "): " + (ec ? ec.message() : std::string(std::strerror(errno))) +
                "; pass --data-dir";
        return false;
    }
    _path = pattern;
    // Until the lock is taken the folder has no lock file, and no other run's sweep touches it.
    _lock = TakeLock(_path, true);
    if (_lock < 0) {
        error = "cannot lock the temporary data folder " + _path.string() + ": " +
                std::strerror(errno) + "; pass --data-dir";
        std::filesystem::remove_all(_path, ec);
        _path.clear();
        return false;
    }
    return true;
}

}  // namespace app

/*
 * Takes the content from a mkstemp descriptor through a stdio stream to disk and touches the
 * target only at the rename, so a failure before that returns false with the old file intact.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/platform/DurableStorage.h"

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& target, const std::string& content,
                         std::string& error, BeforeReplaceHook beforeReplace) {
    // A bare name such as prefs.json has an empty parent, so "." stands in; rename needs both
    // paths on one file system.
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::string pattern = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer ending in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error =
            "cannot create a temporary file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    const std::filesystem::path temporary(name.data());
    auto failWith = [&](const std::string& what) {
        error = what + " " + temporary.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    ::fchmod(fd, 0644);
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        return failWith("cannot open");
    }
    // fsync covers only what the kernel already holds, so fflush must first empty the stream's own
    // buffer.
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(::fileno(f)) == 0;
    if (!ok) {
        std::fclose(f);
        return failWith("cannot write");
    }
    // The stream owns fd since fdopen, so this closes both.
    if (std::fclose(f) != 0) return failWith("cannot close");
    if (beforeReplace && !beforeReplace(temporary, target)) {
        error = "the write was stopped before the file was replaced";
        return false;  // the temporary stays behind, as after a crash
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return failWith("cannot rename over " + target.string() + ":");
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    PersistWrites();
    return true;
}

}  // namespace engine

// ScratchFolder: a throw-away data folder for runs that are not a player's (headless, bots,
// replays), so that they never touch the player's saved progress. Made under the system's
// temporary folder and removed with everything in it when the object goes.
//
// A run killed outright (kill -9, a crash) cannot remove its folder, so each folder holds a
// lock file that its run keeps locked (flock) while it lives: the kernel lets go of the lock
// however the run ends. Create first clears the stormlane-run-* folders left that way: only
// real folders (no links) owned by this user, holding the lock file, with nobody holding it.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class ScratchFolder {
public:
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // Clears folders left by runs that were killed, then makes a new, empty folder; false with
    // `error` set when none can be made.
    bool Create(std::string& error);
    const std::filesystem::path& path() const { return _path; }

    // The name of the lock file in each folder.
    static constexpr const char* kLockName = ".owner-lock";

private:
    std::filesystem::path _path;
    int _lock = -1;  // the open, locked lock file
};

}  // namespace app

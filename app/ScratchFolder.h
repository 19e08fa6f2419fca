// ScratchFolder: a throw-away data folder for runs that are not a player's (headless, bots,
// replays), so that they never touch the player's saved progress. Made under the system's
// temporary folder and removed with everything in it when the object goes.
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

    // Makes a new, empty folder; false with `error` set when none can be made.
    bool Create(std::string& error);
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace app

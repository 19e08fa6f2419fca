/*
 * Resolves the data folder from an override held in one static path, or from the environment when
 * that path is empty. Nothing read from the environment is cached.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
// An empty path stands for "no override", which is how Set with an empty path restores the
// default.
fs::path& Override() {
    static fs::path folder;
    return folder;
}
}  // namespace

fs::path DataDirectory::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to the home folder; "/data" gives
    // "/data/stormlane".
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "stormlane";
    const char* home = std::getenv("HOME");
    fs::path base;
    if (home && *home) {
        base = home;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        base = pw->pw_dir;
    } else {
        base = ".";
    }
    return base / ".local" / "share" / "stormlane";
}

fs::path DataDirectory::Get() {
    return Override().empty() ? Default() : Override();
}

void DataDirectory::Set(const fs::path& folder) {
    Override() = folder;
}

bool DataDirectory::Ensure(const fs::path& folder, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    std::error_code again;
    // The second error code keeps the creation error in `ec` for the message below.
    if (ec || !fs::is_directory(folder, again)) {
        error = "cannot create the folder " + folder.string() + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    return true;
}

}  // namespace engine

/*
 * Makes a uniquely named folder under the system's temporary folder and deletes it with the
 * object; an object whose Create failed or never ran has an empty path and deletes nothing.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

ScratchFolder::~ScratchFolder() {
    if (_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

bool ScratchFolder::Create(std::string& error) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "stormlane-run-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder (" + pattern +
                "): " + (ec ? ec.message() : std::string(std::strerror(errno))) +
                "; pass --data-dir";
        return false;
    }
    // mkdtemp has by now replaced the X's in place.
    _path = pattern;
    return true;
}

}  // namespace app

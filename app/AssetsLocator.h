// Finds the assets folder: the --assets option, else $STORMLANE_ASSETS, else an `assets`
// folder beside the program or up to three folders above it (a build tree), else ./assets.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// The folder to use, or an empty path with `error` set when none holds a build list.
std::filesystem::path LocateAssets(const std::string& option, std::string& error);

}  // namespace app

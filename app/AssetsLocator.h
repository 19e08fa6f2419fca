// Finds the assets folder: the --assets option, else $STORMLANE_ASSETS, else an `assets`
// folder beside the program or up to three folders above it (a build tree), else an installed
// game's (<prefix>/share/stormlane/assets for <prefix>/bin/stormlane), else ./assets.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// The folder to use, or an empty path with `error` set when none holds a build list.
std::filesystem::path LocateAssets(const std::string& option, std::string& error);

// Finds the sounds the build made (a `sounds` folder holding sounds.made): $STORMLANE_SOUNDS,
// else beside the program or up to three folders above it, else an installed game's
// (<prefix>/share/stormlane/sounds). Empty with `error` set when none.
std::filesystem::path LocateSounds(std::string& error);

}  // namespace app

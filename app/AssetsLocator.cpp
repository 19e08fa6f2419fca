/*
 * Picks a data folder from an explicit setting or by trying places around the program, and accepts
 * one only when its marker file is there. An explicit setting that fails the check ends the search
 * with an error, so a mistyped path is not hidden by a folder found elsewhere. Failure is an empty
 * path plus a message; on success the error text is left alone.
 */
#include "app/AssetsLocator.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace app {

namespace {

bool LooksLikeAssets(const std::filesystem::path& p) {
    // With an error code, a missing or unreadable path gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(p / "scenes" / "build.json", ec);
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    // The link names the running executable, so the working folder does not matter. If it cannot
    // be read, the empty result ends the climbing loops below before their first step.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// An installed game's data: <prefix>/share/stormlane/NAME beside <prefix>/bin/stormlane.
std::filesystem::path Installed(const std::string& name) {
    const std::filesystem::path dir = ProgramFolder();
    return dir.empty() ? dir : dir.parent_path() / "share" / "stormlane" / name;
}

}  // namespace

std::filesystem::path LocateAssets(const std::string& option, std::string& error) {
    if (!option.empty()) {
        if (LooksLikeAssets(option)) return std::filesystem::absolute(option);
        error = "the assets folder '" + option + "' has no scenes/build.json (check --assets)";
        return {};
    }
    if (const char* env = std::getenv("STORMLANE_ASSETS"); env && *env) {
        if (LooksLikeAssets(env)) return std::filesystem::absolute(env);
        error = "the assets folder '" + std::string(env) +
                "' (from STORMLANE_ASSETS) has no scenes/build.json";
        return {};
    }
    std::vector<std::filesystem::path> candidates;
    std::filesystem::path dir = ProgramFolder();
    // For /w/build/bin/stormlane this lists /w/build/bin/assets, /w/build/assets, /w/assets and
    // /assets. The root is its own parent, so the count is what ends the climb.
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
        candidates.push_back(dir / "assets");
    candidates.push_back(Installed("assets"));
    candidates.push_back(std::filesystem::current_path() / "assets");
    for (const auto& c : candidates)
        if (LooksLikeAssets(c)) return c;
    error = "no assets folder found beside the program or in the working folder; pass --assets DIR";
    return {};
}

std::filesystem::path LocateSounds(std::string& error) {
    auto made = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(p / "sounds.made", ec);
    };
    if (const char* env = std::getenv("STORMLANE_SOUNDS"); env && *env) {
        if (made(env)) return std::filesystem::absolute(env);
        error = "the sound folder '" + std::string(env) +
                "' (from STORMLANE_SOUNDS) holds no made sounds";
        return {};
    }
    std::filesystem::path dir = ProgramFolder();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path())
        if (made(dir / "sounds")) return dir / "sounds";
    if (made(Installed("sounds"))) return Installed("sounds");
    error =
        "no sounds beside the program (the build makes them with sox into <build>/sounds; "
        "set STORMLANE_SOUNDS to that folder)";
    return {};
}

}  // namespace app

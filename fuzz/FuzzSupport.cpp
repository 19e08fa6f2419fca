/*
 * Gives the fuzz process its own copy of the assets and swaps single files in it. The first call
 * to Assets makes the copy, points the engine at it and registers its removal; PutAsset and
 * RestoreAsset go through Assets, so they need no set-up call.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace fuzz {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path dir;
    return dir;
}

void RemoveFolder() {
    // The error_code overload reports failure without throwing, since an exception leaving an exit
    // handler would end in std::terminate.
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

const fs::path& Assets() {
    static const fs::path root = [] {
        engine::Log::SetQuiet(true);
        const fs::path dir =
            fs::temp_directory_path() / ("stormlane-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(STORMLANE_SOURCE_DIR) / "assets", dir / "assets",
                 fs::copy_options::recursive);
        engine::Assets::SetRoot(dir / "assets");
        // Folder's static must exist before atexit is called: exit work runs in reverse order, so
        // the path is then still alive when RemoveFolder reads it.
        Folder() = dir;
        std::atexit(RemoveFolder);
        return dir / "assets";
    }();
    return root;
}

void PutFile(const fs::path& file, const uint8_t* data, std::size_t size) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a caller loads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void PutAsset(const std::string& relativeFile, const uint8_t* data, std::size_t size) {
    PutFile(Assets() / relativeFile, data, size);
    engine::Assets::ClearCache();
}

void RestoreAsset(const std::string& relativeFile) {
    fs::copy_file(fs::path(STORMLANE_SOURCE_DIR) / "assets" / relativeFile, Assets() / relativeFile,
                  fs::copy_options::overwrite_existing);
    engine::Assets::ClearCache();
}

}  // namespace fuzz

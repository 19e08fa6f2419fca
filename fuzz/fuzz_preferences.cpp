// The preferences file: opened as at start-up, then read as the game reads it (the stored
// level count) and written once, as a win does. A damaged file or value is set aside; nothing
// may crash or throw.
#include <unistd.h>

#include <filesystem>

#include "FuzzSupport.h"
#include "engine/platform/Preferences.h"
#include "game/Core/SaveLoadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = fuzz::Assets().parent_path() / "data";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    fuzz::PutFile(folder / "prefs.json", data, size);
    engine::Preferences::Open(folder);
    SaveLoadManager::IncreaseLevel();
    engine::Preferences::GetFloat("volume");
    engine::Preferences::GetString("name");
    engine::Preferences::Close();
    return 0;
}

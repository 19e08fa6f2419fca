// DataDirectory: the folder where the program keeps what it writes (preferences, service call
// logs): the program's --data-dir when given, else $XDG_DATA_HOME/stormlane, else
// ~/.local/share/stormlane (XDG_DATA_HOME counts only when it is an absolute path).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataDirectory {
public:
    // The folder by the environment, not created.
    static std::filesystem::path Default();
    // The folder in use: the one Set, else Default().
    static std::filesystem::path Get();
    // Uses `folder` from now on (the program's --data-dir); an empty path goes back to Default().
    static void Set(const std::filesystem::path& folder);
    // Creates the folder with its parents. False with `error` set ("cannot create
    // /x/stormlane: Permission denied") when it cannot be created.
    static bool Ensure(const std::filesystem::path& folder, std::string& error);
};

}  // namespace engine

// Reading JSON files with the engine's data messages: a missing file and a syntax error (with
// line and column) are DataErrors naming the file as `displayName`.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Parses the file; throws DataError ("file not found", "line 3, column 14: syntax error ...").
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);
// Parses text the same way (the display name stands for where the text came from).
nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName);
// The same, except that a number no double can hold (1e400) is read as a string of its text
// ("1e400"), so that one such value spoils only itself: whoever reads it finds the wrong kind.
nlohmann::json ParseJsonTextKeepingHugeNumbers(const std::string& text,
                                               const std::string& displayName);

}  // namespace engine

#include "engine/data/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/data/DataError.h"

namespace engine {

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) throw DataError(displayName, "", "file not found");
    if (std::filesystem::is_directory(file, ec))
        throw DataError(displayName, "", "expected a file, found a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(displayName, "", std::string("cannot read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), displayName);
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message reads "[json.exception.parse_error.101] parse error at line 3,
        // column 14: syntax error while parsing ..."; keep the position and the explanation.
        std::string message = e.what();
        std::string location;
        std::size_t at = message.find(" at line ");
        if (at != std::string::npos) {
            std::size_t colon = message.find(": ", at);
            location = message.substr(
                at + 4, colon == std::string::npos ? std::string::npos : colon - at - 4);
            message = colon == std::string::npos ? "invalid JSON" : message.substr(colon + 2);
        } else if (std::size_t colon = message.find("] "); colon != std::string::npos) {
            message = message.substr(colon + 2);
        }
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            location.clear();
            message = "the file is empty; expected a JSON value";
        }
        throw DataError(displayName, location, message);
    }
}

}  // namespace engine

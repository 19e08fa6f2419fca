#include "engine/data/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

namespace {

using nlohmann::json;

// Follows where the parser is as a JSON pointer, so that an error the library reports without a
// place (a number too large for a double) names the value it stopped at. Only run on the error
// path: the first parse builds the document without it.
class PathTracker final : public nlohmann::json_sax<json> {
public:
    std::string pointer;       // of the value the parser stopped at
    std::size_t position = 0;  // its byte offset, just past it
    std::string token;         // its text, as the parser read it

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Enter(false); }
    bool key(string_t& k) override {
        _levels.back().key = k;
        return true;
    }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(true); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t at, const std::string& last,
                     const nlohmann::detail::exception&) override {
        position = at;
        token = last;
        for (const Level& l : _levels)
            pointer =
                l.array ? DataError::Pointer(pointer, l.next) : DataError::Pointer(pointer, l.key);
        return false;
    }

private:
    struct Level {
        bool array = false;
        std::size_t next = 0;  // index of the element being read
        std::string key;       // key of the member being read
    };
    bool Value() {
        if (!_levels.empty() && _levels.back().array) ++_levels.back().next;
        return true;
    }
    bool Enter(bool array) {
        _levels.push_back(Level{array, 0, {}});
        return true;
    }
    bool Leave() {
        _levels.pop_back();
        return Value();
    }
    std::vector<Level> _levels;
};

std::string LineAndColumn(const std::string& text, std::size_t position) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < position && i < text.size(); ++i, ++column)
        if (text[i] == '\n') line += 1, column = 0;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A syntax error: the library's message reads "[json.exception.parse_error.101] parse error at
// line 3, column 14: syntax error while parsing ..."; keep the position and the explanation.
DataError SyntaxError(const std::string& text, const std::string& displayName,
                      const json::parse_error& e) {
    std::string message = e.what();
    std::string location;
    std::size_t at = message.find(" at line ");
    if (at != std::string::npos) {
        std::size_t colon = message.find(": ", at);
        location =
            message.substr(at + 4, colon == std::string::npos ? std::string::npos : colon - at - 4);
        message = colon == std::string::npos ? "invalid JSON" : message.substr(colon + 2);
    } else if (std::size_t colon = message.find("] "); colon != std::string::npos) {
        message = message.substr(colon + 2);
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        location.clear();
        message = "the file is empty; expected a JSON value";
    }
    return DataError(displayName, location, message);
}

// Any other refusal of the parser (a number too large for a double: "1e400"), at the value's
// JSON pointer, or its line and column when it is the whole document.
DataError ValueError(const std::string& text, const std::string& displayName,
                     const json::exception& e) {
    PathTracker tracker;
    json::sax_parse(text, &tracker);  // stops at the same value, reporting to the tracker
    std::string problem = e.what();
    if (std::size_t close = problem.find("] "); close != std::string::npos)
        problem = problem.substr(close + 2);
    if (e.id == 406) problem = "expected a number a double can hold (" + problem + ")";
    std::string location =
        tracker.pointer.empty() ? LineAndColumn(text, tracker.position) : tracker.pointer;
    return DataError(displayName, location, problem);
}

}  // namespace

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
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw SyntaxError(text, displayName, e);
    } catch (const json::exception& e) {
        throw ValueError(text, displayName, e);
    }
}

nlohmann::json ParseJsonTextKeepingHugeNumbers(const std::string& text,
                                               const std::string& displayName) {
    std::string kept = text;
    for (;;) {
        try {
            return json::parse(kept);
        } catch (const json::parse_error& e) {
            throw SyntaxError(kept, displayName, e);
        } catch (const json::exception& e) {
            if (e.id != 406) throw ValueError(kept, displayName, e);
            // The number the parser stopped at becomes a string of its own text; each turn
            // takes one such number out, so the loop ends.
            PathTracker tracker;
            json::sax_parse(kept, &tracker);
            const std::size_t start = tracker.token.empty()
                                          ? std::string::npos
                                          : kept.rfind(tracker.token, tracker.position);
            if (start == std::string::npos) throw ValueError(kept, displayName, e);
            kept.replace(start, tracker.token.size(), "\"" + tracker.token + "\"");
        }
    }
}

}  // namespace engine

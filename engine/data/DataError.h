// DataError: bad data in a file under assets/ (or any JSON the engine reads). It names the file,
// where in it (a JSON pointer such as /components/2/speed, or a line and column for a syntax
// error) and what was expected, and prints as one line:
//
//   assets/templates/Orc.json: /components/2/speed: expected a number
//
// Loading throws it before anything is created; the program reports what() and exits with
// status 2.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class DataError : public std::runtime_error {
public:
    // `location` may be empty (the whole file); `problem` says what was expected.
    DataError(std::string file, std::string location, std::string problem);

    const std::string& file() const { return _file; }
    const std::string& location() const { return _location; }
    const std::string& problem() const { return _problem; }

    // JSON pointers (RFC 6901): "/components" + "type" -> "/components/type", with '~' and '/'
    // in keys escaped.
    static std::string Pointer(std::string_view parent, std::string_view key);
    static std::string Pointer(std::string_view parent, std::size_t index);

private:
    std::string _file;
    std::string _location;
    std::string _problem;
};

}  // namespace engine

/*
 * Builds the one-line message of a data error and the JSON pointers that go in its location.
 */
#include "engine/data/DataError.h"

namespace engine {

namespace {
// Empty parts leave no separator behind: a file with no location gives "file: problem".
std::string Compose(const std::string& file, const std::string& location,
                    const std::string& problem) {
    std::string s = file;
    if (!location.empty()) s += (s.empty() ? "" : ": ") + location;
    if (!problem.empty()) s += (s.empty() ? "" : ": ") + problem;
    return s;
}
}  // namespace

// The base is initialised first, so Compose reads the strings before the members move from them.
DataError::DataError(std::string file, std::string location, std::string problem)
    : std::runtime_error(Compose(file, location, problem)),
      _file(std::move(file)),
      _location(std::move(location)),
      _problem(std::move(problem)) {}

std::string DataError::Pointer(std::string_view parent, std::string_view key) {
    std::string s(parent);
    s += '/';
    // A single pass never escapes the '~' of an escape again: "a/b~c" gives "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            s += "~0";
        else if (c == '/')
            s += "~1";
        else
            s += c;
    }
    return s;
}

std::string DataError::Pointer(std::string_view parent, std::size_t index) {
    return std::string(parent) + '/' + std::to_string(index);
}

}  // namespace engine

// A folder of the test's own under the temporary directory: a fresh, uniquely named one (so
// test programs run at the same time, from one checkout or several, never share it), removed
// with everything in it when the object goes, whether the test passed or failed.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

class TempFolder {
public:
    // `label` goes into the name, to tell whose folder it is while the test runs.
    explicit TempFolder(const std::string& label = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("stormlane-" + label + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace testsupport

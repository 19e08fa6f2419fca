// CallRecorder: appends one JSON line per call of a device service (analytics, social network)
// to a file in the data folder, so a run's service traffic can be read back and checked.
//
//   {"time":"2024-05-01T12:00:00.250Z","frame":12,"call":"StartSession","args":{"session":1}}
//
// "time" is the wall clock (UTC), "frame" the engine's frame count. Each line is written and
// flushed on its own: the file is complete up to the last call even if the program dies. A
// symbolic link or anything but a plain file in its place is not written through.
// Callers never pass secret values: they record that a secret was configured.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class CallRecorder {
public:
    explicit CallRecorder(std::string fileName) : _fileName(std::move(fileName)) {}

    // The folder the file goes in, created on the first write; while none is set, the data
    // folder (DataDirectory: --data-dir or $XDG_DATA_HOME/stormlane).
    void SetFolder(std::filesystem::path folder) { _folder = std::move(folder); }
    std::filesystem::path folder() const;
    std::filesystem::path filePath() const;

    // Appends {"time", "frame", "call", "args"}; a file that cannot be written is reported in
    // the log once and the call is otherwise unaffected.
    void Record(std::string_view call, nlohmann::json args = nlohmann::json::object());

    // The current wall-clock time as ISO 8601 UTC with milliseconds.
    static std::string TimeStamp();

private:
    // Appends `text` to the plain file at `path`; the problem, or empty when it is written.
    static std::string Append(const std::filesystem::path& path, const std::string& text);

    std::string _fileName;
    std::filesystem::path _folder;
    bool _reportedFailure = false;
};

}  // namespace engine

/*
 * Each recorded call becomes one line of JSON, appended to a file that is opened and closed for
 * that line alone, so no descriptor or buffer is held between calls. Record builds the line, has
 * the folder created and passes the text to Append, which answers with a problem text that is
 * empty on success. One failure flag carries over between calls: it silences the log after the
 * first warning, while later calls still try to write.
 */
#include "engine/platform/CallRecorder.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

std::filesystem::path CallRecorder::folder() const {
    return _folder.empty() ? DataDirectory::Get() : _folder;
}

std::filesystem::path CallRecorder::filePath() const {
    return folder() / _fileName;
}

std::string CallRecorder::TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder is the part below a second: 1714564800250 ms leaves 250, printed as ".250".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 print as 2024-05.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return text;
}

void CallRecorder::Record(std::string_view call, nlohmann::json args) {
    // nlohmann::json keeps object keys sorted, so the line is written as args, call, frame, time
    // whatever the order here.
    nlohmann::json line = {{"time", TimeStamp()},
                           {"frame", Time::frameCount()},
                           {"call", call},
                           {"args", std::move(args)}};
    const std::filesystem::path path = filePath();
    std::string error;
    if (!DataDirectory::Ensure(folder(), error)) {
        if (!_reportedFailure) {
            _reportedFailure = true;
            Log::Warning(error + ": " + _fileName + " is not recorded");
        }
        return;
    }
    // dump() without an indent escapes line breaks inside strings, so a record cannot spread over
    // two lines.
    const std::string text = line.dump() + '\n';
    if (const std::string problem = Append(path, text); !problem.empty() && !_reportedFailure) {
        _reportedFailure = true;
        Log::Warning("cannot write " + path.string() + " (" + problem +
                     "): service calls are not recorded");
    }
}

// Appends to the file itself, never through a link put in its place (which could point at any
// file the player may write), and only to a plain file (a pipe there would block the game).
std::string CallRecorder::Append(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP) return "it is a symbolic link, not followed";
    if (fd < 0 && errno == ENXIO) return "it is not a plain file";  // a pipe nobody reads
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    std::string problem;
    // The check asks the open descriptor, not the path, so the file examined is the one written. A
    // pipe that does have a reader opens without error and is turned away here.
    if (::fstat(fd, &info) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        problem = "it is not a plain file";
    else if (::write(fd, text.data(), text.size()) != ssize_t(text.size()))
        problem = std::strerror(errno);
    ::close(fd);
    return problem;
}

}  // namespace engine

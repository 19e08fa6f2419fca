/*
 * Builds each service call into one JSON object and appends it to the recorder's file. The folder
 * is resolved anew for each record, so SetFolder takes effect from the next call on. The file is
 * opened and closed per record, and no failure reaches the caller.
 */
#include "engine/platform/CallRecorder.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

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
    // The part below a second: 1500250 ms since the epoch gives 250.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return text;
}

void CallRecorder::Record(std::string_view call, nlohmann::json args) {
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
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n' << std::flush;
    // Tested after the write, so it catches both a failed open and a failed write; the flag is
    // shared with the folder failure above, giving one warning per recorder.
    if (!out && !_reportedFailure) {
        _reportedFailure = true;
        Log::Warning("cannot write " + path.string() + ": service calls are not recorded");
    }
}

}  // namespace engine

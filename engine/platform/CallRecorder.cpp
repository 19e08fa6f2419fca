#include "engine/platform/CallRecorder.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::filesystem::path CallRecorder::filePath() const {
    return _folder / _fileName;
}

std::string CallRecorder::TimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return text;
}

void CallRecorder::Record(std::string_view call, nlohmann::json args) {
    nlohmann::json line = {{"time", TimeStamp()},
                           {"frame", Time::frameCount()},
                           {"call", call},
                           {"args", std::move(args)}};
    if (_folder.empty()) {
        if (!_reportedFailure) {
            _reportedFailure = true;
            Log::Warning("no data folder for " + _fileName + ": service calls are not recorded");
        }
        return;
    }
    const std::filesystem::path path = filePath();
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n' << std::flush;
    if (!out && !_reportedFailure) {
        _reportedFailure = true;
        Log::Warning("cannot write " + path.string() + ": service calls are not recorded");
    }
}

}  // namespace engine

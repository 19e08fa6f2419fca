// Log: the engine's log. Lines go to stderr and to an optional sink (tests capture them).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
    static void Write(Level level, std::string_view message);

    // Replaces the sink (empty to remove it); returns the previous one.
    static Sink SetSink(Sink sink);
    // Info lines are not echoed to stderr when quiet (headless batch runs, tests).
    static void SetQuiet(bool quiet);
};

}  // namespace engine

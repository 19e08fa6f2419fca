// The program's command line: options, their checks, and the usage text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    std::string scene;  // empty: the first scene of the build list
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::optional<double> frameTime;  // fixed frame time in seconds (also in a window)
    std::optional<unsigned long long> seed;
    std::string dataDir;    // empty: $XDG_DATA_HOME/stormlane, or a throw-away folder
    std::string assetsDir;  // empty: found from the program's location
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshot;
    std::optional<long long> screenshotFrame;
    std::string state;
    std::string record;
    std::string replay;
    bool autoplay = false;
    std::string unlock;  // launchers switched on at the start ("all", "Fireball,Nova")
    int level = 0;       // --level: the level definition to play (1-based), 0 for the stored count
    std::string audioCapture;  // a WAV of the mixer's output; the run keeps real time
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app

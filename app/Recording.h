// Input recordings: what --record writes and --replay plays back. A recording holds the seed,
// the scene, the screen size, the stored preferences the run started from, and for every frame
// its frame time and the pointer events the frame applied; played back through the input
// system's injection path from the same preferences, the same run happens again, frame for
// frame, whatever the data folder holds.
//
// The file is JSON (version 2):
//   { "format": "stormlane-recording", "version": 2, "seed": 7, "scene": "Level1",
//     "screen": [540, 960], "preferences": { "LevelID": 2 },
//     "frames": [ { "dt": 0.016667, "pointer": [ ["down", 0, 270.5, 300] ] }, ... ] }
// Each kind of event has its own key in a frame ("pointer": [action, button, x, y]). A
// version-1 file is the same without "preferences"; it replays from no stored values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace app {

struct RecordedFrame {
    double frameTime = 0.0;
    std::vector<engine::InputEvent> pointerEvents;
};

struct Recording {
    static constexpr int kVersion = 2;

    uint64_t seed = 0;
    std::string scene;
    int screenWidth = 0;
    int screenHeight = 0;
    nlohmann::json preferences = nlohmann::json::object();  // the stored values at the start
    std::vector<RecordedFrame> frames;                      // frames[0] is frame 1

    // Writes the recording atomically (temporary file, then rename). False with `error` set
    // when the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;
    // Reads and checks a recording like any data file; false with `error` naming the file,
    // the JSON pointer and what was expected.
    static bool Load(const std::string& path, Recording& out, std::string& error);
};

}  // namespace app

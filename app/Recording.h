// Input recordings: what --record writes and --replay plays back. A recording holds the seed,
// the scene, the screen size, the stored preferences the run started from, the launchers
// switched on at the start ("unlock", optional), the level played ("level", optional), and for
// every frame its frame time and the
// input events the frame applied (pointer, keys, the window's focus); played back through the input
// system's injection path from the same preferences, the same run happens again, frame for frame,
// whatever the data folder holds.
//
// The file is JSON (version 2):
//   { "format": "stormlane-recording", "version": 2, "seed": 7, "scene": "Level1",
//     "screen": [540, 960], "preferences": { "LevelID": 2 },
//     "frames": [ { "dt": 0.016667, "pointer": [ ["down", 0, 270.5, 300] ] }, ... ] }
// Each kind of event has its own key in a frame, written only when the frame has any:
// "pointer" holds [action, button, x, y]; "keys" holds key, focus and release-all events,
// each with the number of the frame's pointer events that came before it, so the frame's
// order is kept: ["key", "LeftArrow", true, 0], ["release", 1], ["focus", false, 1].
// A version-1 file is the same without "preferences"; it replays from no stored values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace app {

struct RecordedFrame {
    // A key, focus or release-all event, after that many of the frame's pointer events.
    struct KeyEvent {
        engine::InputEvent event;
        std::size_t pointerEventsBefore = 0;
    };

    double frameTime = 0.0;
    std::vector<engine::InputEvent> pointerEvents;
    std::vector<KeyEvent> keyEvents;

    // Files the event in its list, after what was added before it.
    void Add(const engine::InputEvent& e);
    // Every event in the order the frame applied them.
    std::vector<engine::InputEvent> InOrder() const;
};

struct Recording {
    static constexpr int kVersion = 2;

    uint64_t seed = 0;
    std::string scene;
    int screenWidth = 0;
    int screenHeight = 0;
    nlohmann::json preferences = nlohmann::json::object();  // the stored values at the start
    std::string unlock;  // as --unlock takes it; empty for none (also in older recordings)
    int level = 0;       // as --level takes it; 0 to follow the stored count
    std::vector<RecordedFrame> frames;  // frames[0] is frame 1

    // Writes the recording atomically (temporary file, then rename). False with `error` set
    // when the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;
    // Reads and checks a recording like any data file; false with `error` naming the file,
    // the JSON pointer and what was expected.
    static bool Load(const std::string& path, Recording& out, std::string& error);
};

}  // namespace app

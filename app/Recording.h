// Input recordings: what --record writes and --replay plays back. A recording holds the seed,
// the scene, the screen size, the launchers switched on at the start, and for every frame its frame time and the pointer events the
// frame applied; played back through the input system's injection path, the same run
// happens again, frame for frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace app {

struct RecordedFrame {
    double frameTime = 0.0;
    std::vector<engine::InputEvent> pointerEvents;
};

struct Recording {
    uint64_t seed = 0;
    std::string scene;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string unlock;  // as --unlock takes it; empty for none (also in older recordings)
    int level = 0;       // as --level takes it; 0 to follow the stored count
    std::vector<RecordedFrame> frames;  // frames[0] is frame 1

    // Writes the recording atomically (temporary file, then rename). False with `error` set
    // when the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;
    // Reads a recording; false with `error` naming the file and the problem.
    static bool Load(const std::string& path, Recording& out, std::string& error);
};

}  // namespace app

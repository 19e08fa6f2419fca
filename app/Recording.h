// Input recordings: what --record writes and --replay plays back. A recording holds the seed,
// the scene, the screen size, and for every frame its frame time and the input events the
// frame applied (pointer, keys, the window's focus); played back through the input system's
// injection path, the same run happens again, frame for frame.
//
// Key and focus events are kept apart from the pointer events, each with the number of the
// frame's pointer events that came before it, so the frame's order is kept. In the file they
// sit under "keys", written only when a frame has any:
//   {"dt": 0.0167, "pointer": [["down", 0, 540, 400]],
//    "keys": [["key", "LeftArrow", true, 0], ["release", 1], ["focus", false, 1]]}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    uint64_t seed = 0;
    std::string scene;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<RecordedFrame> frames;  // frames[0] is frame 1

    // Writes the recording atomically (temporary file, then rename). False with `error` set
    // when the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;
    // Reads a recording; false with `error` naming the file and the problem.
    static bool Load(const std::string& path, Recording& out, std::string& error);
};

}  // namespace app

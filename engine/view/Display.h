// Display: what the player asked of the screen, as scripts set it: fullscreen, and the frame
// statistics (frames per second) drawn over the game. The windowed app applies both at every
// frame's start; a headless run keeps them as values only. They belong to the running Runtime.
#pragma once

namespace engine {

class Display {
public:
    static bool fullscreen();
    static void SetFullscreen(bool on);
    static bool showFrameStats();
    static void SetShowFrameStats(bool on);
};

}  // namespace engine

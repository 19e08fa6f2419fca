// Application: the program as scripts see it. Quit asks the program to stop after the current
// frame (the window closes, a headless run ends); the frame loop reads quitRequested.
#pragma once

namespace engine {

class Application {
public:
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }
    // A new run of the program starts without a request (every Runtime resets it).
    static void ResetQuitRequest() { _quitRequested = false; }

private:
    static inline bool _quitRequested = false;
};

}  // namespace engine

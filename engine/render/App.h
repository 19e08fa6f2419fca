// App: the windowed (or offscreen) side of the program, for main: it opens the window and the
// renderer's GPU state, pumps SDL's events each frame and ends frames.
//
//   engine::App app(options);             // throws engine::WindowError with a clear message
//   app.SetScreenshotFolder(dataDir / "screenshots");
//   engine::Runtime rt;  app.Attach(rt);  // the runtime now draws through the Renderer
//   while (app.PumpEvents()) {            // false once the user asked to quit
//       rt.RunFrame(dt);                  // ends with the Renderer drawing the frame
//       app.EndFrame();                   // pending screenshots, then the frame is shown
//   }
//   rt.SendApplicationQuit();
//
// Events: pointer and keys go to the input system of the current runtime (the same door that
// tests and replays use); a resize sets the Screen size; losing or gaining focus and being
// hidden or shown are sent to the scene's behaviours; F11 or Alt+Enter switch fullscreen, F12
// saves a time-stamped screenshot, F3 shows frames per second and draw calls, F1 the inspector.
// Fullscreen and the frame statistics follow engine::Display, which the game's settings set.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Window.h"

union SDL_Event;

namespace engine {

class DebugOverlay;
class RenderDevice;
class Runtime;

class App {
public:
    explicit App(const WindowOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Makes the runtime draw through this app's window (creates its Renderer system) and
    // gives it the window's size.
    void Attach(Runtime& runtime);

    // Handles every pending event; false once quitting was asked for (window closed, SDL quit).
    bool PumpEvents();
    bool quitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // Ends a drawn frame: saves the screenshots asked for, then shows the frame.
    void EndFrame();

    // Writes the frame just drawn (call between RunFrame and EndFrame) to a PNG file.
    bool SaveScreenshot(const std::string& path);
    // Where F12 puts its pictures (made when first needed); empty: the working folder.
    void SetScreenshotFolder(const std::string& folder) { _screenshotFolder = folder; }
    // Saves a time-stamped screenshot into the folder at the end of this frame; returns its
    // path.
    std::string RequestScreenshot();

    Window& window() { return *_window; }
    RenderDevice& device() { return *_device; }
    DebugOverlay& overlay() { return *_overlay; }

private:
    void HandleEvent(const SDL_Event& e);
    void SetPaused(Runtime* rt, bool paused);
    void ApplyDisplay();
    void SyncScreenSize();

    std::unique_ptr<Window> _window;
    std::unique_ptr<RenderDevice> _device;
    std::unique_ptr<DebugOverlay> _overlay;
    std::string _screenshotFolder;
    std::string _pendingScreenshot;
    bool _quit = false;
    bool _paused = false;              // hidden or minimised
    glm::ivec2 _syncedPixels{-1, -1};  // the window size the Screen last took
    bool _shownFullscreen = false;     // the Display values last applied
    bool _shownStats = false;
};

}  // namespace engine

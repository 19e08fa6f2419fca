// Window: the one SDL2 window with its OpenGL 3.3 core context (functions through libepoxy),
// portrait 540 x 960 by default, resizable, with a fullscreen toggle and vsync. With
// `offscreen` it makes no visible window: SDL's offscreen video driver draws through EGL
// (Mesa's llvmpipe without a GPU or an X server), which is how tests and CI make pictures.
//
// Opening fails with a WindowError whose message says what to do (no display: run headless or
// under xvfb-run).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

// Whether SDL can draw without a visible window here (natively its offscreen EGL driver; a
// browser has only the page's canvas).
#ifdef __EMSCRIPTEN__
inline constexpr bool kCanDrawOffscreen = false;
#else
inline constexpr bool kCanDrawOffscreen = true;
#endif

struct WindowOptions {
    int width = 540;  // window size in screen units
    int height = 960;
    bool fullscreen = false;  // desktop fullscreen from the start
    bool offscreen = false;   // no visible window (SDL's offscreen EGL driver)
    bool vsync = true;        // ignored offscreen
    int msaaSamples = 4;      // 0 for none; falls back to none if the driver refuses
    std::string title = "Stormlane";
};

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    // Opens the window and makes its GL context current. Throws WindowError.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // -- size
    glm::ivec2 size() const;          // in screen units
    glm::ivec2 drawableSize() const;  // in pixels (larger on high-density screens)

    // -- modes
    bool fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    bool offscreen() const { return _offscreen; }
    int msaaSamples() const { return _samples; }

    // -- frames
    void MakeCurrent();
    void Present();
    // The back buffer as RGBA bytes, top row first (call before Present).
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;
    // Writes the back buffer to a PNG file; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::string& path) const;

    SDL_Window* sdlWindow() const { return _window; }
    void* glContext() const { return _context; }
    // The name of the SDL video driver in use ("x11", "wayland", "offscreen").
    std::string videoDriver() const;

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _fullscreen = false;
    // Fullscreen made by hand (no window manager to ask): borderless over the display, and
    // the window's place and size to come back to.
    bool _coveringDisplay = false;
    int _windowedX = 0, _windowedY = 0, _windowedW = 0, _windowedH = 0;
    bool _offscreen = false;
    int _samples = 0;
};

// Writes RGBA bytes (top row first) as a PNG; false when the file cannot be written. Makes the
// folder if needed.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine

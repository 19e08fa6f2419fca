/*
 * Opens an SDL window with a GL context, on a display or offscreen, and can read the drawn frame
 * back into a PNG. Open works in a fixed order: video driver, window and context, version check,
 * swap interval, then fullscreen, and it reports failures by throwing WindowError. SetFullscreen
 * either asks SDL or stretches the window over the display by hand, and _coveringDisplay records
 * which way must be undone. SaveScreenshot passes the pixels of ReadPixels to WritePng, which also
 * works without a window.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/GL.h"
#include "engine/render/WindowManagerCheck.h"

namespace engine {

namespace {

const char* kHowToRunWithoutDisplay =
    "Run without a window with --headless, or under a virtual display with "
    "`xvfb-run -a stormlane ...`, or draw offscreen with SDL_VIDEODRIVER=offscreen.";

// These drivers run without showing anything. A null name counts as not being one of them.
bool DriverHasNoDisplay(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// Has to run before SDL_CreateWindow, since the window's pixel format is chosen from these
// attributes. The reset drops what an earlier attempt left behind.
void SetContextAttributes(int samples) {
    SDL_GL_ResetAttributes();
    // The version is one number with the minor digit last, so 33 would split into 3 and 3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl::kRequiredVersion / 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kRequiredVersion % 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl::kEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Kept so that a driver the user asked for by name can be told from one SDL fell back to.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // Nothing to show a window on: say so before SDL tries its drivers (some print their own
    // complaints on the way).
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        // A variable set to an empty string counts as unset.
        return !v || !*v;
    };
    if (!options.offscreen && unset("SDL_VIDEODRIVER") && unset("DISPLAY") &&
        unset("WAYLAND_DISPLAY"))
        throw WindowError(
            "cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are "
            "unset). " +
            std::string(kHowToRunWithoutDisplay));
#endif
    // The hint must win over an SDL_VIDEODRIVER in the environment, and only for this start.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint is withdrawn before the result is looked at, so a failed start does not leave it in
    // force either.
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initResult != 0) {
        std::string why = SDL_GetError();
        if (options.offscreen)
            throw WindowError("cannot draw offscreen: SDL's offscreen video driver failed (" + why +
                              "); it needs EGL and Mesa (libegl1, libgl1-mesa-dri)");
        throw WindowError("cannot open a window: no display (" + why + "). " +
                          kHowToRunWithoutDisplay);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Throws on every call; the return type is there so that Open can write `return fail(...)`.
    auto fail = [&](const std::string& message) -> std::unique_ptr<Window> {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(message);
    };
    // If video was already running, the init above added a reference and kept the current driver
    // whatever the hint said, so the driver has to be checked by name.
    if (options.offscreen && (!driver || std::strcmp(driver, "offscreen") != 0))
        return fail(std::string("cannot draw offscreen: SDL video already runs the '") +
                    (driver ? driver : "?") + "' driver");
    // Without a display SDL falls back to a driver that shows nothing; a windowed run asked
    // for a window, so say how to run instead (unless the user chose that driver).
    bool chosenByUser = requested && driver && SDL_strcasecmp(requested, driver) == 0;
    if (!options.offscreen && DriverHasNoDisplay(driver) && !chosenByUser)
        return fail(
            "cannot open a window: no display found (DISPLAY and WAYLAND_DISPLAY are "
            "unset or unreachable). " +
            std::string(kHowToRunWithoutDisplay));

    std::unique_ptr<Window> w(new Window());
    // A driver without a display counts as offscreen even when the user chose it, which turns
    // vsync off and makes SetFullscreen do nothing.
    w->_offscreen = options.offscreen || DriverHasNoDisplay(driver);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;

    // Multisampling first, then without it: some drivers refuse multisampled surfaces.
    std::string lastError;
    // With msaaSamples at 4 this tries 4, then 0; a negative count is skipped, leaving the plain
    // attempt.
    for (int samples : {options.msaaSamples, 0}) {
        if (samples < 0) continue;
        SetContextAttributes(samples);
        w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!w->_window) {
            lastError = SDL_GetError();
            continue;
        }
        w->_context = SDL_GL_CreateContext(w->_window);
        if (w->_context) {
            w->_samples = samples;
            break;
        }
        // The message is copied before the window is destroyed, because later SDL calls may
        // replace it. The window goes too, as its pixel format was picked for the attributes that
        // failed.
        lastError = SDL_GetError();
        SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
        // With msaaSamples at 0 the second round would repeat the same context attempt.
        if (samples == 0) break;
    }
    if (!w->_context) {
        w.reset();
        return fail("cannot create " + std::string(gl::kContextName) + " (" + lastError + "). " +
                    gl::kContextAdvice);
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    if (gl::ContextVersion() < gl::kRequiredVersion) {
        // Read before the reset, which destroys the context the number is asked from.
        int version = gl::ContextVersion();
        w.reset();
        return fail(std::string(gl::kApiName) + " " + std::to_string(version / 10) + "." +
                    std::to_string(version % 10) + " found; the renderer needs " +
                    std::to_string(gl::kRequiredVersion / 10) + "." +
                    std::to_string(gl::kRequiredVersion % 10));
    }
    if (!w->_offscreen && options.vsync) {
        // Adaptive vsync when there is one, else plain vsync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        // Without vsync, or with no display to wait for, swaps return without waiting for a
        // refresh.
        SDL_GL_SetSwapInterval(0);
    }
    // Fullscreen once the window exists, by the same path as a switch (with or without a
    // window manager).
    if (options.fullscreen) w->SetFullscreen(true);
    Log::Info(std::string("window: ") + (w->_offscreen ? "offscreen " : "") +
              std::to_string(options.width) + "x" + std::to_string(options.height) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", video driver " +
              (driver ? driver : "?"));
    return w;
}

// The context is deleted before the window it was made for, and the video subsystem is let go
// last, since both depend on it.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_window || _context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

// In pixels, where size() is in window units: on a high-density display at scale 2, an 800 by 600
// window has a 1600 by 1200 drawable.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

// _fullscreen changes only once a switch has gone through, so after a failure the same call can be
// tried again.
void Window::SetFullscreen(bool on) {
    if (_offscreen || on == _fullscreen) return;
    // No window manager to grant fullscreen: the window covers the display itself, and goes
    // back to its place and size.
    if (on && RunsWithoutWindowManager(_window)) {
        SDL_Rect display;
        // The display index is negative on error; max then falls back to the first display.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(_window), 0), &display) != 0) {
            Log::Warning(std::string("fullscreen switch failed: ") + SDL_GetError());
            return;
        }
        // The place and size are saved before anything is changed, as they are what leaving
        // fullscreen restores.
        SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
        SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, display.x, display.y);
        SDL_SetWindowSize(_window, display.w, display.h);
        _coveringDisplay = true;
        _fullscreen = true;
        return;
    }
    // The flag is tested rather than the window manager, so leaving undoes the way fullscreen was
    // entered even if a manager has started since.
    if (!on && _coveringDisplay) {
        SDL_SetWindowSize(_window, _windowedW, _windowedH);
        SDL_SetWindowPosition(_window, _windowedX, _windowedY);
        SDL_SetWindowBordered(_window, SDL_TRUE);
        _coveringDisplay = false;
        _fullscreen = false;
        return;
    }
    // The desktop kind of fullscreen keeps the display's current mode, so the drawable may change
    // size but the resolution does not.
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = on;
    else
        Log::Warning(std::string("fullscreen switch failed: ") + SDL_GetError());
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

// Call this with the context current and before Present: after a swap the contents of the back
// buffer are undefined. The result has four bytes a pixel, top row first, and the read framebuffer
// stays bound to 0.
std::vector<uint8_t> Window::ReadPixels(int& width, int& height) const {
    glm::ivec2 s = drawableSize();
    width = s.x;
    height = s.y;
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    // A pass may have left another framebuffer bound for reading. The bind comes before
    // glReadBuffer, which acts on the framebuffer bound at that moment.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom; pictures from the top.
    std::vector<uint8_t> out(rows.size());
    // Rows are copied in reverse: at height 600, output row 0 comes from GL's row 599.
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + size_t(y) * stride, rows.data() + size_t(height - 1 - y) * stride,
                    stride);
    // The picture is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

bool Window::SaveScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = ReadPixels(w, h);
    return WritePng(path, w, h, pixels);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::error_code ec;
    std::filesystem::path p(path);
    // A bare file name has no folder to make. An error here is not reported by itself; if the
    // folder is still missing, the write below fails and is logged.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // stb writes to a FILE without checking the writes: encode in memory, then write the file
    // whole or not at all, so that a full disk is an error, not an empty picture.
    std::string png;
    // stb hands over the encoded bytes through this callback, with `to` being the address of png.
    // It captures nothing, so it converts to the plain function pointer stb takes.
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), std::size_t(size));
    };
    std::string error = "cannot encode the picture";
    // The checks run from left to right: the buffer is measured before stb reads it, so a 100 by
    // 50 picture needs 20000 bytes, and no file is written unless encoding succeeded.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4 ||
        !stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) ||
        !WriteFileAtomically(p, png, error)) {
        Log::Error("screenshot: cannot write " + path + " (" + error + ")");
        return false;
    }
    return true;
}

}  // namespace engine

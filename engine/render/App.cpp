#include "engine/render/App.h"

#include "engine/platform/Social.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/view/Display.h"
#include "engine/view/Screen.h"

namespace engine {

App::App(const WindowOptions& options) {
    _window = Window::Open(options);
    try {
        _device = std::make_unique<RenderDevice>();
    } catch (const std::exception& e) {
        throw WindowError(e.what());
    }
    _overlay = std::make_unique<DebugOverlay>(*_window);
    DebugOverlay* overlay = _overlay.get();
    _device->overlay = [overlay](const RenderStats& stats) { overlay->Draw(stats); };
}

App::~App() {
    _device->overlay = nullptr;
    _overlay.reset();
    _device.reset();  // GL objects go while the context still exists
    _window.reset();
}

void App::Attach(Runtime& runtime) {
    runtime.System<Renderer>();
    _syncedPixels = {-1, -1};
    SyncScreenSize();
}

// The Screen takes the window's size when the window is attached and whenever it changes;
// in between, code may set another size (a replay keeps the screen it was recorded on).
void App::SyncScreenSize() {
    const glm::ivec2 pixels = _window->drawableSize();
    _device->drawableSize = pixels;
    if (!Runtime::HasCurrent() || pixels == _syncedPixels) return;
    _syncedPixels = pixels;
    const glm::ivec2 units = _window->size();
    Screen::SetResolution(pixels.x, pixels.y);
    Runtime::Current().System<InputSystem>().SetSurface(units.x, units.y, pixels.x, pixels.y);
}

bool App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    ApplyDisplay();
    SyncScreenSize();
    return !_quit;
}

// What the game asked of the display (its settings, F11, F3) reaches the window and overlay
// when it changes; in between, the window and overlay keep what else was done to them.
void App::ApplyDisplay() {
    if (!Runtime::HasCurrent()) return;
    if (Display::fullscreen() != _shownFullscreen) {
        _shownFullscreen = Display::fullscreen();
        _window->SetFullscreen(_shownFullscreen);
    }
    if (Display::showFrameStats() != _shownStats) {
        _shownStats = Display::showFrameStats();
        _overlay->SetStatsShown(_shownStats);
    }
}

// Hidden or sent to the background, and back: the scene hears it, and so does the social
// SDK's visibility callback (the game's services hold the time scale while hidden).
void App::SetPaused(Runtime* rt, bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (!rt) return;
    rt->SendApplicationPause(paused);
    if (Social* social = rt->FindSystem<Social>()) social->SetGameShown(!paused);
}

void App::HandleEvent(const SDL_Event& e) {
    const bool overlayTookIt = _overlay->HandleEvent(e);
    Runtime* rt = Runtime::HasCurrent() ? &Runtime::Current() : nullptr;
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != SDL_GetWindowID(_window->sdlWindow())) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _quit = true;
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SyncScreenSize();
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (rt)
                        rt->SendApplicationFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    break;  // the input system also hears of focus (it lets go of the pointer)
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(rt, true);
                    return;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_EXPOSED:
                    SetPaused(rt, false);
                    return;
                default:
                    break;
            }
            break;
        // Phone-like platforms: the application goes to the background and comes back.
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(rt, true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(rt, false);
            return;
        case SDL_APP_TERMINATING:
            _quit = true;
            return;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                if (rt)
                    Display::SetFullscreen(!_window->fullscreen());
                else
                    _window->ToggleFullscreen();
                ApplyDisplay();
                SyncScreenSize();
                return;
            }
            if (e.key.keysym.sym == SDLK_F12) {
                RequestScreenshot();
                return;
            }
            if (e.key.keysym.sym == SDLK_F3) {
                if (rt)
                    Display::SetShowFrameStats(!_overlay->statsShown());
                else
                    _overlay->ToggleStats();
                ApplyDisplay();
                return;
            }
            if (e.key.keysym.sym == SDLK_F1) {
                _overlay->ToggleInspector();
                return;
            }
            break;
        default:
            break;
    }
    if (rt && !overlayTookIt) rt->System<InputSystem>().HandleSdlEvent(e);
}

bool App::SaveScreenshot(const std::string& path) {
    return _window->SaveScreenshot(path);
}

std::string App::RequestScreenshot() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream name;
    name << "stormlane-" << std::put_time(&local, "%Y%m%d-%H%M%S") << '-' << std::setw(3)
         << std::setfill('0') << ms << ".png";
    std::filesystem::path p = _screenshotFolder.empty()
                                  ? std::filesystem::path(name.str())
                                  : std::filesystem::path(_screenshotFolder) / name.str();
    _pendingScreenshot = p.string();
    return _pendingScreenshot;
}

void App::EndFrame() {
    if (!_pendingScreenshot.empty()) {
        if (_window->SaveScreenshot(_pendingScreenshot))
            Log::Info("screenshot: " + _pendingScreenshot);
        _pendingScreenshot.clear();
    }
    _window->Present();
}

}  // namespace engine

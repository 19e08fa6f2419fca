// WindowManagerCheck: whether a window manager runs on the window's X display. Fullscreen on
// X11 is a request to the window manager (_NET_WM_STATE_FULLSCREEN); with none running (a bare
// X server, Xvfb, a kiosk) nobody answers it, the window keeps its size while SDL believes
// the new one, and the picture comes out cropped. Without a window manager the window is
// moved and sized over the display by the program itself instead.
#pragma once

struct SDL_Window;

namespace engine {

// True when the window is on X11 and no window manager announces itself on the root window
// (the _NET_SUPPORTING_WM_CHECK property); false elsewhere (Wayland, other platforms, and
// builds without X11).
bool RunsWithoutWindowManager(SDL_Window* window);

}  // namespace engine

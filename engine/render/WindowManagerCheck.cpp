/*
 * Asks the X root window for the property a window manager sets there; without X11, in the build
 * or under the window, the answer is false and nothing is asked.
 */
#include "engine/render/WindowManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(STORMLANE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

bool RunsWithoutWindowManager(SDL_Window* window) {
#if defined(STORMLANE_X11)
    SDL_SysWMinfo info;
    // SDL fills the struct by the version found in it, so this comes before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;  // no client ever named the atom: no EWMH manager
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data);
    // A missing property also reads as Success, but with type None and no items, so the status
    // alone would not do.
    const bool announced = status == Success && type == XA_WINDOW && items == 1 && data;
    if (data) XFree(data);
    return !announced;
#else
    (void)window;
    return false;
#endif
}

}  // namespace engine

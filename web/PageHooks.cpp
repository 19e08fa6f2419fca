// What the page (and the browser test) may ask the running program between frames: the same
// JSON picture of the run that `--state FILE` writes at the end (web/page.js: stormlane.state()).
#include <emscripten.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/StateSnapshot.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* stormlane_state() {
    static std::string text;
    text = engine::Runtime::HasCurrent() ? engine::StateSnapshot::Take().dump() : "null";
    return text.c_str();
}

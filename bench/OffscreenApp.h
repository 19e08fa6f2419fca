// An offscreen window for the drawing benchmarks (SDL's EGL driver), or null with the reason
// when no GL context can be made.
#pragma once

#include <memory>
#include <string>

#include "engine/render/App.h"

namespace bench {

inline std::unique_ptr<engine::App> OffscreenApp(int width, int height, std::string& why) {
    try {
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = width;
        o.height = height;
        o.msaaSamples = 0;
        return std::make_unique<engine::App>(o);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

}  // namespace bench

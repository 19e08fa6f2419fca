/*
 * Runs a frame in two timed halves. Prepare fills a DrawList on the CPU, from the scene if there
 * is a camera and then from the UI, and RenderDevice::Render submits it. The overlay comes last,
 * so it receives the finished numbers.
 */
#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

namespace engine {

namespace {
double MillisecondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

Camera* Renderer::ViewCamera() {
    if (Camera* c = Camera::main()) return c;
    const auto& all = Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

void Renderer::Prepare(glm::ivec2 viewport, DrawList& out, GlyphAtlas* glyphs) {
    if (Camera* camera = ViewCamera()) {
        _scene.Collect(*camera, viewport, out);
    } else {
        // The list is reused between frames, so last frame's contents must go. With a camera,
        // Collect does this.
        out.Clear();
        out.view = DrawView{};
        out.view.viewport = viewport;
        out.view.background = {0.08f, 0.09f, 0.12f, 1.0f};
    }
    out.view.screenSize = {float(Screen::width()), float(Screen::height())};
    RenderDevice* device = RenderDevice::Current();
    UiCollector::TextureSize size;
    // Without a device `size` stays an empty std::function, as in a Prepare call without GL.
    if (device) size = [device](uint32_t id) { return device->TextureSize(id); };
    _ui.Collect(out, glyphs, size);
}

void Renderer::Draw() {
    RenderDevice* device = RenderDevice::Current();
    if (!device || !enabled) return;
    _stats = RenderStats{};
    const auto t0 = std::chrono::steady_clock::now();
    const glm::ivec2 viewport = device->drawableSize.x > 0
                                    ? device->drawableSize
                                    : glm::ivec2(Screen::width(), Screen::height());
    Prepare(viewport, _list, &device->glyphs());
    // Read after Prepare, which does the culling.
    _stats.culled = _scene.culledLastFrame();
    _stats.prepareMs = MillisecondsSince(t0);
    const auto t1 = std::chrono::steady_clock::now();
    device->Render(_list, _stats);
    _stats.submitMs = MillisecondsSince(t1);
    if (device->overlay) device->overlay(_stats);
}

}  // namespace engine

/*
 * Builds small scenes and turns one rendered frame into pixels that tests can compare. The scene
 * helpers create objects without taking a Runtime, so a test constructs its Runtime first and then
 * passes it to DrawFrame. All frames go through one App held in a function static, which outlives
 * each test's Runtime.
 */
#include "RenderFixture.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"

// Mesa's driver keeps memory until the process ends, which the leak checker would report:
// GL tests run without it (the sanitizer asks the program for its defaults at start-up).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace render_test {

engine::App* SharedApp(std::string* why) {
    static std::unique_ptr<engine::App> app;
    static std::string reason;
    static bool tried = false;
    // Only the first call tries to build the App. After a failure, later calls return null at once
    // with the stored reason, so each GL test can skip without another slow attempt.
    if (!tried) {
        tried = true;
        engine::WindowOptions o;
        o.offscreen = true;
        o.width = kWidth;
        o.height = kHeight;
        o.msaaSamples = 0;  // exact colours at edges-free pixels either way; faster without
        try {
            app = std::make_unique<engine::App>(o);
        } catch (const std::exception& e) {
            reason = e.what();
        }
    }
    // Written only on failure; on success the caller's string stays as it was.
    if (!app && why) *why = reason;
    return app.get();
}

engine::Camera* MakeCamera(const glm::vec3& position, const glm::vec3& target,
                           const engine::Color& background) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    go->transform()->LookAt(target);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetBackgroundColor(background);
    return cam;
}

engine::GameObject* MakeMesh(const std::string& mesh, const glm::vec3& position,
                             std::shared_ptr<engine::Material> material, const glm::vec3& scale) {
    engine::GameObject* go = engine::GameObject::Create(mesh);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->meshName = mesh;
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

std::shared_ptr<engine::Material> Flat(const engine::Color& c) {
    auto m = std::make_shared<engine::Material>();
    m->baseColor = c;
    m->unlit = true;
    m->rim = 0.0f;
    return m;
}

engine::Color Picture::At(int x, int y) const {
    // Four bytes per pixel, rows packed without padding: in a 270-wide picture (10, 2) starts at
    // (2 * 270 + 10) * 4 = 2200. The caller keeps x and y inside the picture.
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Picture DrawFrame(engine::Runtime& rt) {
    // Needs a working App, so tests run REQUIRE_GL before calling this.
    engine::App* app = SharedApp();
    app->Attach(rt);
    app->PumpEvents();
    rt.RunFrame(1.0 / 60.0);
    Picture p;
    // Pixels are read after the frame is drawn and before EndFrame closes it; the call also fills
    // in the width and height.
    p.rgba = app->window().ReadPixels(p.width, p.height);
    app->EndFrame();
    return p;
}

void Keep(const Picture& p, const std::string& name) {
    engine::WritePng(std::string(STORMLANE_BINARY_DIR) + "/render-test-" + name + ".png", p.width,
                     p.height, p.rgba);
}

::testing::AssertionResult Near(const engine::Color& a, const engine::Color& e, float tolerance) {
    // Alpha is not compared. The default tolerance of 0.04 allows about 10 steps of 255 per
    // channel.
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - e[i]) > tolerance) {
            char buf[160];
            std::snprintf(buf, sizeof(buf), "(%.3f, %.3f, %.3f) is not near (%.3f, %.3f, %.3f)",
                          a.r, a.g, a.b, e.r, e.g, e.b);
            return ::testing::AssertionFailure() << buf;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace render_test

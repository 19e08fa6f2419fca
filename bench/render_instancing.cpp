// Instanced drawing: a frame with 10 and with 1,000 objects sharing one mesh and one material.
// Prints one line per case: the GL draw calls of a real frame (drawn offscreen through SDL's
// EGL driver; "n/a" where no GL context can be made) and the CPU time per frame spent
// preparing the draw (collecting the scene into batches, no GL), then the ratio of the two.
//
//   render_instancing [frames]     (default 300 timed frames per case)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/App.h"
#include "engine/render/Renderer.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

using namespace engine;

struct Result {
    int drawCalls = -1;
    int instances = 0;
    double prepareMs = 0.0;
};

Result RunCase(int count, int frames, App* app) {
    Runtime rt;
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -60});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({40, 20, 0});
    sun->AddComponent<Light>();
    auto material = std::make_shared<Material>();
    material->baseColor = {0.9f, 0.5f, 0.2f, 1};
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetPosition({(i % 40 - 19.5f) * 0.9f, (i / 40 - 12) * 0.9f, 0});
        go->transform()->SetLocalScale(glm::vec3(0.5f));
        go->AddComponent<MeshFilter>()->meshName = "cube";
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        r->color = {1, float(i % 5) / 5.0f, 1, 1};  // per-object tints keep the batch
    }
    Result result;
    Renderer& renderer = rt.System<Renderer>();
    if (app) {
        app->Attach(rt);
        for (int i = 0; i < 3; ++i) {
            app->PumpEvents();
            rt.RunFrame(1.0 / 60.0);
            app->EndFrame();
        }
        result.drawCalls = renderer.lastFrame().drawCalls;
        result.instances = renderer.lastFrame().meshInstances;
    }
    DrawList list;
    renderer.Prepare({1080, 1920}, list, nullptr);  // warm: lists reach their size
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) renderer.Prepare({1080, 1920}, list, nullptr);
    result.prepareMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        frames;
    if (!app) result.instances = int(list.instances.size());
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    engine::Log::SetQuiet(true);
    std::string why;
    std::unique_ptr<engine::App> app = bench::OffscreenApp(270, 480, why);
    Result few = RunCase(10, frames, app.get());
    Result many = RunCase(1000, frames, app.get());
    auto calls = [](const Result& r) {
        return r.drawCalls < 0 ? std::string("n/a") : std::to_string(r.drawCalls);
    };
    std::printf("render_instancing: 10 instances: %s draw calls, prepare %.4f ms/frame\n",
                calls(few).c_str(), few.prepareMs);
    std::printf(
        "render_instancing: 1000 instances: %s draw calls, prepare %.4f ms/frame "
        "(draw calls %s, prepare time ratio %.1f)\n",
        calls(many).c_str(), many.prepareMs,
        few.drawCalls < 0                 ? "not measured"
        : few.drawCalls == many.drawCalls ? "equal"
                                          : "DIFFER",
        many.prepareMs / std::max(few.prepareMs, 1e-9));
    if (!app) std::printf("render_instancing: no GL context (%s)\n", why.c_str());
    return 0;
}

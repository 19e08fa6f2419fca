// Drawing a horde: 100 and 1,000 mobs, each a capsule walking in its procedural pose (an
// Animator in a looping walk), with a world-space label over it holding a health bar and a
// damage number that changes every few frames, as the game's mobs carry. Frames are drawn
// offscreen through SDL's EGL driver. Prints one line per case: GL draw calls of a frame
// (which must not grow with the number of mobs); the renderer's CPU time per frame collecting
// the scene and the labels (prepare_ms: the collection alone, run again after the frames so
// that Mesa's software rasteriser threads do not share the CPU with it; frame_prepare_ms: the
// same inside the drawn frames) and issuing the GL calls (submit_ms), means over the frames.
//
//   render_horde [frames]     (default 300 timed frames per case; 30 warm-up frames)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "OffscreenApp.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/App.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

using namespace engine;

constexpr int kWarmup = 30;

// Counts hits up on its label now and then, as damage numbers change.
class DamageNumber : public Behaviour {
public:
    Text* text = nullptr;
    int value = 0;
    void Update() override {
        if (Time::frameCount() % 6 == uint64_t(GetInstanceID() % 6)) {
            value = (value + 7) % 100;
            text->SetText(std::to_string(value));
        }
    }
};

GameObject* Ui(const char* name, GameObject* parent, glm::vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    return go;
}

void MakeMob(const glm::vec3& at, const std::shared_ptr<const AnimatorController>& walk,
             const std::shared_ptr<Material>& skin) {
    GameObject* mob = GameObject::Create("Mob");
    mob->transform()->SetPosition(at);
    mob->AddComponent<Animator>()->SetController(walk);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(mob->transform(), false);
    body->transform()->SetLocalPosition({0, 0.9f, 0});
    body->AddComponent<MeshFilter>()->meshName = "capsule";
    body->AddComponent<MeshRenderer>()->SetSharedMaterial(skin);

    GameObject* label = Ui("Label", mob, {120, 40});
    label->transform()->SetLocalPosition({0, 2.2f, 0});
    label->transform()->SetLocalScale(glm::vec3(0.01f));
    label->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    Ui("Bar", label, {100, 10})->AddComponent<Image>()->SetColor({0.9f, 0.1f, 0.1f, 1});
    GameObject* number = Ui("Number", label, {120, 30});
    Text* text = number->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetText("0");
    auto* damage = mob->AddComponent<DamageNumber>();
    damage->text = text;
}

struct Result {
    int drawCalls = 0, instances = 0, quads = 0;
    double prepareMs = 0.0, framePrepareMs = 0.0, submitMs = 0.0;
};

Result RunCase(int count, int frames, App& app) {
    Runtime rt;
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 30, -30});
    cam->transform()->LookAt(glm::vec3(0, 0, 10));
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    auto walk = AnimatorController::Parse(nlohmann::json::parse(R"({ "defaultState": "Walk",
                                   "states": { "Walk": { "length": 1.0, "loop": true } } })"),
                                          "render_horde walk");
    auto skin = std::make_shared<Material>();
    skin->baseColor = {0.4f, 0.7f, 0.3f, 1};
    const int side = 40;
    for (int i = 0; i < count; ++i)
        MakeMob({(float(i % side) - side / 2.0f) * 1.2f, 0, float(i / side) * 1.5f}, walk, skin);

    app.Attach(rt);
    Renderer& renderer = rt.System<Renderer>();
    Result r;
    for (int i = 0; i < kWarmup + frames; ++i) {
        app.PumpEvents();
        rt.RunFrame(1.0 / 60.0);
        app.EndFrame();
        if (i < kWarmup) continue;
        const RenderStats& s = renderer.lastFrame();
        r.framePrepareMs += s.prepareMs / frames;
        r.submitMs += s.submitMs / frames;
        r.drawCalls = std::max(r.drawCalls, s.drawCalls);
        r.instances = s.meshInstances;
        r.quads = s.quads;
    }
    DrawList list;
    GlyphAtlas* glyphs = &RenderDevice::Current()->glyphs();
    const glm::ivec2 viewport = RenderDevice::Current()->drawableSize;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) renderer.Prepare(viewport, list, glyphs);
    r.prepareMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
        frames;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    engine::Log::SetQuiet(true);
    std::string why;
    std::unique_ptr<engine::App> app = bench::OffscreenApp(540, 960, why);
    if (!app) {
        std::printf("render-horde: no GL context (%s)\n", why.c_str());
        return 0;
    }
    for (int count : {100, 1000}) {
        const Result r = RunCase(count, frames, *app);
        std::printf(
            "render-horde mobs=%d frames=%d draw_calls=%d mesh_instances=%d quads=%d "
            "prepare_ms=%.3f frame_prepare_ms=%.3f submit_ms=%.3f\n",
            count, frames, r.drawCalls, r.instances, r.quads, r.prepareMs, r.framePrepareMs,
            r.submitMs);
        std::fflush(stdout);
    }
    return 0;
}

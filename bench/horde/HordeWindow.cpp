// The game's horde scene drawn in a window through the game's renderer, to look at it:
//   horde --game --ring --n 1000 --window --frames 600 --screenshot horde.png
// runs that many frames and saves the last one. The camera looks down on the hero from high
// enough to take in the crowd around it.
#include <cstdio>
#include <memory>

#include "GameScene.h"
#include "HordeScene.h"
#include "Variants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/App.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/Material.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderSettings.h"

using namespace engine;

namespace horde {
namespace {

// Steeper than the level camera (38 degrees), so that the crowd on every side of the hero
// shows; the view's centre falls on the hero's feet.
constexpr float kCameraPitch = 60.0f;                    // degrees down
constexpr glm::vec3 kCameraOffset{0.0f, 70.0f, -40.4f};  // 70 / tan(60 degrees) behind
constexpr float kCameraFov = 50.0f;

// Keeps the camera at its offset from the hero, after everything moved.
class FollowHero : public Behaviour {
public:
    Transform* hero = nullptr;
    void LateUpdate() override { transform()->SetPosition(Flat(hero->position()) + kCameraOffset); }
};

void AddViewer(const GameScene& scene) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 0.9f;
    // The level's look, with the fog pushed past the ground's far end: the camera stands
    // further off than the level's.
    auto* look = sun->AddComponent<RenderSettings>();
    look->ambientColor = {0.62f, 0.66f, 0.78f, 1.0f};
    look->fogStart = 300.0f;
    look->fogEnd = 400.0f;

    GameObject* ground = GameObject::Create("GroundView");
    ground->transform()->SetPosition({0.0f, -0.5f * kGroundSize.y, 0.0f});
    ground->transform()->SetLocalScale(kGroundSize);
    ground->AddComponent<MeshFilter>()->meshName = "cube";
    auto sand = std::make_shared<Material>();
    sand->baseColor = {0.78f, 0.72f, 0.55f, 1.0f};
    sand->rim = 0.0f;
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(sand);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Flat(scene.hero->position()) + kCameraOffset);
    cam->transform()->SetEulerAngles({kCameraPitch, 0.0f, 0.0f});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetFieldOfView(kCameraFov);
    camera->SetFarClipPlane(250.0f);
    camera->SetBackgroundColor({0.55f, 0.78f, 0.97f, 1.0f});
    cam->AddComponent<FollowHero>()->hero = scene.hero;
}

}  // namespace

int ShowGame(bool ring, int n, const Options& o) {
    std::unique_ptr<App> app;
    try {
        app = std::make_unique<App>(WindowOptions{});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "horde: no window (%s)\n", e.what());
        return 1;
    }
    Runtime rt;
    GameScene scene;
    BuildGameScene(scene, n, ring, SpareMobs(n));
    AddViewer(scene);
    app->Attach(rt);
    for (int i = 0; i < o.frames && app->PumpEvents(); ++i) {
        rt.RunFrame(kFrame);
        if (i == o.frames - 1 && !o.screenshot.empty() && !app->SaveScreenshot(o.screenshot)) {
            std::fprintf(stderr, "horde: could not write %s\n", o.screenshot.c_str());
            return 1;
        }
        app->EndFrame();
    }
    return 0;
}

}  // namespace horde

// The renderer draws a fixture scene offscreen: colours at known pixels, draw calls that do not
// grow with the number of instances, see-through blending, shadows, sprites and the canvas.
#include <gtest/gtest.h>

#include <cstdio>

#include <stb_image.h>

#include "RenderFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/RenderSettings.h"
#include "engine/view/SpriteRenderer.h"

using namespace engine;
using namespace render_test;

namespace {

const Color kSky{0.2f, 0.4f, 0.8f, 1.0f};

}  // namespace

TEST(SceneRender, FlatColoursLandWhereTheCameraSeesThem) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, kSky);
    MakeMesh("cube", {0, 0, 0}, Flat(colors::red), glm::vec3(2.0f));
    // Left of the screen is -X (the camera looks along +Z, X to the right).
    MakeMesh("sphere", {-2.5f, 0, 0}, Flat(colors::green));
    Picture p = DrawFrame(rt);
    Keep(p, "flat");
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    EXPECT_TRUE(Near(p.AtFraction(0.5f, 0.5f), colors::red));
    EXPECT_TRUE(Near(p.AtFraction(0.05f, 0.05f), kSky));
    // The sphere: 2.5 units left at 10 units, with a 60 degree vertical view on a 9:16 screen.
    const float halfWidth = std::tan(glm::radians(30.0f)) * 10.0f * (float(kWidth) / kHeight);
    EXPECT_TRUE(Near(p.AtFraction(0.5f - 2.5f / halfWidth * 0.5f, 0.5f), colors::green));
    EXPECT_TRUE(Near(p.AtFraction(0.5f + 2.5f / halfWidth * 0.5f, 0.5f), kSky));
}

TEST(SceneRender, ObjectsCastShadowsOnTheGround) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 12, -0.01f}, {0, 0, 0}, kSky);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({60, 0, 0});  // down and forward (+Z)
    Light* light = sun->AddComponent<Light>();
    light->shadowStrength = 0.8f;
    auto ground = std::make_shared<Material>();
    ground->rim = 0.0f;
    MakeMesh("plane", {0, 0, 0}, ground);
    MakeMesh("cube", {0, 2, 0}, Flat(colors::red), glm::vec3(1.0f, 0.2f, 1.0f))
        ->transform()
        ->SetPosition({2.5f, 2, 0});
    Picture p = DrawFrame(rt);
    Keep(p, "shadow");
    EXPECT_EQ(rt.System<Renderer>().lastFrame().shadowDrawCalls, 2);
    // The slab's shadow falls 2 / tan(60) = 1.15 units forward of it; the camera above sees
    // that ground darker than the same spot on the other side.
    Camera* cam = Camera::main();
    auto at = [&](glm::vec3 w) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        return p.At(int(s.x), p.height - 1 - int(s.y));
    };
    Color shaded = at({2.2f, 0, 1.3f});
    Color lit = at({-2.2f, 0, 1.3f});
    EXPECT_LT(shaded.r + shaded.g + shaded.b, 0.75f * (lit.r + lit.g + lit.b));
}

TEST(SceneRender, StatsOverlayDrawsOverTheFrame) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    SharedApp()->overlay().SetStatsShown(true);
    Picture p;
    for (int i = 0; i < 3; ++i) p = DrawFrame(rt);  // ImGui sizes a new panel first
    SharedApp()->overlay().SetStatsShown(false);
    Keep(p, "overlay");
    // The frame rate sits at the right edge a tenth above the bottom, clear of the corners
    // where a game keeps its bars and buttons: something there is not the black background.
    int lit = 0, corners = 0;
    const int bottom = int(float(p.height) * 0.9f);
    for (int y = bottom - 40; y < bottom; ++y)
        for (int x = p.width - 150; x < p.width - 4; ++x) lit += p.At(x, y).r > 0.3f;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 150; ++x) corners += p.At(x, y).r > 0.3f;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(corners, 0);
    EXPECT_TRUE(Near(p.AtFraction(0.5f, 0.5f), colors::black));

    // The inspector lists the scene's objects in a panel below, and the fields of the chosen
    // one's components (a material asset, lists and records of a particle system).
    GameObject* crate = MakeMesh("cube", {0, 0, 0}, Flat(colors::red));
    auto* ps = crate->AddComponent<ParticleSystem>();
    ps->emission.bursts.resize(2);
    ps->colorOverLifetime.gradient.resize(2);
    SharedApp()->overlay().Select(crate);
    SharedApp()->overlay().ToggleInspector();
    for (int i = 0; i < 3; ++i) p = DrawFrame(rt);
    SharedApp()->overlay().ToggleInspector();
    Keep(p, "inspector");
    int panel = 0;
    for (int y = 130; y < 300; ++y)
        for (int x = 20; x < 240; ++x) panel += p.At(x, y).b > 0.05f || p.At(x, y).r > 0.05f;
    EXPECT_GT(panel, 5000);
}

TEST(SceneRender, DrawCallsDoNotGrowWithTheNumberOfInstances) {
    REQUIRE_GL();
    auto drawCallsFor = [](int count, int& instances) {
        Runtime rt;
        MakeCamera({0, 0, -60}, {0, 0, 0}, kSky);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({40, 20, 0});
        sun->AddComponent<Light>();
        auto shared = std::make_shared<Material>();
        shared->baseColor = {0.9f, 0.5f, 0.2f, 1};
        const int columns = 40;
        for (int i = 0; i < count; ++i) {
            GameObject* go =
                MakeMesh("cube", {(i % columns - 19.5f) * 0.9f, (i / columns - 12) * 0.9f, 0},
                         shared, glm::vec3(0.5f));
            // A tint of its own per object does not split the batch.
            go->GetComponent<MeshRenderer>()->color = {1, float(i % 7) / 7.0f, 1, 1};
        }
        DrawFrame(rt);
        const RenderStats& s = rt.System<Renderer>().lastFrame();
        instances = s.meshInstances;
        return s.drawCalls;
    };
    int few = 0, many = 0;
    const int callsFew = drawCallsFor(10, few);
    const int callsMany = drawCallsFor(1000, many);
    EXPECT_EQ(few, 10);
    EXPECT_EQ(many, 1000);
    EXPECT_EQ(callsFew, callsMany);
    EXPECT_EQ(callsMany, 2);  // the shadow map and the lit pass
}

TEST(SceneRender, SeeThroughMaterialsBlendOverWhatIsBehind) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    MakeMesh("quad", {0, 0, 2}, Flat(colors::blue), glm::vec3(20.0f));  // the wall behind
    auto glass = Flat({1, 0, 0, 0.5f});
    glass->surface = SurfaceType::Transparent;
    MakeMesh("cube", {-1.5f, 0, 0}, glass);
    auto glow = Flat({0, 1, 0, 0.5f});
    glow->surface = SurfaceType::Additive;
    MakeMesh("cube", {1.5f, 0, 0}, glow);
    Picture p = DrawFrame(rt);
    Keep(p, "blend");
    Camera* cam = Camera::main();
    auto at = [&](glm::vec3 w) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        return p.At(int(s.x), p.height - 1 - int(s.y));
    };
    EXPECT_TRUE(Near(at({-1.5f, 0, -0.5f}), {0.5f, 0, 0.5f, 1}));  // half red over blue
    EXPECT_TRUE(Near(at({1.5f, 0, -0.5f}), {0, 0.5f, 1, 1}));      // green light added to blue
    EXPECT_TRUE(Near(at({0, 3, 0}), colors::blue));
}

TEST(SceneRender, BaseMapOfASharedMaterialChangesEveryObjectUsingIt) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    auto shared = Flat(colors::white);
    shared->baseMap = {"generated/white"};
    GameObject* a = MakeMesh("cube", {-1.5f, 0, 0}, shared);
    GameObject* b = MakeMesh("cube", {1.5f, 0, 0}, shared);
    Picture before = DrawFrame(rt);
    Camera* cam = Camera::main();
    glm::vec3 sa = cam->WorldToScreenPoint(a->transform()->position());
    EXPECT_TRUE(Near(before.At(int(sa.x), before.height - 1 - int(sa.y)), colors::white));
    // Swapped on the shared asset, as a level's theme does for the hero.
    EXPECT_TRUE(a->GetComponent<MeshRenderer>()->sharedMaterial->SetTexture("_BaseMap",
                                                                            "generated/checker"));
    Picture after = DrawFrame(rt);
    Keep(after, "basemap");
    auto tones = [&](const Picture& p, glm::vec3 centre) {
        // The checker has light and darker squares: the face shows both.
        glm::vec3 s = cam->WorldToScreenPoint(centre);
        float lo = 1, hi = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                float v = p.At(int(s.x) + dx, p.height - 1 - int(s.y) + dy).g;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        return hi - lo;
    };
    EXPECT_GT(tones(after, a->transform()->position()), 0.15f);
    EXPECT_GT(tones(after, b->transform()->position()), 0.15f);
    EXPECT_LT(tones(before, a->transform()->position()), 0.02f);
}

TEST(SceneRender, SpritesAreTintedAndFadeWithTheirAlpha) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    auto sprite = [](glm::vec3 pos, Color c) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(pos);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->sprite = {"generated/circle"};
        s->color = c;
        s->size = {2, 2};
        return s;
    };
    sprite({-2, 0, 0}, {1, 1, 0, 1});
    sprite({0, 0, 0}, {1, 1, 0, 0.5f});
    SpriteRenderer* faded = sprite({2, 0, 0}, {1, 1, 0, 0});
    Picture p = DrawFrame(rt);
    Keep(p, "sprites");
    Camera* cam = Camera::main();
    auto at = [&](glm::vec3 w) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        return p.At(int(s.x), p.height - 1 - int(s.y));
    };
    EXPECT_TRUE(Near(at({-2, 0, 0}), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(at({0, 0, 0}), {0.5f, 0.5f, 0, 1}));
    EXPECT_TRUE(Near(at({2, 0, 0}), colors::black));
    EXPECT_TRUE(Near(at({-2, 1.2f, 0}), colors::black));  // outside the circle
    faded->color.a = 1.0f;
    p = DrawFrame(rt);
    EXPECT_TRUE(Near(at({2, 0, 0}), {1, 1, 0, 1}));
}

TEST(SceneRender, ParticlesAreCameraFacingQuadsOneDrawPerSystem) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    auto effect = [](glm::vec3 pos) {
        GameObject* go = GameObject::Create("Effect");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles({0, 90, 0});  // the quads still face the camera
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = 0;
        ps->startSize = 2;
        ps->startLifetime = 10;
        ps->startColor = {0, 1, 1, 1};
        ps->shape.enabled = false;
        ps->emission.rateOverTime = 0;
        go->AddComponent<ParticleSystemRenderer>()->texture = {"generated/white"};
        ps->Emit(20);
        return ps;
    };
    effect({-2, 0, 0});
    effect({2, 0, 0});
    Picture p = DrawFrame(rt);
    Keep(p, "particles");
    const RenderStats& s = rt.System<Renderer>().lastFrame();
    EXPECT_EQ(s.quads, 40);
    EXPECT_EQ(s.drawCalls, 1);  // both systems share a texture and blending: one draw
    EXPECT_TRUE(Near(p.AtFraction(0.5f - 0.22f, 0.5f), {0, 1, 1, 1}));
    EXPECT_TRUE(Near(p.AtFraction(0.5f, 0.5f), colors::black));
}

TEST(SceneRender, ScreenshotWritesTheFrameAsPng) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, {0, 0.5f, 0, 1});
    App* app = SharedApp();
    app->Attach(rt);
    rt.RunFrame(1.0 / 60.0);
    const std::string file = std::string(STORMLANE_BINARY_DIR) + "/render-test-out/shot.png";
    std::remove(file.c_str());
    ASSERT_TRUE(app->SaveScreenshot(file));
    app->EndFrame();
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_NEAR(data[(size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4 + 1], 128, 3);
    stbi_image_free(data);
}

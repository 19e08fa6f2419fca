// A small stand-in of a game scene (track, hero, enemy kinds, pick-ups, a projectile with its
// trail, a meteor's ground marker, a health bar and labels) drawn lit with shadows: the picture
// is kept for a look (render-test-look.png) and the things that must tell apart are checked.
#include <gtest/gtest.h>

#include <map>

#include "RenderFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SpriteRenderer.h"

using namespace engine;
using namespace render_test;

namespace {

// Lit materials by colour, shared like material assets.
std::shared_ptr<Material> Lit(const Color& c, const Color& emission = colors::black) {
    // The map is static, so a colour asked for again gives the same Material pointer, and parts
    // that share a mesh and a material can share a batch. The key holds only red, green and blue
    // of both colours; for equal keys the alpha of the first call is kept.
    static std::map<std::tuple<float, float, float, float, float, float>, std::shared_ptr<Material>>
        made;
    auto key = std::make_tuple(c.r, c.g, c.b, emission.r, emission.g, emission.b);
    // Indexing inserts a null pointer for a new key, and the reference points into the map, so the
    // assignment below also fills the cache.
    auto& m = made[key];
    if (!m) {
        m = std::make_shared<Material>();
        m->baseColor = c;
        m->emission = emission;
    }
    return m;
}

// The position and angles are set after parenting and are measured from the parent, so turning a
// root turns its whole figure. The scale goes in through MakeMesh.
GameObject* Part(GameObject* parent, const std::string& mesh, glm::vec3 pos, glm::vec3 scale,
                 std::shared_ptr<Material> m, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* go = MakeMesh(mesh, glm::vec3(0.0f), std::move(m), scale);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

// An empty object that only carries a figure's place and heading. It has no mesh, so it adds
// nothing to the instance count checked at the end.
GameObject* Root(const std::string& name, glm::vec3 pos, float yaw = 0.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    return go;
}

// Anchors are fractions of the parent's rectangle, and the size is added to the span between them.
// With equal anchors the size is the element's own, as in 900 by 50; with anchors from 0 to 1, a
// size of -10 by -10 inside that bar gives 890 by 40.
RectTransform* UiElement(GameObject* parent, const std::string& name, glm::vec2 anchorMin,
                         glm::vec2 anchorMax, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace

TEST(Look, FixtureSceneTellsItsPiecesApart) {
    REQUIRE_GL();
    Runtime rt;
    Camera* cam = MakeCamera({0, 9, -8}, {0, 0, 4}, {0.55f, 0.78f, 0.97f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -35, 0});
    sun->AddComponent<Light>();

    // The track: a long ground strip with rails.
    GameObject* track = Root("Track", {0, 0, 0});
    // Centred at -0.25 and 0.5 high, the slab has its top at y 0, the level the figures stand on.
    // It runs from z -7 to 23.
    Part(track, "cube", {0, -0.25f, 8}, {8, 0.5f, 30}, Lit({0.56f, 0.80f, 0.42f, 1}));
    // Each rail is 0.4 wide around 4.2, so its inner side at 4.0 meets the edge of the 8 wide
    // ground.
    for (float x : {-4.2f, 4.2f})
        Part(track, "cube", {x, 0.2f, 8}, {0.4f, 0.4f, 30}, Lit({0.66f, 0.46f, 0.30f, 1}));
    // Stripes at z -2, 2, 6, 10, 14 and 18. Their tops lie at y 0.02, just above the ground, so
    // the two surfaces do not fight for the same depth.
    for (int i = 0; i < 6; ++i)
        Part(track, "cube", {0, 0.01f, -2.0f + 4.0f * i}, {7.6f, 0.02f, 0.15f},
             Lit({0.48f, 0.72f, 0.36f, 1}));

    // The hero: a blue knight with a gold crown.
    GameObject* hero = Root("Hero", {0, 0, 0});
    // Made by hand because Lit sets colours only. The hero's blue comes from this texture, which
    // the colour check at the end depends on.
    auto heroSkin = std::make_shared<Material>();
    heroSkin->baseMap = {"textures/hero_blue"};
    Part(hero, "capsule", {0, 0.6f, 0}, {0.75f, 0.6f, 0.75f}, heroSkin);
    Part(hero, "sphere", {0, 1.45f, 0}, glm::vec3(0.6f), Lit({1.0f, 0.84f, 0.68f, 1}));
    Part(hero, "cone", {0, 1.85f, 0}, {0.45f, 0.3f, 0.45f}, Lit({1.0f, 0.8f, 0.1f, 1}));
    Part(hero, "cube", {0.5f, 0.8f, 0.25f}, {0.12f, 0.12f, 1.1f}, Lit({0.85f, 0.88f, 0.95f, 1}));

    // Enemies: an orc (green brute), a spider (dark purple), a treant (bark and leaves), a
    // one-eyed (magenta ball with a big eye), a were-rat (grey with pink ears).
    GameObject* orc = Root("Orc", {-2.5f, 0, 6}, 180);
    Part(orc, "cube", {0, 0.75f, 0}, {1.1f, 1.1f, 0.8f}, Lit({0.36f, 0.62f, 0.22f, 1}));
    Part(orc, "sphere", {0, 1.6f, 0}, glm::vec3(0.7f), Lit({0.45f, 0.72f, 0.28f, 1}));
    // The orc is turned by 180 degrees, so a local z of 0.3 ends up at world z 5.7, on the side
    // that faces the camera.
    for (float x : {-0.15f, 0.15f})
        Part(orc, "sphere", {x, 1.65f, 0.3f}, glm::vec3(0.12f), Lit(colors::red, {0.8f, 0, 0, 1}));
    GameObject* spider = Root("Spider", {2.5f, 0, 7}, 180);
    Part(spider, "sphere", {0, 0.5f, 0}, {1.2f, 0.6f, 1.3f}, Lit({0.35f, 0.16f, 0.45f, 1}));
    // Four rows on two sides make eight legs, at z -0.45, -0.15, 0.15 and 0.45. The side also
    // flips the sign of the tilt, so left and right mirror each other.
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.0f, 1.0f})
            Part(spider, "cube", {side * 0.75f, 0.3f, -0.45f + 0.3f * i}, {0.8f, 0.08f, 0.08f},
                 Lit({0.22f, 0.1f, 0.3f, 1}), {0, 0, side * 25.0f});
    GameObject* treant = Root("Treant", {-1.0f, 0, 12}, 180);
    Part(treant, "cylinder", {0, 1.0f, 0}, {0.7f, 1.0f, 0.7f}, Lit({0.55f, 0.36f, 0.2f, 1}));
    Part(treant, "sphere", {0, 2.4f, 0}, glm::vec3(1.8f), Lit({0.18f, 0.55f, 0.25f, 1}));
    GameObject* oneEyed = Root("OneEyed", {2.0f, 0, 13}, 180);
    Part(oneEyed, "sphere", {0, 1.0f, 0}, glm::vec3(1.4f), Lit({0.85f, 0.25f, 0.75f, 1}));
    // The spheres are nested so that each shows through the one before: the body reaches local z
    // 0.7, the white of the eye 0.825 and the pupil 0.91.
    Part(oneEyed, "sphere", {0, 1.15f, 0.55f}, glm::vec3(0.55f), Lit(colors::white));
    Part(oneEyed, "sphere", {0, 1.15f, 0.8f}, glm::vec3(0.22f), Lit({0.05f, 0.05f, 0.1f, 1}));
    GameObject* rat = Root("WereRat", {4.0f, 0, 3.5f}, 200);
    Part(rat, "capsule", {0, 0.75f, 0}, {0.6f, 0.7f, 0.6f}, Lit({0.58f, 0.58f, 0.62f, 1}));
    for (float x : {-0.2f, 0.2f})
        Part(rat, "cone", {x, 1.55f, 0}, {0.25f, 0.35f, 0.1f}, Lit({1.0f, 0.6f, 0.7f, 1}));

    // Pick-ups: glowing experience orbs and a health cross.
    for (int i = 0; i < 3; ++i)
        MakeMesh("sphere", {-1.5f + 0.6f * i, 0.5f, 3.0f},
                 Lit({0.2f, 0.9f, 1.0f, 1}, {0.1f, 0.5f, 0.6f, 1}), glm::vec3(0.35f));
    GameObject* health = Root("Health", {1.5f, 0.6f, 2.5f});
    // The two bars cross at one centre, with width and height swapped.
    Part(health, "cube", {0, 0, 0}, {0.7f, 0.22f, 0.22f},
         Lit({1, 0.15f, 0.2f, 1}, {0.5f, 0.05f, 0.05f, 1}));
    Part(health, "cube", {0, 0, 0}, {0.22f, 0.7f, 0.22f},
         Lit({1, 0.15f, 0.2f, 1}, {0.5f, 0.05f, 0.05f, 1}));

    // A fireball in flight with a trail of added light.
    GameObject* fireball =
        MakeMesh("sphere", {-1.2f, 1.0f, 4.5f}, Lit({1, 0.55f, 0.1f, 1}, {1.0f, 0.45f, 0.05f, 1}),
                 glm::vec3(0.45f));
    auto* trail = fireball->AddComponent<ParticleSystem>();
    trail->startSpeed = 1.5f;
    trail->startLifetime = 0.5f;
    trail->startSize = 0.5f;
    trail->startColor = {1.0f, 0.6f, 0.15f, 0.9f};
    // In world space, particles already emitted do not follow the fireball.
    trail->simulationSpace = ParticleSystemSimulationSpace::World;
    // With a lifetime of 0.5 seconds, this rate levels off at about 30 living particles, which
    // takes several frames to build up.
    trail->emission.rateOverTime = 60;
    auto* look = fireball->AddComponent<ParticleSystemRenderer>();
    look->additive = true;

    // The meteor's marker on the ground.
    GameObject* marker = Root("Marker", {2.0f, 0.03f, 4.5f});
    // Tips the upright sprite flat onto the ground. The root's height of 0.03 keeps it above both
    // the ground and the stripes, whose tops are at 0.02.
    marker->transform()->SetEulerAngles({90, 0, 0});
    auto* ring = marker->AddComponent<SpriteRenderer>();
    ring->sprite = {"generated/ring"};
    ring->color = {1.0f, 0.2f, 0.1f, 0.85f};
    ring->size = {2.2f, 2.2f};

    // The screen canvas: an experience bar and the chapter title.
    GameObject* ui = GameObject::Create("Canvas");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    auto* scaler = ui->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The sizes and offsets of the elements below are in units of this 1080 by 1920 layout,
    // whatever the size of the test window.
    scaler->SetReferenceResolution({1080, 1920});
    // Both anchors sit at the middle of the top edge, so the offset of -90 moves the bar down from
    // there.
    RectTransform* barBack = UiElement(ui, "XPBack", {0.5f, 1}, {0.5f, 1}, {0, -90}, {900, 50});
    barBack->gameObject()->AddComponent<Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.8f});
    RectTransform* bar =
        UiElement(barBack->gameObject(), "XPFill", {0, 0}, {1, 1}, {0, 0}, {-10, -10});
    auto* fill = bar->gameObject()->AddComponent<Image>();
    fill->SetColor({0.3f, 0.8f, 1.0f, 1});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // Shows 60 percent of the width: 534 of the 890 units.
    fill->SetFillAmount(0.6f);
    RectTransform* title = UiElement(ui, "Title", {0.5f, 1}, {0.5f, 1}, {0, -190}, {1000, 120});
    auto* titleText = title->gameObject()->AddComponent<Text>();
    titleText->SetText("CHAPTER <color=yellow>1</color>");
    titleText->SetFontSize(80);
    titleText->SetAlignment(TextAnchor::MiddleCenter);
    titleText->SetColor(colors::white);

    // A world-space health bar and a floating number over the orc.
    GameObject* label = GameObject::Create("OrcLabel");
    label->transform()->SetParent(orc->transform(), false);
    label->transform()->SetLocalPosition({0, 2.4f, 0});
    // Sets the world rotation, which replaces the half turn inherited from the orc, so the label
    // faces the camera squarely. It has to come after parenting.
    label->transform()->SetRotation(cam->transform()->rotation());
    // Turns canvas units into world units: the 160 by 60 rectangle below becomes 1.6 by 0.6 in the
    // scene.
    label->transform()->SetLocalScale(glm::vec3(0.01f));
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetSizeDelta({160, 60});
    label->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    // Stretched along the label's bottom edge: the full 160 wide and 20 high. The fill inside it
    // is 4 smaller each way, 156 by 16.
    RectTransform* hpBack = UiElement(label, "HpBack", {0, 0}, {1, 0}, {0, 10}, {0, 20});
    hpBack->gameObject()->AddComponent<Image>()->SetColor({0.1f, 0.05f, 0.05f, 0.9f});
    RectTransform* hp = UiElement(hpBack->gameObject(), "Hp", {0, 0}, {1, 1}, {0, 0}, {-4, -4});
    auto* hpFill = hp->gameObject()->AddComponent<Image>();
    hpFill->SetColor({0.9f, 0.15f, 0.15f, 1});
    hpFill->SetType(Image::Type::Filled);
    hpFill->SetFillMethod(Image::FillMethod::Horizontal);
    hpFill->SetFillAmount(0.45f);
    RectTransform* dmg = UiElement(label, "Damage", {0.5f, 1}, {0.5f, 1}, {40, 20}, {200, 60});
    auto* dmgText = dmg->gameObject()->AddComponent<Text>();
    dmgText->SetText("-25");
    dmgText->SetFontSize(48);
    dmgText->SetAlignment(TextAnchor::MiddleCenter);
    dmgText->SetColor({1.0f, 0.85f, 0.2f, 1});

    // A few frames so the trail has particles.
    Picture p;
    // Each pass overwrites the picture, so the one kept and sampled below is the twelfth frame,
    // the same one the statistics describe.
    for (int i = 0; i < 12; ++i) p = DrawFrame(rt);
    Keep(p, "look");

    const RenderStats& s = rt.System<Renderer>().lastFrame();
    // Every mesh made above counts once: track 9, hero 4, orc 4, spider 9, treant 2, one-eyed 3,
    // rat 3, orbs 3, health 2, fireball 1. Adding or removing a part means changing this number.
    EXPECT_EQ(s.meshInstances, 40);
    EXPECT_GT(s.quads, 10);  // the trail, the marker, the bars and the glyphs
    // Parts that share a shape and a colour share a draw.
    EXPECT_LT(s.meshBatches, s.meshInstances);

    // The hero's body reads blue and an orc green, on screen where they stand.
    auto screenColour = [&](glm::vec3 world) {
        // Screen points count y up from the bottom while picture rows count down from the top, so
        // y 0 maps to the last row, height - 1. The pixel shows whatever is nearest the camera
        // along that line, so the chosen points must not be hidden behind another object.
        glm::vec3 sp = cam->WorldToScreenPoint(world);
        return p.At(int(sp.x), p.height - 1 - int(sp.y));
    };
    Color heroBody = screenColour({0, 0.6f, 0});
    EXPECT_GT(heroBody.b, heroBody.r + 0.2f) << "hero body should read blue";
    // The body is 0.8 deep around z 6, so z 5.6 lies on its front face, and y 0.6 is well inside
    // its span of 0.2 to 1.3.
    Color orcBody = screenColour({-2.5f, 0.6f, 5.6f});
    // The unlit colour has green 0.4 above blue; the margin of 0.1 leaves room for light and
    // shadow to darken it.
    EXPECT_GT(orcBody.g, orcBody.b + 0.1f) << "orc should read green";
    EXPECT_GT(orcBody.g, orcBody.r) << "orc should read green";
}

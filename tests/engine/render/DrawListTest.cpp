// What the renderer works out on the CPU, without GL: batches by mesh and material, the order
// of see-through objects, what is left out, and the procedural pose of animated objects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ProceduralPose.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureNames.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"

using namespace engine;
using namespace render_test;

namespace {

DrawList Prepare(Runtime& rt) {
    DrawList list;
    rt.System<Renderer>().Prepare({1080, 1920}, list, nullptr);
    return list;
}

}  // namespace

TEST(DrawList, ObjectsShareABatchPerMeshAndMaterial) {
    Runtime rt;
    MakeCamera({0, 0, -20}, {0, 0, 0}, colors::black);
    auto a = Flat(colors::red), b = Flat(colors::green);
    for (int i = 0; i < 3; ++i) MakeMesh("cube", {float(i), 0, 0}, a);
    for (int i = 0; i < 2; ++i) MakeMesh("sphere", {float(i), 2, 0}, a);
    for (int i = 0; i < 2; ++i) MakeMesh("cube", {float(i), -2, 0}, b);
    // Left out: an inactive object, a disabled renderer, a layer the camera does not draw.
    MakeMesh("cube", {0, 4, 0}, a)->SetActive(false);
    MakeMesh("cube", {1, 4, 0}, a)->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* hidden = MakeMesh("cube", {2, 4, 0}, a);
    hidden->SetLayer(5);
    Camera::main()->SetCullingMask(~(1 << 5));

    DrawList list = Prepare(rt);
    ASSERT_EQ(list.opaque.size(), 3u);
    int total = 0;
    std::vector<std::pair<std::string, int>> seen;
    for (const MeshBatch& batch : list.opaque) {
        seen.emplace_back(batch.mesh->name + (batch.material == a.get() ? "/a" : "/b"),
                          int(batch.count));
        total += int(batch.count);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"cube/a", 3}, {"cube/b", 2}, {"sphere/a", 2}}));
    EXPECT_EQ(total, 7);
    EXPECT_TRUE(list.transparent.empty());
}

TEST(DrawList, SeeThroughObjectsComeAfterSolidOnesFarToNear) {
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    auto glass = Flat({1, 1, 1, 0.5f});
    glass->surface = SurfaceType::Transparent;
    auto smoke = Flat({1, 1, 1, 0.5f});
    smoke->surface = SurfaceType::Transparent;
    for (float z : {1.0f, 6.0f, 3.0f}) MakeMesh("cube", {0, 0, z}, glass);
    MakeMesh("sphere", {0, 0, 9}, smoke);
    MakeMesh("cube", {0, 0, 0}, Flat(colors::red));
    DrawList list = Prepare(rt);
    ASSERT_EQ(list.opaque.size(), 1u);
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_EQ(list.transparent[0].material, smoke.get());  // the farthest batch first
    const MeshBatch& g = list.transparent[1];
    ASSERT_EQ(g.count, 3u);
    std::vector<float> zs;
    for (uint32_t i = 0; i < g.count; ++i) zs.push_back(list.instances[g.first + i].model[3].z);
    EXPECT_EQ(zs, (std::vector<float>{6.0f, 3.0f, 1.0f}));
    EXPECT_FALSE(g.castShadows);  // see-through things cast no shadow
}

TEST(DrawList, ObjectsOutsideTheViewAreLeftOutUnlessTheirShadowCanShow) {
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    auto m = Flat(colors::red);
    MakeMesh("cube", {0, 0, 0}, m);
    MakeMesh("cube", {0, 0, -30}, m)->GetComponent<MeshRenderer>()->castShadows = false;  // behind
    MakeMesh("cube", {500, 0, 0}, m);  // far to the side: neither it nor its shadow shows
    MakeMesh("cube", {12, 0, 5}, m);   // just off screen: its shadow may fall in view
    DrawList list = Prepare(rt);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].count, 2u);  // the one in view and the one whose shadow may be
}

TEST(DrawList, AnimatedObjectsArePosedAtDrawTimeOnly) {
    Runtime rt;
    MakeCamera({0, 2, -10}, {0, 1, 0}, colors::black);
    GameObject* mob = GameObject::Create("Mob");
    mob->transform()->SetPosition({1, 0, 2});
    auto* anim = mob->AddComponent<Animator>();
    anim->SetController(AnimatorController::Parse(nlohmann::json::parse(R"({
        "defaultState": "Walk",
        "states": { "Walk": { "length": 1.0, "loop": true },
                    "Die": { "length": 1.0 } },
        "triggers": { "Die": "Die" } })"),
                                                  "test controller"));
    GameObject* body = MakeMesh("capsule", {0, 0, 0}, Flat(colors::red));
    body->transform()->SetParent(mob->transform(), false);
    body->transform()->SetLocalPosition({0, 1, 0});
    const glm::mat4 rest = body->transform()->localToWorldMatrix();

    for (int i = 0; i < 15; ++i) rt.RunFrame(1.0 / 60.0);  // a quarter into the walk cycle
    DrawList list = Prepare(rt);
    ASSERT_EQ(list.instances.size(), 1u);
    const glm::mat4 walking = list.instances[0].model;
    EXPECT_GT(walking[3].y, rest[3].y + 0.02f);  // bobbing up on the step
    // The transform itself never moves.
    EXPECT_EQ(body->transform()->localToWorldMatrix(), rest);
    EXPECT_EQ(body->transform()->localPosition(), glm::vec3(0, 1, 0));

    anim->SetTrigger("Die");
    for (int i = 0; i < 90; ++i) rt.RunFrame(1.0 / 60.0);  // past the end of the clip
    list = Prepare(rt);
    ASSERT_EQ(list.instances.size(), 1u);
    const glm::vec3 up = glm::normalize(glm::vec3(list.instances[0].model[1]));
    EXPECT_LT(std::abs(up.y), 0.1f) << "a dead mob lies on its back";
    EXPECT_LT(up.z, -0.9f) << "fallen backwards, away from where it faces";
    EXPECT_EQ(body->transform()->localToWorldMatrix(), rest);
}

// A body's mesh and world-space label are drawn between its last two physics steps, where
// its drawn pose is, not at the simulated pose.
TEST(DrawList, ThingsUnderABodyAreDrawnAtItsDrawnPose) {
    Runtime rt;
    MakeCamera({0, 2, -10}, {0, 1, 0}, colors::black);
    GameObject* hero = GameObject::Create("Hero");
    auto* rb = hero->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    hero->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* look = MakeMesh("capsule", {0, 0, 0}, Flat(colors::red));
    look->transform()->SetParent(hero->transform(), false);
    rt.RunFrame(1.0 / 60.0);
    rb->SetVelocity({3, 0, 0});
    for (int i = 0; i < 4; ++i) rt.RunFrame(1.0 / 60.0);  // the frame ends between two steps
    const glm::mat4 drawn = look->transform()->drawMatrix();
    ASSERT_GT(std::abs(drawn[3].x - look->transform()->position().x), 1e-3f);
    DrawList list = Prepare(rt);
    ASSERT_EQ(list.instances.size(), 1u);
    EXPECT_EQ(list.instances[0].model, drawn);
}

// Labels over many objects alternate a plain bar and glyphs: plain-colour quads need no
// texture, so they share the glyphs' batch, and only another texture, layer or blend breaks it.
TEST(DrawList, PlainColourQuadsShareTheBatchOfWhateverTextureIsNext) {
    constexpr uint32_t kWhite = TextureNames::kWhite, kGlyphs = TextureNames::kGlyphAtlas;
    constexpr uint32_t kSprite = 7;
    const QuadInstance plain;  // mode 0
    QuadInstance glyph;
    glyph.params.x = 1.0f;
    QuadInstance radial;
    radial.params.x = 2.0f;  // a radial fill samples its texture: not plain
    const auto overlay = QuadLayer::WorldOverlay;
    DrawList list;
    for (int label = 0; label < 500; ++label) {
        list.AddQuad(overlay, QuadBlend::Alpha, kWhite, plain);
        list.AddQuad(overlay, QuadBlend::Alpha, kGlyphs, glyph);
    }
    ASSERT_EQ(list.quadBatches.size(), 1u);
    EXPECT_EQ(list.quadBatches[0].texture, kGlyphs);
    EXPECT_EQ(list.quadBatches[0].count, 1000u);
    EXPECT_EQ(list.quads[0].params.x, 3.0f) << "drawn as plain colour";
    EXPECT_EQ(list.quads[1].params.x, 1.0f);
    list.AddQuad(overlay, QuadBlend::Alpha, kSprite, plain);              // another texture
    list.AddQuad(overlay, QuadBlend::Additive, kWhite, plain);            // another blend
    list.AddQuad(QuadLayer::Screen, QuadBlend::Additive, kWhite, plain);  // another layer
    list.AddQuad(QuadLayer::Screen, QuadBlend::Additive, kWhite, radial);
    list.AddQuad(QuadLayer::Screen, QuadBlend::Additive, kSprite, plain);
    std::vector<uint32_t> textures;
    for (const QuadBatch& b : list.quadBatches) textures.push_back(b.texture);
    EXPECT_EQ(textures, (std::vector<uint32_t>{kGlyphs, kSprite, kWhite, kWhite, kSprite}));
}

TEST(DrawList, PoseNamesMatchLoosely) {
    using K = ProceduralPose::Kind;
    const std::pair<const char*, K> cases[] = {
        {"Walk", K::Walk},         {"run_fast", K::Walk}, {"Idle", K::Idle},  {"Attack", K::Attack},
        {"MeteorCast", K::Attack}, {"Die", K::Die},       {"Fall", K::Die},   {"Death", K::Die},
        {"GetHit", K::Hurt},       {"Jump", K::Jump},     {"TPose", K::None}, {"", K::None},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(ProceduralPose::KindOf(name), kind) << name;
    // Standing still draws the object as it is.
    EXPECT_EQ(ProceduralPose::Matrix(ProceduralPose::Evaluate(K::None, 0.3f)), glm::mat4(1.0f));
    // An attack ends where it started.
    glm::mat4 end = ProceduralPose::Matrix(ProceduralPose::Evaluate(K::Attack, 1.0f));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(end[c][r], c == r ? 1.0f : 0.0f, 1e-4f);
}

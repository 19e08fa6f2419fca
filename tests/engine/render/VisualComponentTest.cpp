// The visual components and their data without GL: shared and per-object meshes and materials,
// the procedural primitives, material assets read from files, and text layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"

using namespace engine;
using namespace render_test;

TEST(VisualComponents, MeshInstanceIsCopiedOnFirstAccessAndLeavesTheSharedMeshAlone) {
    Runtime rt;
    auto* a = GameObject::Create("A")->AddComponent<MeshFilter>();
    auto* b = GameObject::Create("B")->AddComponent<MeshFilter>();
    a->meshName = b->meshName = "sphere";
    ASSERT_EQ(a->sharedMesh(), b->sharedMesh());
    EXPECT_TRUE(a->sharedMesh()->colors().empty());

    Mesh* own = a->mesh();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a->mesh(), own);  // made once
    own->SetColors(std::vector<Color>(size_t(own->vertexCount()), colors::red));
    EXPECT_EQ(a->drawnMesh().get(), own);
    EXPECT_TRUE(b->drawnMesh()->colors().empty());
    EXPECT_TRUE(a->sharedMesh()->colors().empty());
    EXPECT_NE(own->id(), a->sharedMesh()->id());

    // Another name replaces both the shared mesh and the copy.
    a->meshName = "cube";
    EXPECT_EQ(a->drawnMesh()->name, "cube");
    EXPECT_FALSE(a->hasOwnMesh());
    a->meshName = "teapot";
    EXPECT_EQ(a->drawnMesh(), nullptr);
    EXPECT_EQ(a->mesh(), nullptr);
}

TEST(VisualComponents, MaterialInstanceVersusSharedMaterial) {
    Runtime rt;
    auto hero = std::make_shared<Material>();
    auto* r1 = MakeMesh("capsule", {0, 0, 0}, hero)->GetComponent<MeshRenderer>();
    auto* r2 = MakeMesh("capsule", {0, 0, 0}, hero)->GetComponent<MeshRenderer>();
    // The asset is shared: a texture set on it shows on both.
    r1->sharedMaterial->SetTexture("_BaseMap", "textures/hero_blue");
    EXPECT_EQ(r2->drawnMaterial()->GetTexture("_BaseMap").path, "textures/hero_blue");
    // material() gives one renderer its own copy.
    Material* own = r1->material();
    own->SetColor("_BaseColor", colors::red);
    EXPECT_EQ(r1->drawnMaterial()->baseColor, colors::red);
    EXPECT_EQ(r2->drawnMaterial()->baseColor, colors::white);
    EXPECT_EQ(hero->baseColor, colors::white);
    EXPECT_EQ(own->baseMap.path, "textures/hero_blue");  // copied from the shared one
    EXPECT_FALSE(own->SetTexture("_BumpMap", "x"));
    // A renderer with no material draws the default one.
    auto* plain = GameObject::Create("Plain")->AddComponent<MeshRenderer>();
    EXPECT_EQ(plain->drawnMaterial(), Material::Default());
}

TEST(VisualComponents, PrimitivesAreClosedFlatShadedAndWindClockwiseFromOutside) {
    struct Case {
        const char* name;
        glm::vec3 min, max;
        bool closed;
    };
    const Case cases[] = {
        {"cube", glm::vec3(-0.5f), glm::vec3(0.5f), true},
        {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"plane", {-5, 0, -5}, {5, 0, 5}, false},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    };
    EXPECT_EQ(Mesh::PrimitiveNames().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Mesh> m = Mesh::Primitive(c.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Mesh::Primitive(c.name), m);  // shared
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->bounds().min[k], c.min[k], 0.02f);
            EXPECT_NEAR(m->bounds().max[k], c.max[k], 0.02f);
        }
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto& t = m->triangles();
        ASSERT_EQ(t.size() % 3, 0u);
        ASSERT_EQ(n.size(), v.size());
        glm::vec3 areaSum(0.0f);
        for (size_t i = 0; i < t.size(); i += 3) {
            glm::vec3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            glm::vec3 face = glm::cross(b - a, d - a);
            areaSum += face;
            // One normal per face, agreeing with the winding; convex shapes face outward.
            EXPECT_GT(glm::dot(glm::normalize(face), n[t[i]]), 0.999f);
            if (c.closed) {
                EXPECT_GT(glm::dot(face, (a + b + d) / 3.0f), 0.0f);
            }
        }
        // A closed surface's face vectors cancel out.
        if (c.closed) {
            EXPECT_LT(glm::length(areaSum), 1e-3f);
        }
    }
    EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
    // The quad faces a camera looking along +Z, the plane faces up.
    EXPECT_EQ(Mesh::Primitive("quad")->normals()[0], glm::vec3(0, 0, -1));
    EXPECT_EQ(Mesh::Primitive("plane")->normals()[0], glm::vec3(0, 1, 0));
}

TEST(VisualComponents, MaterialAssetsLoadFromDataAndAreShared) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(STORMLANE_BINARY_DIR) / "render-test-assets";
    fs::create_directories(root / "materials");
    std::ofstream(root / "materials" / "Glass.json")
        << R"({ "baseColor": "#FF000080", "baseMap": "textures/hero_white", "surface": "Transparent",
               "emission": [0.5, 0.2, 0, 1], "doubleSided": true })";
    std::ofstream(root / "materials" / "Bad.json") << R"({ "surface": "Glowing" })";
    const fs::path previous = Assets::Root();
    Assets::SetRoot(root);
    AssetRef<Material> glass = Assets::Load<Material>("materials/Glass");
    AssetRef<Material> again = Assets::Load<Material>("materials/Glass");
    EXPECT_THROW(Assets::Load<Material>("materials/Bad"), DataError);
    Assets::SetRoot(previous);
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass.get(), again.get());
    EXPECT_NEAR(glass->baseColor.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(glass->baseMap.path, "textures/hero_white");
    EXPECT_EQ(glass->surface, SurfaceType::Transparent);
    EXPECT_TRUE(glass->transparent());
    EXPECT_TRUE(glass->doubleSided);
    EXPECT_EQ(glass->GetColor("_EmissionColor"), Color(0.5f, 0.2f, 0, 1));
}

TEST(VisualComponents, TextLayoutWrapsWordsAndAlignsLines) {
    GlyphAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.LoadDefault(error)) << error;
    TextStyle style;
    style.fontSize = 20;
    auto lay = [&](const std::string& text, const Rect& r, TextAnchor a) {
        style.alignment = a;
        std::vector<PlacedGlyph> out;
        TextLayout::Layout(RichText::Parse(text), style, r, atlas, out);
        return out;
    };
    const float word = TextLayout::MeasureLine("HELLO", 20, atlas);
    const float space = TextLayout::MeasureLine(" ", 20, atlas);
    ASSERT_GT(word, 20.0f);

    // Two words that do not fit side by side go on two lines, left-aligned at the edge.
    Rect narrow(0, 0, word * 1.5f, 200);
    auto two = lay("HELLO HELLO", narrow, TextAnchor::UpperLeft);
    ASSERT_EQ(two.size(), 10u);
    EXPECT_GT(two[0].position.y, two[5].position.y + 15.0f);
    EXPECT_NEAR(two[0].position.x, two[5].position.x, 0.01f);
    EXPECT_LT(two[0].position.y + two[0].size.y, 200.0f + 1.0f);
    // Side by side when they fit.
    auto one = lay("HELLO HELLO", Rect(0, 0, 2 * word + space + 1, 200), TextAnchor::UpperLeft);
    EXPECT_NEAR(one[0].position.y, one[5].position.y, 0.01f);
    // Right and centre alignment move the line by what is left of the width.
    auto left = lay("HELLO", Rect(0, 0, 300, 100), TextAnchor::MiddleLeft);
    auto right = lay("HELLO", Rect(0, 0, 300, 100), TextAnchor::MiddleRight);
    auto centre = lay("HELLO", Rect(0, 0, 300, 100), TextAnchor::MiddleCenter);
    EXPECT_NEAR(right[0].position.x - left[0].position.x, 300 - word, 0.5f);
    EXPECT_NEAR(centre[0].position.x - left[0].position.x, (300 - word) / 2, 0.5f);
    // The middle anchor centres the line vertically (glyphs straddle the middle).
    EXPECT_LT(left[0].position.y, 50.0f);
    EXPECT_GT(left[0].position.y + left[0].size.y, 50.0f);
    // Characters beyond ASCII are drawn (currency symbols, accents); blanks add no quads.
    auto symbols = lay("€ ₹ é", Rect(0, 0, 300, 100), TextAnchor::UpperLeft);
    EXPECT_EQ(symbols.size(), 3u);
    for (const PlacedGlyph& g : symbols) EXPECT_GT(g.size.x, 1.0f);
}

// Colour helpers: the HSV type (constructor wrap and clamp rules, both conversions, the hue
// Lerp across the wrap point) and the colour operations on values and mesh vertex colours.
#include <gtest/gtest.h>

#include <cmath>

#include "VecExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshFilter.h"
#include "game/Toolkit/Extentions/Colors/ColorExtentions.h"
#include "game/Toolkit/Extentions/Colors/ColorHSV.h"

using engine::Color;
using Orvel::Extentions::Colors::ColorExtentions;
using Orvel::Extentions::Colors::ColorHSV;
using toolkit_test::Near;

namespace {

// Most tests here run a table of cases through one operation and compare the result with
// hand-worked values within a small tolerance, printing the case's label when it fails. HSV
// colours are first flattened into a vector in the order hue, saturation, value, alpha, so that
// one comparison covers the four fields. The UI and mesh tests create a runtime before their game
// objects, then apply a chain of changes to the same object, so each expectation there builds on
// the calls above it.
glm::vec4 Fields(const ColorHSV& c) {
    return {c.h(), c.s(), c.v(), c.a()};
}

// Hue distance around the circle, so that 0.9999999 and 0 count as equal.
float HueDistance(float a, float b) {
    // The direct gap and the way round add up to 1, so 0.95 and 0.05 are 0.1 apart rather than
    // 0.9. Both hues must already lie between 0 and 1.
    float d = std::abs(a - b);
    return std::min(d, 1.0f - d);
}

// The overload chosen decides the rule: four fractions wrap the hue, three clamp it, and integers
// are read as degrees and percent. Saturation, value and alpha are clamped in each form.
TEST(ColorHSVTest, ConstructorsWrapOrClampAsDocumented) {
    struct Case {
        const char* what;
        ColorHSV c;
        glm::vec4 expected;
    };
    // Wrapping keeps the fractional part of a turn: -90 degrees is -0.25 and becomes 0.75, while
    // 450 degrees is 1.25 and becomes 0.25. Integer 360 therefore gives hue 0, though a clamped
    // hue may stay at 1.
    const Case cases[] = {
        {"4 floats wrap the hue", ColorHSV(1.25f, 0.5f, 0.5f, 2.0f), {0.25f, 0.5f, 0.5f, 1}},
        {"4 floats wrap a negative hue", ColorHSV(-0.25f, -1.0f, 3.0f, -1.0f), {0.75f, 0, 1, 0}},
        {"3 floats clamp the hue", ColorHSV(1.25f, 0.5f, 0.5f), {1, 0.5f, 0.5f, 1}},
        {"3 floats clamp a negative hue", ColorHSV(-0.25f, 0.5f, 0.5f), {0, 0.5f, 0.5f, 1}},
        {"3 ints in degrees and percent", ColorHSV(360, 100, 100), {0, 1, 1, 1}},
        {"4 ints", ColorHSV(-90, 50, 150, 50), {0.75f, 0.5f, 1, 0.5f}},
        {"4 ints with a big hue", ColorHSV(450, 0, 20, 200), {0.25f, 0, 0.2f, 1}},
        // Double literals, even beside an int, are fractions, not degrees and percent.
        {"doubles and an int wrap the hue", ColorHSV(1.25, 0.5, 0.5, 2), {0.25f, 0.5f, 0.5f, 1}},
        {"a double hue and int s, v clamp", ColorHSV(0.5, 1, 1), {0.5f, 1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Fields(c.c), c.expected, 1e-6f)) << c.what;

    // The setters wrap the hue and clamp the rest. They take integers as fractions too: 2 ends at
    // 1, where a percentage would have given 0.02.
    ColorHSV c(0.0f, 0.0f, 0.0f, 0.0f);
    c.SetH(1.25f);
    c.SetS(2);
    c.SetV(-1);
    c.SetA(0.4f);
    EXPECT_TRUE(Near(Fields(c), {0.25f, 1, 0, 0.4f}, 1e-6f));
    c.SetH(-0.25f);
    EXPECT_FLOAT_EQ(c.h(), 0.75f);
}

// The largest channel picks the third of the circle and the other two give the offset within it;
// the order of the checks settles ties.
TEST(ColorHSVTest, RgbToHsvPicksTheDominantChannelWithTiesToRedThenGreen) {
    struct Case {
        const char* what;
        Color rgb;
        glm::vec4 hsva;
    };
    // For magenta red wins, (0 - 1) / 6 is -1/6 and wraps to 5/6. Dark orange gives (0.4 - 0) /
    // 0.8 / 6 = 1/12. Grey and black have no spread between channels, so their hue is 0 by rule.
    // For (2, 1, 1) the saturation is (2 - 1) / 2 = 0.5 and the value stays 2.
    const Case cases[] = {
        {"red", {1, 0, 0, 1}, {0, 1, 1, 1}},
        {"green", {0, 1, 0, 1}, {1 / 3.0f, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}, {2 / 3.0f, 1, 1, 1}},
        {"magenta: red dominates, negative hue wrapped", {1, 0, 1, 1}, {5 / 6.0f, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}, {1 / 6.0f, 1, 1, 1}},
        {"cyan: green before blue", {0, 1, 1, 1}, {0.5f, 1, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {"black", {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f}},
        {"dark orange", {0.8f, 0.4f, 0.0f, 0.5f}, {1 / 12.0f, 1, 0.8f, 0.5f}},
        {"high dynamic range is not clamped", {2, 1, 1, 3}, {0, 0.5f, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Fields(ColorHSV(c.rgb)), c.hsva, 1e-6f)) << c.what;
}

TEST(ColorHSVTest, HsvToRgbRoundTripsAndHueOneIsRed) {
    // The three-float constructor clamps, so hue 1 is kept and not wrapped to 0; the conversion
    // itself has to read it as red.
    EXPECT_TRUE(Near(Color(ColorHSV(1.0f, 1.0f, 1.0f)), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(ColorHSV::HSVToRGB(1.0f, 1.0f, 1.0f), {1, 0, 0, 1}));
    // The hue times 6 is -0.5, which is sector -1 with a fraction of 0.5. Read as sector 5, from
    // magenta to red, that leaves blue at half.
    EXPECT_TRUE(Near(ColorHSV::HSVToRGB(-1 / 12.0f, 1.0f, 1.0f), {1, 0, 0.5f, 1}))
        << "sector -1 reads as 5";
    EXPECT_TRUE(Near(ColorHSV::HSVToRGB(2.0f, 1.0f, 1.0f), {0, 0, 0, 1}))
        << "far outside the circle: black";
    // With no saturation the hue has no effect and each channel equals the value; with no value
    // the result is black.
    EXPECT_TRUE(Near(ColorHSV::HSVToRGB(0.3f, 0.0f, 0.7f), {0.7f, 0.7f, 0.7f, 1}));
    EXPECT_TRUE(Near(ColorHSV::HSVToRGB(0.3f, 1.0f, 0.0f), {0, 0, 0, 1}));

    // The samples cover each channel as the largest, a grey, a green and blue tie, and alphas
    // below 1, which must survive both conversions.
    const Color samples[] = {{1, 0, 0, 1},           {0.2f, 0.9f, 0.4f, 0.5f},
                             {0.1f, 0.2f, 0.95f, 1}, {0.6f, 0.1f, 0.7f, 0},
                             {0.3f, 0.3f, 0.3f, 1},  {0.9f, 0.8f, 0.1f, 0.7f},
                             {0.05f, 0.6f, 0.6f, 1}};
    for (const Color& c : samples) {
        Color back = ColorHSV(c);  // implicit conversion back to RGBA
        EXPECT_TRUE(Near(back, c, 1e-5f)) << c.r << ", " << c.g << ", " << c.b;
    }
}

TEST(ColorHSVTest, LerpTakesTheShorterWayAroundAndIsOpaque) {
    // The inputs are half transparent on purpose, so an alpha of 1 in the result can only come
    // from Lerp.
    auto hue = [](float h) { return ColorHSV(h, 1.0f, 1.0f, 0.5f); };
    struct Case {
        float h1, h2, t, expected;
    };
    // From 0.1 to 0.9 the direct gap is 0.8, so the path runs back through 0 and is 0.2 long: a
    // quarter of it gives 0.05. A gap of exactly half the circle, 0.2 to 0.7, goes the direct way.
    // A t outside 0 to 1 stops at the nearer end.
    for (const Case& c : {Case{0.1f, 0.9f, 0.5f, 0.0f},
                          {0.1f, 0.9f, 0.25f, 0.05f},
                          {0.9f, 0.1f, 0.25f, 0.95f},
                          {0.2f, 0.6f, 0.5f, 0.4f},
                          {0.6f, 0.2f, 0.5f, 0.4f},
                          {0.2f, 0.7f, 0.5f, 0.45f},
                          {0.7f, 0.2f, 0.5f, 0.45f},
                          {0.1f, 0.9f, 2.0f, 0.9f},
                          {0.1f, 0.9f, -1.0f, 0.1f}}) {
        ColorHSV r = ColorHSV::Lerp(hue(c.h1), hue(c.h2), c.t);
        // Compared around the circle because a midpoint of 0 may come out just below 1.
        EXPECT_LT(HueDistance(r.h(), c.expected), 1e-5f)
            << c.h1 << " -> " << c.h2 << " at " << c.t << ": " << r.h();
        EXPECT_EQ(r.a(), 1.0f) << "alphas are not interpolated";
    }
    ColorHSV r = ColorHSV::Lerp(ColorHSV(0.1f, 0.2f, 0.4f), ColorHSV(0.3f, 0.6f, 0.8f), 2.0f);
    EXPECT_TRUE(Near(Fields(r), {0.3f, 0.6f, 0.8f, 1}));
    r = ColorHSV::Lerp(ColorHSV(0.1f, 0.2f, 0.4f), ColorHSV(0.3f, 0.6f, 0.8f), 0.5f);
    EXPECT_TRUE(Near(Fields(r), {0.2f, 0.4f, 0.6f, 1}));

    // From colours: red (hue 0) to blue (2/3) goes back through magenta.
    r = ColorHSV::Lerp(Color(1, 0, 0, 0.5f), Color(0, 0, 1, 0.5f), 0.5f);
    // The gap of 2/3 is more than half, so the way back is 1/3 long. Half of that below 0 is -1/6,
    // which wraps to 5/6.
    EXPECT_TRUE(Near(Fields(r), {5 / 6.0f, 1, 1, 1}));
    EXPECT_TRUE(Near(Color(r), {1, 0, 1, 1}));
}

// The first argument is constant and the changed colour is returned: SetColor takes red, green and
// blue from the second colour and alpha from the first.
TEST(ColorExtentionsTest, ReplacesAlphaOrRgbOfAValue) {
    const Color c(1, 0, 0, 0.5f);
    EXPECT_EQ(ColorExtentions::SetColor(c, Color(0, 1, 0, 1)), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(ColorExtentions::SetAlpha(c, 0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(ColorExtentions::SetAlpha(Color(2, 3, 4, 1), 5), Color(2, 3, 4, 5))
        << "nothing is clamped";
    EXPECT_EQ(ColorExtentions::Transparent(c), Color(1, 0, 0, 0));
    EXPECT_EQ(ColorExtentions::Opaque(c), Color(1, 0, 0, 1));
}

TEST(ColorExtentionsTest, SetsTheColourOfUiGraphics) {
    engine::Runtime rt;
    auto* image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
    engine::Graphic* g = image;
    // An alpha of 0.3 differs from those passed in below, so it shows whether the old alpha was
    // kept or replaced.
    g->SetColor({0.2f, 0.4f, 0.6f, 0.3f});

    ColorExtentions::SetColor(g, Color(1, 0, 0, 1), false);
    EXPECT_EQ(g->color(), Color(1, 0, 0, 0.3f)) << "changeAlpha false keeps the alpha";
    // Without the third argument the alpha is replaced as well.
    ColorExtentions::SetColor(g, Color(0, 1, 0, 0.9f));
    EXPECT_EQ(g->color(), Color(0, 1, 0, 0.9f));
    ColorExtentions::SetAlpha(g, 0.5f);
    EXPECT_EQ(g->color(), Color(0, 1, 0, 0.5f));
    // Only alpha drops to 0. The green stays stored, so making the image opaque afterwards brings
    // it back.
    ColorExtentions::MakeTransparent(g);
    EXPECT_EQ(g->color(), Color(0, 1, 0, 0));
    ColorExtentions::MakeOpaque(image);
    EXPECT_EQ(g->color(), Color(0, 1, 0, 1));

    // The same helpers accept a pointer to a derived graphic, here a text label.
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    label->SetColor({1, 1, 1, 0.3f});
    ColorExtentions::SetColor(label, Color(0, 0, 1, 1), false);
    EXPECT_EQ(label->color(), Color(0, 0, 1, 0.3f));
    ColorExtentions::MakeTransparent(label);
    EXPECT_EQ(label->color().a, 0.0f);

    engine::Graphic* missing = nullptr;  // left alone, no crash
    ColorExtentions::SetColor(missing, Color(1, 1, 1, 1));
    ColorExtentions::SetAlpha(missing, 0.5f);
    ColorExtentions::MakeTransparent(missing);
    ColorExtentions::MakeOpaque(missing);
}

TEST(ColorExtentionsTest, MeshVertexColoursOnTheFiltersOwnMesh) {
    engine::Runtime rt;
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshFilter>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshFilter>();
    // Both filters name the same mesh, so a write that reached the shared one would show on the
    // second filter too.
    a->meshName = b->meshName = "cube";
    ASSERT_NE(a->mesh(), nullptr);
    ASSERT_TRUE(a->mesh()->colors().empty());

    EXPECT_EQ(ColorExtentions::GetColor(a), engine::colors::white)
        << "no vertex colours read as white";
    const Color orange(1, 0.5f, 0, 0.8f);
    ColorExtentions::SetColor(a, orange);
    // Setting a colour on a mesh without any must create the array with one entry per vertex.
    ASSERT_EQ(a->mesh()->colors().size(), std::size_t(a->mesh()->vertexCount()));
    for (const Color& c : a->mesh()->colors()) EXPECT_EQ(c, orange);
    EXPECT_EQ(ColorExtentions::GetColor(a), orange);

    // Recolouring an existing array keeps its size; the other filter's mesh is untouched.
    ColorExtentions::SetColor(a, engine::colors::blue);
    EXPECT_EQ(a->mesh()->colors().size(), std::size_t(a->mesh()->vertexCount()));
    EXPECT_EQ(ColorExtentions::GetColor(a), engine::colors::blue);
    EXPECT_EQ(ColorExtentions::GetColor(b), engine::colors::white);
    // The shared mesh still has no colours, so the change went to the filter's own copy.
    EXPECT_TRUE(a->sharedMesh()->colors().empty());

    // Missing filter or mesh: white, and nothing happens.
    auto* none = engine::GameObject::Create("C")->AddComponent<engine::MeshFilter>();
    none->meshName = "no such mesh";
    EXPECT_EQ(ColorExtentions::GetColor(none), engine::colors::white);
    ColorExtentions::SetColor(none, orange);
    engine::MeshFilter* missing = nullptr;
    EXPECT_EQ(ColorExtentions::GetColor(missing), engine::colors::white);
    ColorExtentions::SetColor(missing, orange);
}

}  // namespace

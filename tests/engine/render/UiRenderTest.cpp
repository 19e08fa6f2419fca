// The canvas drawn offscreen: filled images, rich-text colours, canvas-group fades, a
// world-space bar over an object and the immediate-mode GUI's buttons and labels.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"

using namespace engine;
using namespace render_test;

namespace {

GameObject* ScreenCanvas() {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    return go;
}

// An element stretched over its parent, inset by nothing.
template <class T>
T* FullScreen(GameObject* parent) {
    GameObject* go = GameObject::Create(typeid(T).name());
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return go->AddComponent<T>();
}

// How many pixels in a rectangle (fractions of the picture, from the top-left) pass a test.
template <class F>
int Count(const Picture& p, float x0, float y0, float x1, float y1, F test) {
    int n = 0;
    for (int y = int(y0 * p.height); y < int(y1 * p.height); ++y)
        for (int x = int(x0 * p.width); x < int(x1 * p.width); ++x) n += test(p.At(x, y));
    return n;
}

}  // namespace

TEST(UiRender, HorizontalAndRadialFillsCutTheImage) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    GameObject* canvas = ScreenCanvas();
    Image* bar = FullScreen<Image>(canvas);
    bar->SetColor(colors::red);
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Picture p = DrawFrame(rt);
    Keep(p, "fill-horizontal");
    EXPECT_TRUE(Near(p.AtFraction(0.25f, 0.5f), colors::red));
    EXPECT_TRUE(Near(p.AtFraction(0.75f, 0.5f), colors::black));

    // A quarter of a clockwise sweep from the top: the top-right quarter only.
    bar->SetFillMethod(Image::FillMethod::Radial360);
    bar->SetFillOrigin(2);
    bar->SetFillAmount(0.25f);
    p = DrawFrame(rt);
    Keep(p, "fill-radial");
    EXPECT_TRUE(Near(p.AtFraction(0.6f, 0.4f), colors::red));
    EXPECT_TRUE(Near(p.AtFraction(0.4f, 0.4f), colors::black));
    EXPECT_TRUE(Near(p.AtFraction(0.6f, 0.6f), colors::black));
    bar->SetFillClockwise(false);  // now the top-left quarter
    p = DrawFrame(rt);
    EXPECT_TRUE(Near(p.AtFraction(0.4f, 0.4f), colors::red));
    EXPECT_TRUE(Near(p.AtFraction(0.6f, 0.4f), colors::black));

    bar->SetFillAmount(0.0f);
    p = DrawFrame(rt);
    EXPECT_EQ(rt.System<Renderer>().lastFrame().quads, 0);
}

TEST(UiRender, ASlicedRoundedImageKeepsItsCornersRoundWhenStretched) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    GameObject* canvas = ScreenCanvas();
    // A wide, low button: 270 x 60 pixels, across the middle of the 270 x 480 picture.
    Image* button = FullScreen<Image>(canvas);
    button->rectTransform()->SetAnchorMin({0, 0.5f});
    button->rectTransform()->SetAnchorMax({1, 0.5f});
    button->rectTransform()->SetSizeDelta({0, 60});
    button->SetSprite(AssetPath{"generated/rounded"});
    button->SetColor(colors::red);
    const int top = kHeight / 2 - 30;
    // 30 pixels in and 3 below the top edge: past a 20-pixel corner, on the straight edge; a
    // stretched sprite's corner reaches 81 pixels in, so the same pixel lies outside it.
    Picture p = DrawFrame(rt);
    EXPECT_TRUE(Near(p.At(30, top + 3), colors::black)) << "stretched, the corner is cut wide";

    button->SetType(Image::Type::Sliced);
    button->SetSpriteBorder(glm::vec4(20));
    p = DrawFrame(rt);
    Keep(p, "sliced-button");
    EXPECT_TRUE(Near(p.At(30, top + 3), colors::red, 0.2f)) << "sliced, the edge is straight";
    EXPECT_TRUE(Near(p.At(1, top + 1), colors::black)) << "and the corner still round";
    EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight / 2), colors::red));
}

TEST(UiRender, RichTextRunsKeepTheirColours) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    GameObject* canvas = ScreenCanvas();
    Text* label = FullScreen<Text>(canvas);
    label->SetText("WWW\n<color=#00FF00>WWW</color>");
    label->SetFontSize(60);
    label->SetColor({1, 0, 0, 1});
    label->SetAlignment(TextAnchor::MiddleCenter);
    Picture p = DrawFrame(rt);
    Keep(p, "richtext");
    auto red = [](const Color& c) { return c.r > 0.8f && c.g < 0.2f; };
    auto green = [](const Color& c) { return c.g > 0.8f && c.r < 0.2f; };
    // The first line (upper half) is red, the second green, nothing outside the middle band.
    EXPECT_GT(Count(p, 0, 0.3f, 1, 0.5f, red), 200);
    EXPECT_EQ(Count(p, 0, 0.3f, 1, 0.5f, green), 0);
    EXPECT_GT(Count(p, 0, 0.5f, 1, 0.7f, green), 200);
    EXPECT_EQ(Count(p, 0, 0.5f, 1, 0.7f, red), 0);
    EXPECT_EQ(Count(p, 0, 0, 1, 0.25f, [](const Color& c) { return c.r + c.g > 0.1f; }), 0);
}

TEST(UiRender, CanvasGroupAlphaFadesItsBranch) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    GameObject* canvas = ScreenCanvas();
    auto* group = canvas->AddComponent<CanvasGroup>();
    FullScreen<Image>(canvas)->SetColor(colors::white);
    group->SetAlpha(0.5f);
    Picture p = DrawFrame(rt);
    EXPECT_TRUE(Near(p.AtFraction(0.5f, 0.5f), {0.5f, 0.5f, 0.5f, 1}));
    group->SetAlpha(0.0f);
    p = DrawFrame(rt);
    EXPECT_TRUE(Near(p.AtFraction(0.5f, 0.5f), colors::black));
}

TEST(UiRender, WorldSpaceCanvasFollowsItsObjectOverTheScene) {
    REQUIRE_GL();
    Runtime rt;
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    MakeMesh("cube", {0, 0, 0}, Flat(colors::blue), glm::vec3(3.0f));
    // A bar 1 unit wide just in front of the cube's face, and one behind it: both show, as
    // labels over mobs must.
    for (float z : {-1.6f, 1.6f}) {
        GameObject* go = GameObject::Create("Label");
        go->transform()->SetPosition({z < 0 ? -0.8f : 0.8f, 0, z});
        go->transform()->SetLocalScale(glm::vec3(0.01f));
        go->AddComponent<RectTransform>()->SetSizeDelta({100, 30});
        go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
        FullScreen<Image>(go)->SetColor(z < 0 ? colors::red : colors::green);
    }
    Picture p = DrawFrame(rt);
    Keep(p, "worldcanvas");
    auto at = [&](glm::vec3 w) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        return p.At(int(s.x), p.height - 1 - int(s.y));
    };
    EXPECT_TRUE(Near(at({-0.8f, 0, -1.6f}), colors::red));
    EXPECT_TRUE(Near(at({0.85f, 0, 1.6f}), colors::green));
    EXPECT_TRUE(Near(at({0, 1.2f, -1.5f}), colors::blue));
}

namespace {
class TwoButtons : public GuiBehaviour {
public:
    void OnGUI() override {
        ImmediateGui::Button(Rect(10, 20, 150, 40), "PREV");
        ImmediateGui::Label(Rect(10, 100, 250, 40), "<color=#00FF00>EGG EXPLODE</color>");
    }
};
}  // namespace

TEST(UiRender, ImmediateGuiButtonsAndLabelsAreDrawnWhereCodePutThem) {
    REQUIRE_GL();
    Runtime rt;
    MakeCamera({0, 0, -10}, {0, 0, 0}, colors::black);
    GameObject::Create("Gui")->AddComponent<TwoButtons>();
    Picture p = DrawFrame(rt);
    Keep(p, "immediate");
    // The button's panel fills its rectangle (y down from the top) and nothing below it.
    EXPECT_GT(p.At(80, 25).b, 0.1f);
    EXPECT_TRUE(Near(p.At(80, 70), colors::black));
    // Its label is white-ish inside; the other label green.
    int white = 0, green = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 10; x < 160; ++x) white += p.At(x, y).r > 0.8f;
    for (int y = 100; y < 140; ++y)
        for (int x = 10; x < 260; ++x) green += p.At(x, y).g > 0.8f && p.At(x, y).r < 0.3f;
    EXPECT_GT(white, 30);
    EXPECT_GT(green, 30);
}

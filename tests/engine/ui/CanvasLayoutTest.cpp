// Screen fitting and layout: the canvas scaler's factor over screens and match values, the
// rectangles of anchored and stretched elements, and elements following a resized screen or
// a moved Transform.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/view/Screen.h"

using namespace engine;
using namespace uitest;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

TEST(CanvasScalerTest, ScaleWithScreenSizeBlendsWidthAndHeightLogarithmically) {
    Runtime rt;
    CanvasScaler* s = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    s->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s->SetReferenceResolution({1080, 1920});
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},       {{1080, 1920}, 1.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},         {{540, 960}, 0.5f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},       {{1080, 2340}, 1.0f, 1.21875f},    // 9 : 19.5
        {{1080, 2340}, 0.5f, 1.1039701f}, {{1536, 2048}, 1.0f, 1.0666667f},  // 3 : 4 tablet
        {{1536, 2048}, 0.0f, 1.4222222f}, {{1536, 2048}, 0.5f, 1.2316806f},
        {{2160, 960}, 0.5f, 1.0f},  // twice as wide, half as tall: the blend cancels out
    };
    for (const ScaleCase& c : cases) {
        s->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(s->ScaleFactorFor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    s->SetMatchWidthOrHeight(3.0f);
    EXPECT_EQ(s->matchWidthOrHeight(), 1.0f);
    s->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(s->ScaleFactorFor({1536, 2048}), 1.0666667f, 1e-5f);
    s->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(s->ScaleFactorFor({1536, 2048}), 1.4222222f, 1e-5f);
    s->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    s->SetScaleFactor(2.0f);
    EXPECT_EQ(s->ScaleFactorFor({1536, 2048}), 2.0f);
}

class CanvasLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
    }
    Runtime rt;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

TEST_F(CanvasLayoutTest, AnchoredAndStretchedElementsCoverTheirPlaceOnScreen) {
    // Pinned to the top-right corner, 10 and 20 units in.
    RectTransform* corner = MakeElement("Corner", canvas->gameObject(), {-10, -20}, {100, 50});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-10, -20});
    // Stretched over the whole canvas but 10 units in on every side.
    RectTransform* panel = MakeElement("Panel", canvas->gameObject(), {0, 0}, {-20, -20});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    // A child of the panel at its bottom-left.
    RectTransform* child = MakeElement("Child", panel->gameObject(), {0, 0}, {40, 40});
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    child->SetPivot({0, 0});
    child->SetAnchoredPosition({0, 0});

    Canvas::UpdateLayouts();
    glm::vec3 c[4];
    corner->GetWorldCorners(c);
    ExpectNear(c[0], {1080 - 110, 1920 - 70, 0});
    ExpectNear(c[2], {1070, 1900, 0});
    EXPECT_EQ(panel->rect().size(), glm::vec2(1060, 1900));
    child->GetWorldCorners(c);
    ExpectNear(c[0], {10, 10, 0});
    ExpectNear(c[2], {50, 50, 0});

    // A tall screen fitted by width: the canvas is 1080 units wide and taller than 1920, the
    // corner element keeps to the top-right corner at the same size in pixels.
    Screen::SetResolution(1080, 2340);
    scaler->SetMatchWidthOrHeight(0.0f);
    Canvas::UpdateLayouts();
    EXPECT_EQ(canvas->canvasSize(), glm::vec2(1080, 2340));
    corner->GetWorldCorners(c);
    ExpectNear(c[2], {1070, 2320, 0});
    // Fitted by height: everything is drawn 1.21875 times larger.
    scaler->SetMatchWidthOrHeight(1.0f);
    Canvas::UpdateLayouts();
    corner->GetWorldCorners(c);
    ExpectNear(c[2], {1080 - 10 * 1.21875f, 2340 - 20 * 1.21875f, 0});
    ExpectNear(c[2] - c[0], {100 * 1.21875f, 50 * 1.21875f, 0});
}

TEST_F(CanvasLayoutTest, MovingTheTransformMovesTheElementAndIsKeptAcrossLayouts) {
    RectTransform* label = MakeElement("Label", canvas->gameObject(), {100, 200}, {50, 50});
    Canvas::UpdateLayouts();
    const glm::vec3 start = label->transform()->position();
    EXPECT_EQ(start, glm::vec3(540 + 100, 960 + 200, 0));

    // A shake moves the Transform; the layout keeps the move and reports it.
    label->transform()->SetPosition(start + glm::vec3(5, -3, 0));
    Canvas::UpdateLayouts();
    EXPECT_EQ(label->transform()->position(), start + glm::vec3(5, -3, 0));
    EXPECT_EQ(label->anchoredPosition(), glm::vec2(105, 197));

    // Setting anchoredPosition moves the Transform at once.
    label->SetAnchoredPosition({0, 0});
    EXPECT_EQ(label->transform()->position(), glm::vec3(540, 960, 0));
    Canvas::UpdateLayouts();
    EXPECT_EQ(label->transform()->position(), glm::vec3(540, 960, 0));
}

}  // namespace

// Immediate-mode buttons: a press and release inside the rectangle (top-left origin) press the
// button in that frame only; overlapping buttons give the click to the first one called; the
// frame's calls are recorded for drawing.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/ImmediateGuiSystem.h"
#include "engine/view/Screen.h"

using namespace engine;

namespace {

class Panel : public GuiBehaviour {
public:
    int prev = 0, next = 0, overlapped = 0;
    void OnGUI() override {
        if (ImmediateGui::Button(Rect(10, 175, 150, 30), "PREV")) ++prev;
        if (ImmediateGui::Button(Rect(float(Screen::width()) - 160, 175, 150, 30), "NEXT")) ++next;
        // Under PREV: the first call took any click there.
        if (ImmediateGui::Button(Rect(0, 170, 200, 50), "UNDER")) ++overlapped;
        GuiStyle big;
        big.fontSize = 30;
        big.alignment = TextAnchor::MiddleCenter;
        ImmediateGui::Label(Rect(0.4f * float(Screen::width()), 50, 150, 30), "HIT", big);
    }
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    // Screen point from top-left coordinates.
    glm::vec2 At(float x, float yDown) { return {x, float(Screen::height()) - yDown}; }
    void Inject(PointerAction a, glm::vec2 p) { rt.System<InputSystem>().InjectPointer(a, p); }
    void Frame() { rt.RunFrame(1.0 / 60); }

    Runtime rt;
    Panel* panel = GameObject::Create("Showcase")->AddComponent<Panel>();
};

TEST_F(ImmediateGuiTest, ButtonsPressOnReleaseInsideAfterAPressInside) {
    Inject(PointerAction::Down, At(20, 180));
    Inject(PointerAction::Up, At(25, 185));
    Frame();
    EXPECT_EQ(panel->prev, 1);
    EXPECT_EQ(panel->overlapped, 0);
    Frame();
    EXPECT_EQ(panel->prev, 1) << "pressed in that frame only";

    // Press inside, release outside: nothing. Press across frames: pressed on the release.
    Inject(PointerAction::Down, At(20, 180));
    Frame();
    Inject(PointerAction::Up, At(20, 400));
    Frame();
    EXPECT_EQ(panel->prev, 1);
    Inject(PointerAction::Down, At(1000, 180));
    Frame();
    EXPECT_EQ(panel->next, 0);
    Inject(PointerAction::Up, At(1000, 190));
    Frame();
    EXPECT_EQ(panel->next, 1);

    // Outside PREV but inside the lower button.
    Inject(PointerAction::Down, At(180, 215));
    Inject(PointerAction::Up, At(180, 215));
    Frame();
    EXPECT_EQ(panel->overlapped, 1);
}

TEST_F(ImmediateGuiTest, TheFramesCallsAreRecordedForDrawing) {
    Inject(PointerAction::Down, At(20, 180));
    Inject(PointerAction::Up, At(20, 180));
    Frame();
    const auto items = rt.System<ImmediateGuiSystem>().items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, ImmediateGuiSystem::Item::Kind::Button);
    EXPECT_EQ(items[0].text, "PREV");
    EXPECT_TRUE(items[0].pressed);
    EXPECT_EQ(items[1].rect, Rect(1080 - 160, 175, 150, 30));
    EXPECT_EQ(items[3].kind, ImmediateGuiSystem::Item::Kind::Label);
    EXPECT_EQ(items[3].style.fontSize, 30);

    // A disabled behaviour draws nothing; the list holds only this frame's calls.
    panel->SetEnabled(false);
    Frame();
    EXPECT_TRUE(rt.System<ImmediateGuiSystem>().items().empty());
}

}  // namespace

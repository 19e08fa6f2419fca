// Which button a tap reaches: the topmost catching graphic decides (later in hierarchy, then
// higher canvas order), raycastTarget and canvas groups let the pointer through or absorb it,
// a click needs press and release on the same button, and listeners may change the listener
// list while a click runs.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/view/Camera.h"

using namespace engine;
using namespace uitest;

namespace {

// Screen 1080 x 1920, canvas scale 1: the canvas centre is pixel (540, 960).
constexpr glm::vec2 kCentre{540, 960};

class PointerClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        // Two overlapping buttons: `under` first, `over` a later sibling, overlapping at the
        // centre.
        MakeButton(under, "Under", canvas->gameObject(), {-50, 0});
        MakeButton(over, "Over", canvas->gameObject(), {50, 0});
    }
    UiEventSystem& ui() { return rt.System<UiEventSystem>(); }

    Runtime rt;
    Canvas* canvas = nullptr;
    TestButton under, over;
};

TEST_F(PointerClickTest, TheLastDrawnCatchingGraphicTakesTheClick) {
    Tap(rt, kCentre);
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.clicks, 0);
    Tap(rt, kCentre + glm::vec2(-120, 0));  // only `under` is there
    EXPECT_EQ(under.clicks, 1);
    Tap(rt, kCentre + glm::vec2(400, 0));  // nothing there
    EXPECT_EQ(under.clicks + over.clicks, 2);
    EXPECT_FALSE(ui().IsPointerOverUI());
    rt.System<InputSystem>().InjectPointer(PointerAction::Move, kCentre);
    rt.RunFrame(1.0 / 60);
    EXPECT_TRUE(ui().IsPointerOverUI());

    // A graphic that does not catch the pointer lets it through to the one below.
    over.image->SetRaycastTarget(false);
    Tap(rt, kCentre);
    EXPECT_EQ(under.clicks, 2);
    EXPECT_EQ(over.clicks, 1);
}

TEST_F(PointerClickTest, AHigherCanvasIsOnTopWhateverItsSceneOrder) {
    Canvas* low = MakeCanvas("Low", -1);  // made last, but ordered below the first canvas
    TestButton lowButton;
    MakeButton(lowButton, "LowButton", low->gameObject(), {0, 0});
    Tap(rt, kCentre);
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(lowButton.clicks, 0);

    low->SetSortingOrder(5);
    Tap(rt, kCentre);
    EXPECT_EQ(lowButton.clicks, 1);
    EXPECT_EQ(over.clicks, 1);
}

TEST_F(PointerClickTest, CanvasGroupsAbsorbOrPassThePointer) {
    CanvasGroup* group = over.object()->AddComponent<CanvasGroup>();
    // Not interactable but still blocking: the click stops at `over` and does nothing.
    group->SetInteractable(false);
    Tap(rt, kCentre);
    EXPECT_EQ(over.clicks + under.clicks, 0);
    EXPECT_TRUE(ui().IsPointerOverUI());
    // Not blocking: the pointer reaches `under`.
    group->SetBlocksRaycasts(false);
    Tap(rt, kCentre);
    EXPECT_EQ(under.clicks, 1);
    EXPECT_EQ(over.clicks, 0);
    // A group on the canvas makes every button non-interactable.
    group->SetEnabled(false);
    CanvasGroup* all = canvas->gameObject()->AddComponent<CanvasGroup>();
    all->SetInteractable(false);
    EXPECT_FALSE(under.button->IsInteractable());
    Tap(rt, kCentre);
    EXPECT_EQ(over.clicks + under.clicks, 1);
    all->SetInteractable(true);
    Tap(rt, kCentre);
    EXPECT_EQ(over.clicks, 1);
    // An inactive button's object is not there at all.
    over.object()->SetActive(false);
    Tap(rt, kCentre);
    EXPECT_EQ(under.clicks, 2);
}

TEST_F(PointerClickTest, PressAndReleaseMustBothLandOnTheButton) {
    InputSystem& in = rt.System<InputSystem>();
    const glm::vec2 underOnly = kCentre + glm::vec2(-120, 0);
    const glm::vec2 overOnly = kCentre + glm::vec2(120, 0);
    in.InjectPointer(PointerAction::Down, underOnly);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(ui().pressedButton(), under.button);
    EXPECT_TRUE(under.button->isPressed());
    in.InjectPointer(PointerAction::Move, overOnly);
    in.InjectPointer(PointerAction::Up, overOnly);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(under.clicks + over.clicks, 0);
    EXPECT_FALSE(under.button->isPressed());

    // Dragging off and back before letting go still clicks.
    in.InjectPointer(PointerAction::Down, underOnly);
    rt.RunFrame(1.0 / 60);
    in.InjectPointer(PointerAction::Move, overOnly);
    rt.RunFrame(1.0 / 60);
    in.InjectPointer(PointerAction::Up, underOnly);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(under.clicks, 1);
}

TEST_F(PointerClickTest, AClickOnPressButtonClicksAtThePressAndNotAgainAtTheRelease) {
    InputSystem& in = rt.System<InputSystem>();
    over.button->SetClickOnPress(true);
    int clicksSeenByUpdate = -1;
    // Update of the press frame already sees the click (clicks run before Update).
    struct Probe : Behaviour {
        std::function<void()> update;
        void Update() override { update(); }
    };
    GameObject::Create("Probe")->AddComponent<Probe>()->update = [&] {
        if (Input::GetMouseButtonDown(0)) clicksSeenByUpdate = over.clicks;
    };
    in.InjectPointer(PointerAction::Down, kCentre);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(clicksSeenByUpdate, 1);
    EXPECT_EQ(ui().pressedButton(), nullptr);
    in.InjectPointer(PointerAction::Up, kCentre);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(over.clicks, 1) << "the release clicks nothing";
    EXPECT_EQ(under.clicks, 0);

    // A press and release within one frame clicks once too.
    Tap(rt, kCentre);
    EXPECT_EQ(over.clicks, 2);
}

TEST_F(PointerClickTest, ListenersMayClearTheListWhileAClickRuns) {
    std::vector<std::string> calls;
    Button* b = over.button;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] {
        calls.push_back("first");
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([&] { calls.push_back("replacement"); });
    });
    b->onClick.AddListener([&] { calls.push_back("second"); });

    Tap(rt, kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}))
        << "a click calls the listeners it started with";
    Tap(rt, kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "replacement"}));
    EXPECT_EQ(b->onClick.listenerCount(), 1u);
}

TEST_F(PointerClickTest, ClickListenersRunAfterTheFramesTimeAdvanced) {
    // Listeners run between Start and Update, so they see this frame's clock.
    float seenTime = -1;
    over.button->onClick.AddListener([&] { seenTime = Time::time(); });
    rt.RunFrame(1.0 / 60);
    Tap(rt, kCentre);
    EXPECT_FLOAT_EQ(seenTime, Time::time());
}

TEST(WorldSpaceCanvasTest, ClicksReachLabelsInTheSceneThroughTheMainCamera) {
    Runtime rt;
    GameObject* camObject = GameObject::Create("Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    camObject->AddComponent<Camera>();

    // A 2 x 1 unit board 10 units in front of the camera, turned 30 degrees about Y.
    Canvas* board = MakeCanvas("Board");
    board->SetRenderMode(Canvas::RenderMode::WorldSpace);
    board->transform()->SetEulerAngles({0, 30, 0});
    board->GetComponent<RectTransform>()->SetSizeDelta({2, 1});
    TestButton button;
    MakeButton(button, "Button", board->gameObject(), {0, 0}, {2, 1});

    Tap(rt, {540, 960});
    EXPECT_EQ(button.clicks, 1);
    Tap(rt, {540, 1400});  // above the board
    EXPECT_EQ(button.clicks, 1);
    // The board behind the camera is not hit.
    camObject->transform()->SetPosition({0, 0, 10});
    Tap(rt, {540, 960});
    EXPECT_EQ(button.clicks, 1);
}

}  // namespace

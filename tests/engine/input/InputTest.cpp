// The primary pointer and keys: what one frame shows when presses and releases arrive
// together, that queued events wait for the next frame and apply in order, and how SDL mouse,
// finger and key events become the same events as injected ones.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void Frame() { rt.RunFrame(1.0 / 60); }
    InputSystem& in() { return rt.System<InputSystem>(); }

    Runtime rt;
};

struct PointerCase {
    const char* name;
    bool heldBefore;
    std::vector<PointerAction> events;  // all in one frame
    bool down, up, held;
};

TEST_F(InputTest, OneFrameShowsEveryChangeItsEventsMade) {
    const PointerCase cases[] = {
        {"press", false, {PointerAction::Down}, true, false, true},
        {"press and release", false, {PointerAction::Down, PointerAction::Up}, true, true, false},
        {"release and press again",
         true,
         {PointerAction::Up, PointerAction::Down},
         true,
         true,
         true},
        {"two taps",
         false,
         {PointerAction::Down, PointerAction::Up, PointerAction::Down, PointerAction::Up},
         true,
         true,
         false},
        {"press while held", true, {PointerAction::Down}, false, false, true},
        {"release while free", false, {PointerAction::Up}, false, false, false},
        {"nothing while held", true, {}, false, false, true},
    };
    for (const PointerCase& c : cases) {
        Runtime local;  // a fresh pointer for each case
        InputSystem& input = local.System<InputSystem>();
        if (c.heldBefore) {
            input.InjectPointer(PointerAction::Down, 1, 1);
            local.RunFrame(1.0 / 60);
        }
        for (PointerAction a : c.events) input.InjectPointer(a, 5, 5);
        local.RunFrame(1.0 / 60);
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.down) << c.name;
        EXPECT_EQ(Input::GetMouseButtonUp(0), c.up) << c.name;
        EXPECT_EQ(Input::GetMouseButton(0), c.held) << c.name;
        // The next frame without events shows no change.
        local.RunFrame(1.0 / 60);
        EXPECT_FALSE(Input::GetMouseButtonDown(0)) << c.name;
        EXPECT_FALSE(Input::GetMouseButtonUp(0)) << c.name;
        EXPECT_EQ(Input::GetMouseButton(0), c.held) << c.name;
    }
}

// A behaviour that injects while the frame runs, as a bot might.
class Injector : public Behaviour {
public:
    bool sawDown = false;
    void Update() override {
        sawDown = sawDown || Input::GetMouseButtonDown(0);
        if (Time::frameCount() == 1) Input::system().InjectPointer(PointerAction::Down, 7, 8);
    }
};

TEST_F(InputTest, EventsWaitForTheNextFrameAndApplyInArrivalOrder) {
    in().InjectPointer(PointerAction::Move, 10, 20);
    in().InjectPointer(PointerAction::Down, 30, 40);
    in().InjectPointer(PointerAction::Move, 50, 60);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing applies before the frame";
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(50, 60, 0)) << "the last event's position";
    ASSERT_EQ(in().eventsThisFrame().size(), 3u);
    EXPECT_EQ(in().eventsThisFrame()[1].action, PointerAction::Down);
    EXPECT_EQ(in().eventsThisFrame()[1].position, glm::vec2(30, 40));

    // Injected during a frame: seen from the next one.
    Runtime local;
    Injector* bot = GameObject::Create("Bot")->AddComponent<Injector>();
    local.RunFrame(1.0 / 60);
    EXPECT_FALSE(bot->sawDown);
    EXPECT_FALSE(Input::GetMouseButton(0));
    local.RunFrame(1.0 / 60);
    EXPECT_TRUE(bot->sawDown);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(7, 8, 0));
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST_F(InputTest, SdlMousePositionsAreFlippedAndScaledToPixels) {
    // A 540 x 960 window drawn at 1080 x 1920 pixels (a high-density display).
    in().SetSurface(540, 960, 1080, 1920);
    in().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(200, 1920 - 120, 0));

    // Mouse events that SDL makes up from a finger are not a second pointer.
    in().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    in().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 60));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TheFirstFingerIsThePrimaryPointer) {
    in().HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    in().HandleSdlEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(0.25f * 1080, 0.25f * 1920, 0));

    in().HandleSdlEvent(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    in().HandleSdlEvent(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the second finger's release is not the pointer's";
    EXPECT_EQ(Input::mousePosition(), glm::vec3(0.25f * 1080, 0.25f * 1920, 0));

    in().HandleSdlEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    in().HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(540, 960, 0));

    // After the first finger is up, the next finger down is the primary pointer.
    in().HandleSdlEvent(Finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, KeysCountTheirFirstPressAndLetGoWhenFocusIsLost) {
    in().HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LALT));
    in().HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftAlt) && Input::GetKeyDown(KeyCode::Return));

    in().HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_RETURN, 1));  // auto-repeat
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));

    in().HandleSdlEvent(Key(SDL_KEYUP, SDLK_RETURN));
    in().HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_F12));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));

    // Alt-tab away: the Alt release never comes, so the lost focus lets go of every key.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in().HandleSdlEvent(focus);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftAlt));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftAlt));
    EXPECT_FALSE(Input::GetKey(KeyCode::F12));
}

}  // namespace

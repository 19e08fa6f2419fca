// The App's event pump: keys it answers itself (F12 screenshots), focus and visibility sent
// to the scene, the pointer handed to the input system, the window size given to Screen, quit.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL.h>

#include "RenderFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/view/Screen.h"

using namespace engine;
using namespace render_test;

namespace {

// Keeps the focus and pause callbacks in the order they arrive, so a test can compare the whole
// sequence and would also see a repeated call.
class Listener : public Behaviour {
public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool hasFocus) override {
        heard.push_back(hasFocus ? "focus" : "blur");
    }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// Only queues the event: the app sees it at its next PumpEvents. The window ID is filled in so
// that the event is addressed to the app's own window.
void PushWindowEvent(App& app, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(app.window().sdlWindow());
    e.window.event = event;
    SDL_PushEvent(&e);
}

// The window ID stays 0 from the zero initialisation, unlike in the window events above.
void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(App, FocusAndVisibilityReachTheScene) {
    REQUIRE_GL();
    App& app = *SharedApp();
    Runtime rt;
    app.Attach(rt);
    auto* l = GameObject::Create("Listener")->AddComponent<Listener>();
    PushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(app, SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(app, SDL_WINDOWEVENT_HIDDEN);  // already paused: said once
    PushWindowEvent(app, SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_GAINED);
    // One call takes in all five queued events. They leave four entries, because HIDDEN after
    // MINIMIZED adds no second "pause".
    EXPECT_TRUE(app.PumpEvents());
    EXPECT_EQ(l->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST(App, ScreenSizeFollowsTheWindowAndThePointerReachesInput) {
    REQUIRE_GL();
    App& app = *SharedApp();
    Runtime rt;
    // Has to be read before Attach, after which Screen reports the size of the window.
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);  // headless default until attached
    app.Attach(rt);
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 10;
    e.button.y = 20;  // from the top
    e.button.windowID = SDL_GetWindowID(app.window().sdlWindow());
    SDL_PushEvent(&e);
    app.PumpEvents();
    rt.RunFrame(1.0 / 60.0);
    app.EndFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, kHeight - 20, 0));  // y up from the bottom
}

TEST(App, F12SavesATimeStampedScreenshotIntoTheFolder) {
    REQUIRE_GL();
    App& app = *SharedApp();
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(STORMLANE_BINARY_DIR) / "render-test-shots";
    // A picture left by an earlier run would break the count of exactly one file below.
    fs::remove_all(folder);
    app.SetScreenshotFolder(folder.string());
    Runtime rt;
    app.Attach(rt);
    PushKey(SDLK_F12);
    app.PumpEvents();
    rt.RunFrame(1.0 / 60.0);
    app.EndFrame();
    // The app is shared between tests, so its folder is reset before the assertions: a failing
    // ASSERT returns at once and would skip a reset placed after it.
    app.SetScreenshotFolder("");
    std::vector<fs::path> files;
    // The test removed the folder and does not make it again, so this loop throws unless saving
    // the screenshot created it.
    for (const auto& f : fs::directory_iterator(folder)) files.push_back(f.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    EXPECT_EQ(name.rfind("stormlane-", 0), 0u) << name;
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_GT(fs::file_size(files[0]), 100u);
}

// No Runtime is attached here: the app answers a quit from the event queue without a scene.
TEST(App, QuitEventEndsTheLoop) {
    REQUIRE_GL();
    App& app = *SharedApp();
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(app.PumpEvents());
    EXPECT_TRUE(app.quitRequested());
}

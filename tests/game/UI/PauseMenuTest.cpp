// The pause: its keys and the focus loss pause, only Resume resumes, an upgrade choice that
// closes on its real-time second during the pause (or the window shown again) leaves the game
// paused and Resume takes that in, Restart and Quit put the time scale back first, and the panel
// works by keyboard.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameSettings.h"
#include "game/Core/PlayClock.h"
#include "game/Core/SaveLoadManager.h"
#include "game/UI/PauseMenu.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;
using engine::InputEvent;
using engine::KeyCode;
using engine::Time;

namespace {

// Stands in for the upgrade-card choice: it holds play when it opens and releases it one real
// second later, as the card layer does.
class CardChoice : public engine::Behaviour {
public:
    void Open() {
        PlayClock::Hold(PlayClock::Reason::CardChoice);
        StartCoroutine(CloseAfterOneRealSecond());
    }
    bool closed = false;

private:
    engine::Coroutine CloseAfterOneRealSecond() {
        co_await engine::WaitForSecondsRealtime(1.0f);
        closed = true;
        PlayClock::Release(PlayClock::Reason::CardChoice);
    }
};

struct PauseFixture : ::testing::Test {
    engine::Runtime rt;
    ScopedDataDir data;
    PauseMenu* menu = nullptr;
    CardChoice* cards = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* settings = nullptr;

    PauseFixture() {
        ResetRun();
        Batch batch;
        Add<GameManager>(Make("GameManager"));
        cards = Add<CardChoice>(Make("Cards"));
        engine::GameObject* go = Make("PauseMenu");
        menu = Add<PauseMenu>(go);
        panel = Make("Panel", go->transform());
        settings = Make("Settings", go->transform());
        menu->panel = panel;
        menu->settingsPanel = settings;
        MakeButton(panel, MenuButton::Action::Resume);
        MakeButton(panel, MenuButton::Action::Settings);
        MakeButton(settings, MenuButton::Action::MusicVolume);
        MakeButton(settings, MenuButton::Action::Back);
        batch.End();
        Frame();
    }
    static void MakeButton(engine::GameObject* parent, MenuButton::Action action) {
        engine::GameObject* b = Make("Button", parent->transform());
        Add<engine::Button>(b);
        Add<MenuButton>(b)->action = action;
    }
    void Frame(int n = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
    }
    void Key(KeyCode key) {
        rt.System<engine::InputSystem>().InjectKey(key, true);
        Frame();
        rt.System<engine::InputSystem>().InjectKey(key, false);
        Frame();
    }
    void Running() { PlayClock::StartRun(); }
    bool Held() const { return Time::timeScale() == 0.0f && !GameManager::isRunning; }
};

TEST_F(PauseFixture, ACardChoiceClosingDuringThePauseLeavesItPausedUntilResume) {
    Running();
    cards->Open();
    Frame(6, 0.1);  // 0.6 s of the choice's closing second
    Key(KeyCode::Escape);
    ASSERT_TRUE(menu->isPaused());
    Frame(10, 0.1);  // the second ends during the pause
    ASSERT_TRUE(cards->closed);
    EXPECT_TRUE(Held()) << "the close is held back";
    EXPECT_TRUE(panel->activeSelf());
    Key(KeyCode::Escape);  // Resume: the state the pause found, with the close taken in
    EXPECT_FALSE(menu->isPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_FALSE(panel->activeSelf());
}

struct FoundState {
    const char* what;
    bool cardsOpen;  // the upgrade choice holds play
    bool ended;      // the level ended (an end screen)
    float timeScale;
    bool running;
    KeyCode key;  // None: the window loses the focus
};

class PauseResumeTest : public PauseFixture, public ::testing::WithParamInterface<FoundState> {};

TEST_P(PauseResumeTest, ResumeRestoresTheStateThePauseFound) {
    const FoundState s = GetParam();
    Running();
    if (s.cardsOpen) PlayClock::Hold(PlayClock::Reason::CardChoice);
    if (s.ended) PlayClock::Hold(PlayClock::Reason::LevelEnd);
    ASSERT_EQ(Time::timeScale(), s.timeScale) << s.what;
    ASSERT_EQ(GameManager::isRunning, s.running) << s.what;
    if (s.key == KeyCode::None) {
        rt.System<engine::InputSystem>().Inject(InputEvent::Focus(false));
        Frame();
    } else {
        Key(s.key);
    }
    ASSERT_TRUE(menu->isPaused()) << s.what;
    EXPECT_TRUE(Held());
    Frame(30);
    menu->Resume();
    EXPECT_EQ(Time::timeScale(), s.timeScale) << s.what;
    EXPECT_EQ(GameManager::isRunning, s.running) << s.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseResumeTest,
    ::testing::Values(
        FoundState{"running, paused by Escape", false, false, 1.0f, true, KeyCode::Escape},
        FoundState{"running, paused by P", false, false, 1.0f, true, KeyCode::P},
        FoundState{"running, the window lost the focus", false, false, 1.0f, true, KeyCode::None},
        FoundState{"cards open, not closed during the pause", true, false, 0.0f, false, KeyCode::P},
        FoundState{"an end screen", false, true, 1.0f, false, KeyCode::Escape}));

TEST_F(PauseFixture, WhilePausedNothingButResumeRestartsTheRun) {
    Running();
    menu->Pause();
    PlayClock::Hold(PlayClock::Reason::WindowHidden);
    PlayClock::Release(PlayClock::Reason::WindowHidden);  // the window shown again
    Frame();
    EXPECT_TRUE(Held());
    menu->Pause();  // a second pause changes nothing
    rt.System<engine::InputSystem>().Inject(InputEvent::Focus(false));
    Frame();
    menu->OpenSettings();
    Key(KeyCode::P);  // from the settings, P goes back to the panel, not on
    EXPECT_TRUE(menu->isPaused());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(settings->activeSelf());
    menu->Resume();
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseFixture, RestartAndQuitPutTheTimeScaleBackFirst) {
    engine::Preferences::SetInt(SaveLoadManager::kLevelKey, 3);
    Running();
    menu->Pause();
    menu->Restart();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(rt.sceneLoadPending());
    EXPECT_EQ(SaveLoadManager::GetLevel(), 3) << "a restart keeps the level";

    menu->Pause();
    menu->Quit();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(PauseFixture, TheKeyboardMovesTheFocusPressesAndAdjusts) {
    Running();
    Key(KeyCode::Escape);
    Key(KeyCode::DownArrow);  // Resume -> Settings
    Key(KeyCode::Return);
    ASSERT_TRUE(settings->activeSelf());
    ASSERT_EQ(menu->focused()->action, MenuButton::Action::MusicVolume);
    Key(KeyCode::RightArrow);
    Key(KeyCode::D);
    EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.9f);  // 0.7 and two tenths
    Key(KeyCode::W);                                     // wraps to Back
    EXPECT_EQ(menu->focused()->action, MenuButton::Action::Back);
    Key(KeyCode::Space);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(menu->isPaused());
}

TEST_F(PauseFixture, SeveralKeysInOneSlowFrameActInTheOrderTheyCame) {
    Running();
    menu->Pause();
    auto& input = rt.System<engine::InputSystem>();
    auto press = [&](KeyCode k) {
        input.InjectKey(k, true);
        input.InjectKey(k, false);
    };
    press(KeyCode::DownArrow);  // to Settings, then pressed
    press(KeyCode::Return);
    Frame();
    ASSERT_TRUE(settings->activeSelf());
    press(KeyCode::RightArrow);  // the music first, then the focus moves on
    press(KeyCode::DownArrow);
    Frame();
    EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.8f);
    EXPECT_EQ(menu->focused()->action, MenuButton::Action::Back);
}

}  // namespace

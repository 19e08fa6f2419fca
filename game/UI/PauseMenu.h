// PauseMenu: pausing the run and the settings. Escape, P, the window losing the focus or the
// HUD's pause button pause: the pause holds PlayClock's PauseMenu reason (the time scale goes to
// 0, the run stops) and a panel offers Resume, Restart level, Settings and Quit. Only Resume
// releases it: whatever else changes meanwhile (an upgrade choice closing on its real-time
// second, the window shown again) takes effect when play resumes. Quit asks once (its label
// turns into the question; a second press quits). Restart and Quit leave the
// level first, which sets the time scale back to 1. With the keyboard, Up/Down (W/S) move the
// focus, Left/Right (A/D) change a volume and Enter or Space presses the focused button; Escape
// or P again goes back or resumes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/input/KeyCode.h"
#include "game/Core/Singleton.h"
#include "game/UI/MenuButton.h"

class PauseMenu : public Singleton<PauseMenu> {
public:
    engine::Ref<engine::GameObject> panel;               // Resume, Restart level, Settings, Quit
    engine::Ref<engine::GameObject> settingsPanel;       // the settings and Back
    engine::Ref<engine::GameObject> pauseButton;         // the HUD's button, hidden while paused
    engine::Color focusColor{1.0f, 0.85f, 0.29f, 1.0f};  // the focused button's label
    engine::Color labelColor = engine::colors::white;    // the other labels

    void Fields(engine::FieldVisitor& v) override;

    // -- lifecycle
    void Awake() override;
    void Update() override;

    // -- the panel's operations
    void Pause();
    void Resume();
    void Restart();
    void Quit();
    void OpenSettings();
    void CloseSettings();
    // What a menu button does.
    void Run(MenuButton::Action action);

    bool isPaused() const { return _paused; }
    // Quit was pressed once: its label asks, and the next press quits.
    bool quitAsked() const { return _quitAsked; }
    static constexpr const char* kQuitQuestion = "QUIT? PRESS AGAIN";
    // The panel read this frame's keys (it was open when the frame began): other key handlers
    // leave them alone, so an Enter that resumed does not also press a button below.
    bool tookKeysThisFrame() const;
    bool settingsOpen() const { return settingsPanel && settingsPanel->activeSelf(); }
    // The keyboard's focus among the shown panel's buttons (null when none is shown).
    MenuButton* focused();

private:
    void HandleKeys();
    void HandleKey(engine::KeyCode key);
    void Adjust(MenuButton::Action action, int steps);
    void MoveFocus(int step);
    void ShowPanel(bool settings);
    void Refresh();
    std::vector<MenuButton*> ShownButtons();

    bool _paused = false;
    bool _quitAsked = false;
    int _focus = 0;
    uint64_t _keysFrame = 0;  // the frame whose keys the panel read (frames count from 1)
};

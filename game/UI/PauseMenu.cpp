/*
 * Runs the pause panel and its settings, by click and by keyboard. Clicks go through Run and keys
 * through HandleKey; both end in the same operations, which change the pause state or a
 * GameSettings value and then redraw the labels with Refresh. _paused gates nearly everything: the
 * button list is empty without it, so there is no focus and nothing to redraw. Pausing holds the
 * play clock under its own reason, and Resume releases that same reason.
 */
#include "game/UI/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameSettings.h"
#include "game/Core/PlayClock.h"

using engine::Input;
using engine::KeyCode;

STORMLANE_COMPONENT(PauseMenu)

namespace {
constexpr float kVolumeStep = 0.1f;

bool AnyKeyDown(std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
}

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}
std::string Percent(float volume) {
    // Rounded, not truncated, so a volume stored a hair below 0.7 still reads 70%.
    return std::to_string(int(std::lround(volume * 100.0f))) + "%";
}
}  // namespace

void PauseMenu::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("panel", panel);
    v.Field("settingsPanel", settingsPanel);
    v.Field("pauseButton", pauseButton);
    v.Field("focusColor", focusColor);
    v.Field("labelColor", labelColor);
}

// -- lifecycle ----------------------------------------------------------------------------------

void PauseMenu::Awake() {
    Singleton::Awake();
    GameSettings::ApplyAll();  // the stored settings hold from the scene's first frame
    if (panel) panel->SetActive(false);
    if (settingsPanel) settingsPanel->SetActive(false);
}

void PauseMenu::Update() {
    // A frame either opens the pause or handles its keys, not both. The Escape that pauses is
    // therefore not read again as the Escape that resumes.
    if (!_paused) {
        if (AnyKeyDown({KeyCode::Escape, KeyCode::P}) || Input::system().focusLostThisFrame())
            Pause();
    } else {
        // Stamped before the keys are handled, because one of them may resume and clear _paused.
        // tookKeysThisFrame then still answers true for the rest of the frame, and the Enter that
        // pressed Resume is not taken as a press on another button.
        _keysFrame = engine::Time::frameCount();
        HandleKeys();
    }
}

bool PauseMenu::tookKeysThisFrame() const {
    return _paused || _keysFrame == engine::Time::frameCount();
}

// -- the panel's operations ---------------------------------------------------------------------

void PauseMenu::Pause() {
    // A repeated call, such as losing focus while already paused, must not take the hold again or
    // throw the player out of the settings.
    if (_paused) return;
    // Must be set before ShowPanel, whose Refresh finds no buttons while _paused is false.
    _paused = true;
    PlayClock::Hold(PlayClock::Reason::PauseMenu);
    if (pauseButton) pauseButton->SetActive(false);
    ShowPanel(false);
}

void PauseMenu::Resume() {
    if (!_paused) return;
    _paused = false;
    if (panel) panel->SetActive(false);
    if (settingsPanel) settingsPanel->SetActive(false);
    if (pauseButton) pauseButton->SetActive(true);
    PlayClock::Release(PlayClock::Reason::PauseMenu);
}

void PauseMenu::Restart() {
    // Also makes HandleKeys drop the keys still queued in this frame.
    _paused = false;
    // The same level (LevelID is not advanced); leaving it drops the pause and the cards.
    GameManager::ReloadScene(false);
}

void PauseMenu::Quit() {
    _paused = false;
    PlayClock::LeaveLevel();  // the time scale goes back to 1 first
    engine::Application::Quit();
}

void PauseMenu::OpenSettings() {
    // The check keeps the settings from opening over running play, where no hold is in place.
    if (_paused) ShowPanel(true);
}

void PauseMenu::CloseSettings() {
    if (_paused) ShowPanel(false);
}

// The switches and the first press of Quit break out to the Refresh at the end. The volume cases
// return, since Adjust refreshes by itself.
void PauseMenu::Run(MenuButton::Action action) {
    using A = MenuButton::Action;
    // Quit asks once: its first press turns its label into the question, a second one quits;
    // anything else pressed in between drops the question.
    const bool quitAsked = _quitAsked;
    _quitAsked = false;
    switch (action) {
        case A::Pause:
            Pause();
            return;
        case A::Resume:
            Resume();
            return;
        case A::Restart:
            Restart();
            return;
        case A::Settings:
            OpenSettings();
            return;
        case A::Quit:
            // The first press finds quitAsked false, sets _quitAsked and lets Refresh show the
            // question. The second finds it true and leaves.
            if (quitAsked) {
                Quit();
                return;
            }
            _quitAsked = true;
            break;
        case A::Back:
            CloseSettings();
            return;
        case A::MusicVolume:
        case A::EffectsVolume: {
            // A click steps up and wraps from full back to silence, so one finger reaches all.
            const float now = action == A::MusicVolume ? GameSettings::musicVolume()
                                                       : GameSettings::effectsVolume();
            // Ten steps down from full land on 0. The tolerance catches a volume just under 1,
            // which would otherwise step up, be clamped to 1 and not wrap.
            Adjust(action, now >= 1.0f - 1e-3f ? -10 : 1);
            return;
        }
        case A::Vibration:
            GameSettings::SetVibration(!GameSettings::vibration());
            break;
        case A::Fullscreen:
            GameSettings::SetFullscreen(!GameSettings::fullscreen());
            break;
        case A::ShowFps:
            GameSettings::SetShowFps(!GameSettings::showFps());
            break;
        case A::ReduceMotion:
            GameSettings::SetReduceMotion(!GameSettings::reduceMotion());
            break;
    }
    Refresh();
}

// Steps are counted in tenths from the nearest one: 0.7 and one step up give 0.8, and an uneven
// 0.73 gives round(8.3), also 0.8. Steps past either end are clamped, so Left at 0 stays at 0.
void PauseMenu::Adjust(MenuButton::Action action, int steps) {
    const bool music = action == MenuButton::Action::MusicVolume;
    const float now = music ? GameSettings::musicVolume() : GameSettings::effectsVolume();
    // Whole tenths, so repeated steps land on 0 and 1 exactly.
    const float next =
        std::clamp(std::round(now / kVolumeStep + float(steps)) * kVolumeStep, 0.0f, 1.0f);
    if (music)
        GameSettings::SetMusicVolume(next);
    else
        GameSettings::SetEffectsVolume(next);
    if (!music) engine::Sound::Play("orb_pickup");  // a sample at the new level
    Refresh();
}

// -- keyboard and labels ------------------------------------------------------------------------

void PauseMenu::HandleKeys() {
    // Every press in the order it came: a slow frame may bring several, and a move of the
    // focus must come before the Enter that follows it.
    for (const engine::InputEvent& e : Input::system().eventsThisFrame()) {
        // Releases and events of other kinds are passed over; only presses act.
        if (e.kind != engine::InputEvent::Kind::Key || !e.down) continue;
        if (!_paused) return;  // an earlier key of this frame resumed or left
        HandleKey(e.key);
    }
}

void PauseMenu::HandleKey(KeyCode key) {
    MenuButton* f = focused();
    switch (key) {
        case KeyCode::Escape:
        case KeyCode::P:
            // Goes back one level at a time: from the settings to the pause panel, and from there
            // to play.
            if (settingsOpen())
                CloseSettings();
            else
                Resume();
            return;
        case KeyCode::UpArrow:
        case KeyCode::W:
            MoveFocus(-1);
            return;
        case KeyCode::DownArrow:
        case KeyCode::S:
            MoveFocus(1);
            return;
        case KeyCode::LeftArrow:
        case KeyCode::A:
            if (f && f->adjustable()) Adjust(f->action, -1);
            return;
        case KeyCode::RightArrow:
        case KeyCode::D:
            if (f && f->adjustable()) Adjust(f->action, 1);
            return;
        case KeyCode::Return:
        case KeyCode::Space:
            // Presses the Button itself, so the keyboard takes the same route as a click.
            if (engine::Button* b = f ? f->button() : nullptr) b->Press();
            return;
        default:
            return;
    }
}

// Collected afresh on each call, so pointers are not kept across a panel change. The order of this
// list is what _focus indexes.
std::vector<MenuButton*> PauseMenu::ShownButtons() {
    std::vector<MenuButton*> buttons;
    engine::GameObject* shown = settingsOpen() ? settingsPanel.Get() : panel.Get();
    if (_paused && shown) shown->GetComponentsInChildren(buttons);
    return buttons;
}

MenuButton* PauseMenu::focused() {
    std::vector<MenuButton*> buttons = ShownButtons();
    if (buttons.empty()) return nullptr;
    // Clamped in case the list is shorter than when _focus was set: index 5 among three buttons
    // gives the last one.
    return buttons[std::size_t(std::clamp(_focus, 0, int(buttons.size()) - 1))];
}

void PauseMenu::MoveFocus(int step) {
    const int n = int(ShownButtons().size());
    if (n == 0) return;
    _quitAsked = false;
    // Wraps both ways. The extra + n is needed because % keeps the sign in C++: with four buttons,
    // -1 from the first gives -1, then 3, the last.
    _focus = ((_focus + step) % n + n) % n;
    Refresh();
}

void PauseMenu::ShowPanel(bool settings) {
    _quitAsked = false;
    if (panel) panel->SetActive(!settings);
    if (settingsPanel) settingsPanel->SetActive(settings);
    // Reset before Refresh, so the first button of the newly shown panel gets the focus colour.
    _focus = 0;
    Refresh();
}

void PauseMenu::Refresh() {
    MenuButton* f = focused();
    for (MenuButton* b : ShownButtons()) {
        // A button without a label can still hold the focus, but nothing on it shows that.
        if (!b->label) continue;
        using A = MenuButton::Action;
        std::string value;
        switch (b->action) {
            case A::MusicVolume:
                value = Percent(GameSettings::musicVolume());
                break;
            case A::EffectsVolume:
                value = Percent(GameSettings::effectsVolume());
                break;
            case A::Vibration:
                value = OnOff(GameSettings::vibration());
                break;
            case A::Fullscreen:
                value = OnOff(GameSettings::fullscreen());
                break;
            case A::ShowFps:
                value = OnOff(GameSettings::showFps());
                break;
            case A::ReduceMotion:
                value = OnOff(GameSettings::reduceMotion());
                break;
            // Actions without a value leave it empty, so their label is the caption alone.
            default:
                break;
        }
        // The question takes the place of the caption, and the caption puts the old text back once
        // _quitAsked is cleared. A Quit button therefore needs a caption in its data; other
        // buttons without one keep their text and only change colour.
        if (b->action == A::Quit && _quitAsked)
            b->label->SetText(kQuitQuestion);
        else if (!b->caption.empty())
            b->label->SetText(value.empty() ? b->caption : b->caption + "  " + value);
        b->label->SetColor(b == f ? focusColor : labelColor);
    }
}

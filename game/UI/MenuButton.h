// MenuButton: one button of the pause panel or the settings, saying in data what it does; the
// pause menu wires its click and shows its value in the label ("MUSIC 70%", "VIBRATION ON").
//
//   { "type": "Button" },
//   { "type": "MenuButton", "action": "MusicVolume", "caption": "MUSIC", "label": "Label#Text" }
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MenuButton : public engine::Behaviour {
public:
    enum class Action : int {
        Pause,  // the HUD's pause button
        Resume,
        Restart,      // the same level again ("LevelID" kept)
        Settings,     // opens the settings
        Quit,         // leaves the game
        Back,         // from the settings to the pause panel
        MusicVolume,  // a click steps the volume up by a tenth, from full back to 0
        EffectsVolume,
        Vibration,  // a click switches it
        Fullscreen,
        ShowFps,
        ReduceMotion,  // no camera shake when the hero is hurt
    };

    Action action = Action::Resume;
    std::string caption;              // the label's text before the value; empty: label kept
    engine::Ref<engine::Text> label;  // shows caption and value; may be absent

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Whether Left and Right change this button's value (the volumes).
    bool adjustable() const {
        return action == Action::MusicVolume || action == Action::EffectsVolume;
    }
    engine::Button* button() { return GetComponent<engine::Button>(); }
};

STORMLANE_ENUM(MenuButton::Action, Pause, Resume, Restart, Settings, Quit, Back, MusicVolume,
               EffectsVolume, Vibration, Fullscreen, ShowFps, ReduceMotion)

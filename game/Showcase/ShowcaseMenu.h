// ShowcaseMenu: the row of buttons along the bottom of every showcase scene that moves between
// the three showcases and back to the game ("Level1"); F2 goes back to the game too. The
// active showcase's button reads ">>NAME<<".
#pragma once

#include <array>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/ui/GuiBehaviour.h"

class ShowcaseMenu : public engine::GuiBehaviour {
public:
    struct Entry {
        std::string_view label;
        std::string_view scene;
    };
    static constexpr std::array<Entry, 4> kEntries{{{"THEMES", "ShowcaseThemes"},
                                                    {"EFFECTS", "ShowcaseEffects"},
                                                    {"CHARACTERS", "ShowcaseCharacters"},
                                                    {"GAME", "Level1"}}};
    static constexpr engine::KeyCode kBackKey = engine::KeyCode::F2;
    static constexpr float kButtonWidth = 120.0f;
    static constexpr float kButtonHeight = 40.0f;
    static constexpr float kBottomMargin = 10.0f;

    void Update() override;
    void OnGUI() override;
};

/*
 * Draws a row of scene tabs at the bottom of the screen and loads the scene whose tab is pressed,
 * or Level1 on the back key.
 */
#include "game/Showcase/ShowcaseMenu.h"

#include <algorithm>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/view/Screen.h"
#include "game/Showcase/ShowcaseGui.h"

STORMLANE_COMPONENT(ShowcaseMenu)

void ShowcaseMenu::Update() {
    if (engine::Input::GetKeyDown(kBackKey)) engine::SceneLoader::LoadScene("Level1");
}

void ShowcaseMenu::OnGUI() {
    const std::string& current = engine::SceneLoader::GetActiveScene().name();
    const float y = float(engine::Screen::height()) - kBottomMargin - kButtonHeight;
    // The tabs share the width when it is too narrow for them at their own (a 9:21 screen).
    const float n = float(kEntries.size());
    // step is one tab plus a 10-pixel gap. At width 1080 it is 130, giving full 120-pixel tabs; at
    // width 360 it is (360 - 10) / 4 = 87.5, giving 77.5-pixel tabs, the last ending at 350.
    const float step = std::min(kButtonWidth + 10.0f, (float(engine::Screen::width()) - 10.0f) / n);
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const Entry& e = kEntries[i];
        const bool here = e.scene == current;
        const std::string label = here ? ">>" + std::string(e.label) + "<<" : std::string(e.label);
        const engine::Rect rect(10.0f + step * float(i), y, step - 10.0f, kButtonHeight);
        // The active scene's tab is still drawn, but pressing it does not reload the scene.
        if (engine::ImmediateGui::Button(rect, label, ShowcaseGui::SmallButtonStyle()) && !here)
            engine::SceneLoader::LoadScene(std::string(e.scene));
    }
}

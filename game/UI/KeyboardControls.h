// KeyboardControls: the keys that press the screen's buttons. Enter or Space presses the first
// of `confirmButtons` that is shown and interactable (the start control, then the end
// screens' buttons); 1, 2 and 3 take the first, second and third upgrade card open to a
// click, left to right (keys for hidden or locked cards do nothing). Nothing happens while the
// pause panel is open or read this frame's keys: it has keys of its own.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

class KeyboardControls : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> confirmButtons;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    // Presses the button if it is shown and can be pressed; whether it was.
    static bool PressIfShown(engine::Button* button);
};

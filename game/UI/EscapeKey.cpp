#include "game/UI/EscapeKey.h"

#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"

STORMLANE_COMPONENT(EscapeKey)

// Per-frame work runs whatever the run flags and the time scale say, so the key works while
// the run waits, plays, is paused for a card choice or has ended.
void EscapeKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

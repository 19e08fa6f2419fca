/*
 * Passes a click on its button to PauseMenu::Run with the action from scene data; both the menu
 * and the action are read at click time.
 */
#include "game/UI/MenuButton.h"

#include "engine/data/ComponentRegistry.h"
#include "game/UI/PauseMenu.h"

STORMLANE_COMPONENT(MenuButton)

void MenuButton::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("action", action);
    v.Field("caption", caption);
    v.Field("label", label);
}

void MenuButton::Awake() {
    if (engine::Button* b = button()) {
        engine::Ref<MenuButton> self = this;
        b->onClick.AddListener([self] {
            if (self && PauseMenu::I) PauseMenu::I->Run(self->action);
        });
    }
}

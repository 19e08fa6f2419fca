/*
 * Opens the configured scene from two triggers, a click listener registered in Awake and a key
 * polled in Update, which both end in Open.
 */
#include "game/Showcase/ShowcaseLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

STORMLANE_COMPONENT(ShowcaseLink)

void ShowcaseLink::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("sceneName", sceneName);
}

void ShowcaseLink::Awake() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        // The listener captures a Ref, not a bare pointer, so a click after this component is gone
        // does nothing.
        engine::Ref<ShowcaseLink> self = this;
        button->onClick.AddListener([self] {
            if (self) self->Open();
        });
    }
}

void ShowcaseLink::Update() {
    if (engine::Input::GetKeyDown(kKey)) Open();
}

void ShowcaseLink::Open() {
    engine::SceneLoader::LoadScene(sceneName);
}

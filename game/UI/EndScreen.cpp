/*
 * Restarts the screen's fade-in and its optional effect whenever the component is enabled.
 */
#include "game/UI/EndScreen.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

STORMLANE_COMPONENT(EndScreen)

void EndScreen::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("fadeSeconds", fadeSeconds);
    v.Field("celebration", celebration);
    // Zero passes, while a value such as -0.1 is reported against the field as the data is read.
    if (fadeSeconds < 0.0f) v.Reject("fadeSeconds", "expected 0 or more seconds");
}

void EndScreen::OnEnable() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // A fade left from an earlier showing would compete with the new one for the alpha.
        engine::Tweens::Kill(group);
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(group, 1.0f, fadeSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
    }
    if (celebration) celebration->Play();
}

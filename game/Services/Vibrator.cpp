/*
 * Hands haptic patterns to the engine's Haptics system and keeps a single component alive between
 * scenes.
 */
#include "game/Services/Vibrator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(Vibrator)

void Vibrator::Awake() {
    if (I) {
        engine::Destroy(gameObject());  // a reloaded scene's copy
        return;
    }
    I = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Vibrator::OnDestroy() {
    // A duplicate that Awake discarded also ends here; the comparison keeps it from clearing the
    // survivor's pointer.
    if (I == this) I = nullptr;
}

void Vibrator::Haptic(engine::HapticPattern type) {
    auto& haptics = engine::Runtime::Current().System<engine::Haptics>();
    if (haptics.IsSupported()) haptics.Play(type);
}

void Vibrator::ChangeVibrationStatus() {}

void Vibrator::EnableVibration(bool /*isEnabled*/) {}

// Vibrator: the haptic feedback of the game (the hero is hurt, an ability is upgraded). It lives
// on a scene object that survives scene loads; the first one made is the instance, copies that
// come with a reloaded scene destroy themselves.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/platform/Haptics.h"

class Vibrator : public engine::Behaviour {
public:
    static inline Vibrator* I = nullptr;  // the surviving instance; set once

    // -- creation
    void Awake() override;
    void OnDestroy() override;

    // -- feedback
    // Plays `type` once if the device supports haptics: no plain-vibration fallback, no
    // gamepad rumble, the default device. Otherwise nothing happens.
    static void Haptic(engine::HapticPattern type);
    // Haptics cannot be switched off: both do nothing.
    static void ChangeVibrationStatus();
    static void EnableVibration(bool isEnabled);
};

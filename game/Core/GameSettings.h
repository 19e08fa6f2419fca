// GameSettings: the player's settings, kept in the preferences store beside "LevelID" (each
// change writes the store atomically, so a setting is never half-saved) and applied at once:
// the volume of the "music" and "effects" groups, vibration on or off (the haptics layer's
// switch, below Vibrator), fullscreen, the frames-per-second overlay, "reduce motion" (no
// camera shake when the hero is hurt) and whether the first-run hint to dodge is done.
//
// Stored values out of range (a hand-edited file) are clamped; a missing key reads as the
// default.
#pragma once

class GameSettings {
public:
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    static constexpr const char* kVibrationKey = "Vibration";
    static constexpr const char* kFullscreenKey = "Fullscreen";
    static constexpr const char* kShowFpsKey = "ShowFPS";
    static constexpr const char* kReduceMotionKey = "ReduceMotion";
    static constexpr const char* kDodgeHintDoneKey = "DodgeHintDone";

    static constexpr float kDefaultMusicVolume = 0.7f;
    static constexpr float kDefaultEffectsVolume = 0.8f;

    // -- reading (0..1 for volumes)
    static float musicVolume();
    static float effectsVolume();
    static bool vibration();
    static bool fullscreen();
    static bool showFps();
    static bool reduceMotion();
    // The player has dodged once: the first-run hint is not shown again.
    static bool dodgeHintDone();
    // The camera may shake: vibration on and motion not reduced.
    static bool cameraShakes();

    // -- changing: stored, then applied
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static void SetVibration(bool on);
    static void SetFullscreen(bool on);
    static void SetShowFps(bool on);
    static void SetReduceMotion(bool on);
    static void SetDodgeHintDone();

    // Applies every stored setting to the running program (a scene calls it when it starts).
    // A stored "fullscreen off" does not leave a fullscreen the program was started in.
    static void ApplyAll();
};

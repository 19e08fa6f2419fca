/*
 * Reads and writes the player's settings straight through the preferences store; no copy is held
 * here, so a getter gives what is stored at the time of the call. Setters store the value first
 * and then push it to audio, haptics or the display, while ApplyAll pushes what is already stored.
 * Reduce motion and the dodge hint have nothing to push: code that cares asks for them.
 */
#include "game/Core/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/view/Display.h"

using engine::Preferences;

namespace {
// The finite test comes first because clamp lets a NaN through. An infinite value also reads as
// the fallback, while 1.7 reads as 1.0.
float ReadVolume(const char* key, float fallback) {
    const float v = Preferences::GetFloat(key, fallback);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
}
// Switches are stored as integers, and any value other than 0 counts as on.
bool ReadSwitch(const char* key, bool fallback) {
    return Preferences::GetInt(key, fallback ? 1 : 0) != 0;
}
// Null while there is no current runtime; the volume setters then only store the value.
engine::Audio* RunningAudio() {
    return engine::Runtime::HasCurrent() ? &engine::Audio::Get() : nullptr;
}
}  // namespace

float GameSettings::musicVolume() {
    return ReadVolume(kMusicVolumeKey, kDefaultMusicVolume);
}
float GameSettings::effectsVolume() {
    return ReadVolume(kEffectsVolumeKey, kDefaultEffectsVolume);
}
bool GameSettings::vibration() {
    return ReadSwitch(kVibrationKey, true);
}
bool GameSettings::fullscreen() {
    return ReadSwitch(kFullscreenKey, false);
}
bool GameSettings::showFps() {
    return ReadSwitch(kShowFpsKey, false);
}

bool GameSettings::reduceMotion() {
    return ReadSwitch(kReduceMotionKey, false);
}
bool GameSettings::dodgeHintDone() {
    return ReadSwitch(kDodgeHintDoneKey, false);
}
bool GameSettings::cameraShakes() {
    return vibration() && !reduceMotion();
}

void GameSettings::SetMusicVolume(float volume) {
    Preferences::SetFloat(kMusicVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    // The group gets the volume read back through the getter, so what is heard matches what
    // ApplyAll would set later: 1.4 is stored and applied as 1.0.
    if (engine::Audio* audio = RunningAudio())
        audio->SetGroupVolume(engine::AudioGroup::Music, musicVolume());
}

void GameSettings::SetEffectsVolume(float volume) {
    Preferences::SetFloat(kEffectsVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    if (engine::Audio* audio = RunningAudio())
        audio->SetGroupVolume(engine::AudioGroup::Effects, effectsVolume());
}

void GameSettings::SetVibration(bool on) {
    Preferences::SetInt(kVibrationKey, on ? 1 : 0);
    engine::Runtime::Current().System<engine::Haptics>().SetEnabled(on);
}

void GameSettings::SetFullscreen(bool on) {
    Preferences::SetInt(kFullscreenKey, on ? 1 : 0);
    engine::Display::SetFullscreen(on);
}

void GameSettings::SetShowFps(bool on) {
    Preferences::SetInt(kShowFpsKey, on ? 1 : 0);
    engine::Display::SetShowFrameStats(on);
}

// Takes effect without a push, since cameraShakes reads the stored switch on each call.
void GameSettings::SetReduceMotion(bool on) {
    Preferences::SetInt(kReduceMotionKey, on ? 1 : 0);
}

void GameSettings::SetDodgeHintDone() {
    Preferences::SetInt(kDodgeHintDoneKey, 1);
}

void GameSettings::ApplyAll() {
    engine::Audio& audio = engine::Audio::Get();
    audio.SetGroupVolume(engine::AudioGroup::Music, musicVolume());
    audio.SetGroupVolume(engine::AudioGroup::Effects, effectsVolume());
    engine::Runtime::Current().System<engine::Haptics>().SetEnabled(vibration());
    if (fullscreen()) engine::Display::SetFullscreen(true);
    engine::Display::SetShowFrameStats(showFps());
}

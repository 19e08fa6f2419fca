/*
 * Looks for a rumble motor at most once, plays a fixed pulse per pattern on it and counts what was
 * played. Play goes through IsSupported, which opens the device on demand through OpenDevice, so
 * callers need no set-up call. The probe result, the open device and the simulation flag are the
 * shared state that decides the answer.
 */
#include "engine/platform/Haptics.h"

#include <cstring>
#include <numeric>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

Haptics::~Haptics() {
    CloseDevice();
}

bool Haptics::WindowedRun() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

HapticPulse Haptics::PulseOf(HapticPattern pattern) {
    // Short, distinct pulses: impacts differ by strength, notifications last longer.
    switch (pattern) {
        case HapticPattern::Selection:
            return {0.25f, 10};
        case HapticPattern::Success:
            return {0.6f, 60};
        case HapticPattern::Warning:
            return {0.7f, 80};
        case HapticPattern::Failure:
            return {0.9f, 120};
        case HapticPattern::LightImpact:
            return {0.3f, 20};
        case HapticPattern::MediumImpact:
            return {0.55f, 40};
        case HapticPattern::HeavyImpact:
            return {0.9f, 60};
        case HapticPattern::RigidImpact:
            return {1.0f, 15};
        case HapticPattern::SoftImpact:
            return {0.4f, 50};
        case HapticPattern::None:
            break;
    }
    return {};
}

bool Haptics::IsSupported() {
    if (_simulated) return true;
    // This does not mark the probe as done, so a query made before the window opens does not rule
    // out a later one. After an explicit OpenDevice its result counts even in a headless run.
    if (!_probed && !WindowedRun()) return false;  // headless: never look
    return OpenDevice();
}

bool Haptics::OpenDevice() {
    if (_simulated) return true;
    if (_probed) return _device != nullptr;
    // Set before the attempt, so a failed start or an empty search is not repeated on each query.
    _probed = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info(std::string("haptics unavailable: ") + SDL_GetError());
            return false;
        }
        _subsystemStarted = true;
    }
    // The first device that can rumble is the default one.
    const int count = SDL_NumHaptics();
    // Stops at the first device that both supports and starts rumble; the others are closed again
    // at once.
    for (int i = 0; i < count && !_device; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            _device = h;
        else
            SDL_HapticClose(h);
    }
    if (!_device) Log::Info("haptics: no device that can rumble");
    return _device != nullptr;
}

void Haptics::SimulateDevice() {
    _simulated = true;
}

bool Haptics::Play(HapticPattern pattern) {
    if (!_enabled || !IsSupported()) return false;
    const HapticPulse pulse = PulseOf(pattern);
    // With only a simulated device `_device` is null, so the motor call is skipped and the pattern
    // is still counted. None lasts 0 ms, so it too is counted without touching the motor.
    if (_device && pulse.milliseconds > 0 &&
        SDL_HapticRumblePlay(_device, pulse.strength, pulse.milliseconds) != 0) {
        Log::Warning(std::string("haptics: could not play: ") + SDL_GetError());
        return false;
    }
    ++_plays[std::size_t(pattern)];
    return true;
}

int Haptics::totalPlays() const {
    return std::accumulate(_plays.begin(), _plays.end(), 0);
}

void Haptics::CloseDevice() {
    if (_device) {
        SDL_HapticRumbleStop(_device);
        SDL_HapticClose(_device);
        _device = nullptr;
    }
    // Comes after closing the device, which needs the subsystem running. A subsystem that was
    // already running before OpenDevice is left alone.
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        _subsystemStarted = false;
    }
}

}  // namespace engine

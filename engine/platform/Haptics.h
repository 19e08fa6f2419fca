// Haptics: short tactile patterns on the device's motor, through SDL's haptic subsystem.
//
// Headless runs never touch a device: a device is looked for only when SDL's video subsystem
// runs with a real driver (a window is open; "dummy" and "offscreen" count as headless). A
// desktop without a haptic device, a failing haptic subsystem and every headless run report
// "not supported", and playing a pattern then does nothing. Tests that need a device stand one
// in with SimulateDevice, which plays nothing but counts what it was asked to play.
//
//   auto& haptics = engine::Runtime::Current().System<engine::Haptics>();
//   if (haptics.IsSupported()) haptics.Play(engine::HapticPattern::MediumImpact);
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/EngineSystem.h"
#include "engine/data/Fields.h"

struct _SDL_Haptic;

namespace engine {

// The named patterns of phone haptics (selection ticks, notifications, impacts).
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};
inline constexpr int kHapticPatternCount = int(HapticPattern::None) + 1;

// How a pattern feels on a rumble motor: strength 0..1 for a duration.
struct HapticPulse {
    float strength = 0.0f;
    uint32_t milliseconds = 0;
};

class Haptics final : public EngineSystem {
public:
    Haptics() = default;
    ~Haptics() override;

    // -- queries
    // Whether a pattern can be felt: a simulated device, or (in a windowed run) the first SDL
    // haptic device that can rumble. The device is looked for once, on the first query.
    bool IsSupported();
    // True when this run has a window, so looking for a device makes sense.
    static bool WindowedRun();
    // The motor settings a pattern plays with (None is silent).
    static HapticPulse PulseOf(HapticPattern pattern);

    // -- playing
    // Plays the pattern once where supported and switched on; returns whether it was played.
    // Never falls back to another kind of feedback.
    bool Play(HapticPattern pattern);
    // The player's vibration setting: while off, nothing plays (support is unchanged).
    void SetEnabled(bool on) { _enabled = on; }
    bool enabled() const { return _enabled; }

    // -- devices
    // Looks for a device now, whatever the run mode (IsSupported does this in windowed runs);
    // returns whether one was opened. A haptic subsystem that cannot start is reported in the
    // log and leaves haptics unsupported.
    bool OpenDevice();
    // Stands in a device that plays nothing but counts the patterns (tests, bots).
    void SimulateDevice();

    // -- what was played (real or simulated device)
    int playCount(HapticPattern pattern) const { return _plays[std::size_t(pattern)]; }
    int totalPlays() const;

private:
    void CloseDevice();

    _SDL_Haptic* _device = nullptr;
    bool _probed = false;            // looked for a device already
    bool _subsystemStarted = false;  // we started SDL's haptic subsystem and must stop it
    bool _simulated = false;
    bool _enabled = true;
    std::array<int, kHapticPatternCount> _plays{};
};

}  // namespace engine

STORMLANE_ENUM(engine::HapticPattern, Selection, Success, Warning, Failure, LightImpact,
               MediumImpact, HeavyImpact, RigidImpact, SoftImpact, None)

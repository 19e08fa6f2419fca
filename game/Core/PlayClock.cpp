/*
 * Keeps the reasons for stopping play as bits of one byte and derives both outputs from them. The
 * public calls change the stored state first and then call Apply, which rewrites just the outputs
 * whose reasons are in its mask. A reason is a bit, not a count, so one Release undoes any number
 * of Holds.
 */
#include "game/Core/PlayClock.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Core/GameManager.h"

STORMLANE_ON_RUNTIME_START(PlayClock::Reset)

namespace {
using Reason = PlayClock::Reason;

constexpr uint8_t Bit(Reason r) {
    return uint8_t(1u << uint8_t(r));
}
constexpr uint8_t kStopsTime =
    Bit(Reason::CardChoice) | Bit(Reason::PauseMenu) | Bit(Reason::WindowHidden);
constexpr uint8_t kStopsRun =
    Bit(Reason::CardChoice) | Bit(Reason::PauseMenu) | Bit(Reason::LevelEnd);
}  // namespace

void PlayClock::Hold(Reason reason) {
    // A new deal stops time again, even if the hold of an earlier one was lifted.
    if (reason == Reason::CardChoice) _cardTimeLifted = false;
    _held |= Bit(reason);
    Apply(Bit(reason));
}

void PlayClock::Release(Reason reason) {
    _held &= uint8_t(~Bit(reason));
    // Shown again: the cards' hold on time ends with it (they keep the run stopped).
    if (reason == Reason::WindowHidden && IsHeld(Reason::CardChoice)) {
        // With cards and hidden window held, _held is 1 | 4 = 5; this release leaves 1, which
        // Apply masks out for time but not for the run.
        _cardTimeLifted = true;
        Apply(Bit(reason) | Bit(Reason::CardChoice));
        return;
    }
    Apply(Bit(reason));
}

bool PlayClock::IsHeld(Reason reason) {
    return (_held & Bit(reason)) != 0;
}

void PlayClock::StartRun() {
    _started = true;
    _held &= uint8_t(~Bit(Reason::LevelEnd));
    Apply(Bit(Reason::LevelEnd));
}

void PlayClock::LeaveLevel() {
    // WindowHidden is left out: a window still hidden keeps time at 0 after the level is left.
    const uint8_t left = Bit(Reason::CardChoice) | Bit(Reason::PauseMenu) | Bit(Reason::LevelEnd);
    _held &= uint8_t(~left);
    _started = false;
    Apply(left);
}

void PlayClock::Reset() {
    _held = 0;
    _cardTimeLifted = false;
    _started = false;
    Apply(kStopsTime | kStopsRun);
}

void PlayClock::Apply(uint8_t changed) {
    if (changed & kStopsTime) {
        uint8_t timeHolds = _held & kStopsTime;
        if (_cardTimeLifted) timeHolds &= uint8_t(~Bit(Reason::CardChoice));
        engine::Time::SetTimeScale(timeHolds ? 0.0f : 1.0f);
    }
    if (changed & kStopsRun) GameManager::isRunning = _started && !(_held & kStopsRun);
}

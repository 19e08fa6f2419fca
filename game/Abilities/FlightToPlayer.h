// The flight of everything the hero collects by touch (experience orbs, health pick-ups):
// a recoil of one unit straight away from the hero, then homing in: every frame a turn toward
// the hero and a move along its facing at kStepLength per kStepSeconds (7 units a second),
// both by the frame's time, so the flight is the same at every display rate. Within 1.2 units
// every tween on the object jumps to its end, `arrive` runs once with the owner, and the
// owner's object is deactivated.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Transform.h"

namespace Flight {

inline constexpr float kRecoilSeconds = 0.5f;
inline constexpr float kStepSeconds = 0.05f;
inline constexpr float kStepLength = 0.35f;
inline constexpr float kArrivalDistance = 1.2f;

// Start it on `owner` (the routine ends with the owner's object, so the raw pointer holds).
engine::Coroutine ToPlayer(engine::Behaviour* owner, engine::Ref<engine::Transform> hero,
                           void (*arrive)(engine::Behaviour& owner));

}  // namespace Flight

/*
 * Restarts the static frame clock and steps it, accumulating scaled and real time separately from
 * one clamped step.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _fixedDeltaTime = 0.02f;
    _timeScale = 1.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _frameCount = 0;
    _inFixedStep = false;
}

void Time::Advance(double realStep) {
    // At the initial maximum, a 0.5 s hitch counts as 1/3 s; negative steps count as zero.
    double step = std::clamp(realStep, 0.0, double(_maximumDeltaTime));
    _unscaledDeltaTime = float(step);
    _deltaTime = float(step * _timeScale);
    _unscaledTime += step;
    _time += step * _timeScale;
    ++_frameCount;
}

}  // namespace engine

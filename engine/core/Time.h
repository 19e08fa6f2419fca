// Time: the frame clock, as scripts read it. Advanced once per frame by the Runtime.
//
// deltaTime is the real step clamped to maximumDeltaTime, times timeScale; during the fixed
// steps it reads fixedDeltaTime. unscaledDeltaTime is the clamped real step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    static float maximumDeltaTime() { return _maximumDeltaTime; }
    // Scaled seconds since the runtime started (double inside, so long runs keep precision).
    static float time() { return float(_time); }
    static double timeAsDouble() { return _time; }
    static float unscaledTime() { return float(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static uint64_t frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixedStep; }

private:
    friend class Runtime;
    static void Reset();
    static void Advance(double realStep);

    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1.0f;
    static inline float _maximumDeltaTime = 1.0f / 3.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline uint64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};

}  // namespace engine

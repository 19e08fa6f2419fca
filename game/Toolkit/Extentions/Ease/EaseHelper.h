// EaseHelper: easing curves for scripted motion and fades (Robert Penner's equations plus a
// clamped linear curve, a spring, a punch and a circular interpolation of angles).
//
// Every curve has a one-argument form f(value), normalised to run from 0 at value 0 to 1 at
// value 1, and a three-argument form start + (end - start) * f(value). Everything is single
// precision. Only Linear and Spring clamp `value`; the others extrapolate outside [0, 1] (the
// circular curves give not-a-number where the square root would be of a negative number).
//
// Kept on purpose, although they differ from the published equations: the exponential curves
// have no exact cases at 0 and 1 (they miss them by 2^-10), the in-out elastic curve uses the
// same 0.3 period as the other two, and Linear clamps its input.
#pragma once

#include <glm/vec3.hpp>

namespace Orvel::Extentions::Ease {

class EaseHelper {
public:
    EaseHelper() = delete;

    // -- linear, spring
    static float Linear(float value);
    static float Linear(float start, float end, float value);
    static float Spring(float value);
    static float Spring(float start, float end, float value);

    // -- polynomial
    static float EaseInQuad(float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float value);
    static float EaseInOutQuint(float start, float end, float value);

    // -- sine (the in and out curves also ease whole vectors, component by component)
    static float EaseInSine(float value);
    static float EaseInSine(float start, float end, float value);
    static glm::vec3 EaseInSine(const glm::vec3& start, const glm::vec3& end, float value);
    static float EaseOutSine(float value);
    static float EaseOutSine(float start, float end, float value);
    static glm::vec3 EaseOutSine(const glm::vec3& start, const glm::vec3& end, float value);
    static float EaseInOutSine(float value);
    static float EaseInOutSine(float start, float end, float value);

    // -- exponential
    static float EaseInExpo(float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float value);
    static float EaseInOutExpo(float start, float end, float value);

    // -- circular
    static float EaseInCirc(float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float value);
    static float EaseOutCirc(float start, float end, float value);
    static glm::vec3 EaseOutCirc(const glm::vec3& start, const glm::vec3& end, float value);
    static float EaseInOutCirc(float value);
    static float EaseInOutCirc(float start, float end, float value);

    // -- bounce
    static float EaseInBounce(float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float value);
    static float EaseInOutBounce(float start, float end, float value);

    // -- back (overshoot 1.70158)
    static float EaseInBack(float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float value);
    static float EaseInOutBack(float start, float end, float value);

    // -- elastic (period 0.3, amplitude end - start)
    static float EaseInElastic(float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float value);
    static float EaseInOutElastic(float start, float end, float value);

    // -- punch: a decaying shake of `amplitude` that starts and ends at 0
    static float Punch(float amplitude, float value);

    // -- angles in degrees, the short way around; the result is not wrapped into [0, 360)
    static float Slerp(float value);
    static float Slerp(float start, float end, float value);
};

}  // namespace Orvel::Extentions::Ease

/*
 * Maps progress t to an eased value through one switch over the curve kinds. The curves lead from
 * 0 at t = 0 to 1 at t = 1, but back and elastic ones leave that range on the way. Apart from the
 * sine, InOut curves join two halves at t = 0.5, each at half height. Evaluate does not clamp t,
 * so callers should keep it within 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Elastic curves: a sine of period p under an exponential envelope, amplitude a >= 1.
float ElasticShift(float a, float p) {
    // The shift makes the sine start or end exactly on the curve's end value. asin needs 1 / a of
    // at most 1; for a = 1 the result is p / 4, or 0.075 here.
    return p / (2.0f * kPi) * std::asin(1.0f / a);
}

float InElastic(float t, float a) {
    // The envelope is still about 0.001 at t = 0, so the ends are returned exactly; t outside the
    // range is clamped too.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float p = kElasticPeriod;
    const float s = ElasticShift(a, p);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}

float OutElastic(float t, float a) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float p = kElasticPeriod;
    const float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

}  // namespace

float EaseCurve::Evaluate(Ease ease, float t, float overshoot) {
    const float s = overshoot;
    // Elastic curves take overshoot as their amplitude, raised to 1 so that asin in ElasticShift
    // stays defined; back curves use it unchanged.
    const float amplitude = overshoot < 1.0f ? 1.0f : overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Stretches the second half to 0..1: t = 0.75 becomes 0.5 and gives 0.875.
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);

        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half to -1..0, so the cube ends at 0: t = 0.75 becomes -0.5 and
            // gives 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t + 2.0f);

        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);

        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);

        case Ease::InExpo:
            // The power is about 0.001 at t = 0, hence the exact 0.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));

        case Ease::InCirc:
            // Past t = 1 the root is of a negative number and the result is NaN.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            t = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);

        case Ease::InElastic:
            return InElastic(t, amplitude);
        case Ease::OutElastic:
            return OutElastic(t, amplitude);
        case Ease::InOutElastic:
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, amplitude);
            return 0.5f * OutElastic(2.0f * t - 1.0f, amplitude) + 0.5f;

        case Ease::InBack:
            // Negative while t < s / (s + 1): with s = 1, t = 0.25 gives -0.03125. With s = 0 this
            // is the plain cubic.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            if (t < 0.5f) {
                t *= 2.0f;
                return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
            }
            t = 2.0f * t - 2.0f;
            return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
        }

        case Ease::InBounce:
            // The out curve run backwards and upside down.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value with no case above, which is treated as linear.
    return t;
}

}  // namespace engine

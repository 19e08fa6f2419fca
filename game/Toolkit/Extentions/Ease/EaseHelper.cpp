/*
 * Eases a value between two ends along a chosen curve. In most families the one-argument overload
 * holds the formula, and the longer overload stretches its result over the range through Scale.
 * The elastic family works the other way round: its formula sits in the three-argument form, and
 * the short form calls that with 0 and 1. Vector overloads run a scalar overload once per
 * component through Each. Nothing here keeps state, so a result depends on the arguments alone and
 * calls need no order.
 */
#include "game/Toolkit/Extentions/Ease/EaseHelper.h"

#include <algorithm>
#include <cmath>

namespace Orvel::Extentions::Ease {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Back: overshoot s, and s * 1.525 for the in-out curve (each also as s + 1).
constexpr float kBack = 1.70158f;
constexpr float kBackPlusOne = 2.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kBackInOutPlusOne = 3.5949094f;
// Elastic and punch: period 0.3, shifted by a quarter period.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Exp2(float x) {
    return std::pow(2.0f, x);
}
// The factor may leave [0, 1], which is how back, spring and elastic curves pass their ends:
// Scale(10, 20, 1.1) gives 21. A factor of 0 gives start, and 1 gives end up to float rounding.
float Scale(float start, float end, float f) {
    return (end - start) * f + start;
}
// One value drives all three components, so they stay in step. The curve is a plain function
// pointer, which a static member function fits but a capturing lambda does not.
glm::vec3 Each(const glm::vec3& start, const glm::vec3& end, float value,
               float (*curve)(float, float, float)) {
    return {curve(start.x, end.x, value), curve(start.y, end.y, value),
            curve(start.z, end.z, value)};
}
// The quarter-period shift puts the wave at -1 when u is 0. The elastic curves rely on that to
// cancel or supply the full span at the end where their decay factor is 1.
float ElasticWave(float u) {
    return std::sin((u - kElasticShift) * kTwoPi / kElasticPeriod);
}

}  // namespace

// -- linear, spring ---------------------------------------------------------------------------
float EaseHelper::Linear(float value) {
    return Clamp01(value);
}
float EaseHelper::Linear(float start, float end, float value) {
    return Scale(start, end, Clamp01(value));
}

float EaseHelper::Spring(float value) {
    // Clamping must come first: above 1, the power below would take a negative base with a
    // fractional exponent and give not-a-number.
    float u = Clamp01(value);
    // The sine swings faster as u grows while the power term damps it to nothing at 1. At u = 0.5
    // the result is already about 1.05, so the curve passes its target and then settles back on
    // it.
    return (std::sin(u * kPi * (0.2f + 2.5f * u * u * u)) * std::pow(1.0f - u, 2.2f) + u) *
           (1.0f + 1.2f * (1.0f - u));
}
float EaseHelper::Spring(float start, float end, float value) {
    return Scale(start, end, Spring(value));
}

// -- polynomial -------------------------------------------------------------------------------
float EaseHelper::EaseInQuad(float v) {
    return v * v;
}
float EaseHelper::EaseInQuad(float s, float e, float v) {
    return Scale(s, e, EaseInQuad(v));
}
float EaseHelper::EaseOutQuad(float v) {
    // Equals 1 - (1 - v)^2, the mirror of the ease-in: 0.5 gives 0.75.
    return -v * (v - 2.0f);
}
float EaseHelper::EaseOutQuad(float s, float e, float v) {
    return Scale(s, e, EaseOutQuad(v));
}
float EaseHelper::EaseInOutQuad(float v) {
    // Doubling splits the curve at v = 0.5, and both branches give 0.5 there, so there is no jump.
    // For v = 0.75, w is 1.5, then 0.5 after the shift, and the result is 0.875.
    float w = v * 2.0f;
    if (w < 1.0f) return 0.5f * w * w;
    w -= 1.0f;
    return -0.5f * (w * (w - 2.0f) - 1.0f);
}
float EaseHelper::EaseInOutQuad(float s, float e, float v) {
    return Scale(s, e, EaseInOutQuad(v));
}

float EaseHelper::EaseInCubic(float v) {
    return v * v * v;
}
float EaseHelper::EaseInCubic(float s, float e, float v) {
    return Scale(s, e, EaseInCubic(v));
}
float EaseHelper::EaseOutCubic(float v) {
    // Shifting to [-1, 0] plays the ease-in backwards from its end. An odd power keeps the minus
    // sign, so adding 1 is enough: 0.5 gives -0.125 + 1 = 0.875.
    float u = v - 1.0f;
    return u * u * u + 1.0f;
}
float EaseHelper::EaseOutCubic(float s, float e, float v) {
    return Scale(s, e, EaseOutCubic(v));
}
float EaseHelper::EaseInOutCubic(float v) {
    float w = v * 2.0f;
    if (w < 1.0f) return 0.5f * w * w * w;
    // The second half runs from -1 to 0 after this shift, so the cubic term fades out as the
    // result reaches 1. For v = 0.75, w becomes -0.5 and the result is 0.9375.
    w -= 2.0f;
    return 0.5f * (w * w * w + 2.0f);
}
float EaseHelper::EaseInOutCubic(float s, float e, float v) {
    return Scale(s, e, EaseInOutCubic(v));
}

float EaseHelper::EaseInQuart(float v) {
    return v * v * v * v;
}
float EaseHelper::EaseInQuart(float s, float e, float v) {
    return Scale(s, e, EaseInQuart(v));
}
float EaseHelper::EaseOutQuart(float v) {
    float u = v - 1.0f;
    // An even power loses the sign of u, so the term is negated here, unlike in the cubic and
    // quintic versions: 0.5 gives 1 - 0.0625 = 0.9375.
    return -(u * u * u * u - 1.0f);
}
float EaseHelper::EaseOutQuart(float s, float e, float v) {
    return Scale(s, e, EaseOutQuart(v));
}
float EaseHelper::EaseInOutQuart(float v) {
    float w = v * 2.0f;
    if (w < 1.0f) return 0.5f * w * w * w * w;
    w -= 2.0f;
    // Negated for the same reason as in EaseOutQuart. At the midpoint w is -1 and this gives 0.5,
    // matching the first branch.
    return -0.5f * (w * w * w * w - 2.0f);
}
float EaseHelper::EaseInOutQuart(float s, float e, float v) {
    return Scale(s, e, EaseInOutQuart(v));
}

float EaseHelper::EaseInQuint(float v) {
    return v * v * v * v * v;
}
float EaseHelper::EaseInQuint(float s, float e, float v) {
    return Scale(s, e, EaseInQuint(v));
}
float EaseHelper::EaseOutQuint(float v) {
    float u = v - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float EaseHelper::EaseOutQuint(float s, float e, float v) {
    return Scale(s, e, EaseOutQuint(v));
}
float EaseHelper::EaseInOutQuint(float v) {
    float w = v * 2.0f;
    if (w < 1.0f) return 0.5f * w * w * w * w * w;
    w -= 2.0f;
    return 0.5f * (w * w * w * w * w + 2.0f);
}
float EaseHelper::EaseInOutQuint(float s, float e, float v) {
    return Scale(s, e, EaseInOutQuint(v));
}

// -- sine -------------------------------------------------------------------------------------
float EaseHelper::EaseInSine(float v) {
    return 1.0f - std::cos(v * kHalfPi);
}
float EaseHelper::EaseInSine(float s, float e, float v) {
    return Scale(s, e, EaseInSine(v));
}
glm::vec3 EaseHelper::EaseInSine(const glm::vec3& s, const glm::vec3& e, float v) {
    // The cast names the scalar three-argument overload among the three functions that share this
    // name.
    return Each(s, e, v, static_cast<float (*)(float, float, float)>(&EaseHelper::EaseInSine));
}
float EaseHelper::EaseOutSine(float v) {
    return std::sin(v * kHalfPi);
}
float EaseHelper::EaseOutSine(float s, float e, float v) {
    return Scale(s, e, EaseOutSine(v));
}
glm::vec3 EaseHelper::EaseOutSine(const glm::vec3& s, const glm::vec3& e, float v) {
    return Each(s, e, v, static_cast<float (*)(float, float, float)>(&EaseHelper::EaseOutSine));
}
float EaseHelper::EaseInOutSine(float v) {
    return -0.5f * (std::cos(kPi * v) - 1.0f);
}
float EaseHelper::EaseInOutSine(float s, float e, float v) {
    return Scale(s, e, EaseInOutSine(v));
}

// -- exponential ------------------------------------------------------------------------------
float EaseHelper::EaseInExpo(float v) {
    // The result doubles with each tenth of v: 0.5 gives 2^-5 = 0.03125, and 0.6 gives 0.0625.
    return Exp2(10.0f * (v - 1.0f));
}
float EaseHelper::EaseInExpo(float s, float e, float v) {
    return Scale(s, e, EaseInExpo(v));
}
float EaseHelper::EaseOutExpo(float v) {
    return -Exp2(-10.0f * v) + 1.0f;
}
float EaseHelper::EaseOutExpo(float s, float e, float v) {
    return Scale(s, e, EaseOutExpo(v));
}
float EaseHelper::EaseInOutExpo(float v) {
    float w = v * 2.0f;
    if (w < 1.0f) return 0.5f * Exp2(10.0f * (w - 1.0f));
    w -= 1.0f;
    return 0.5f * (-Exp2(-10.0f * w) + 2.0f);
}
float EaseHelper::EaseInOutExpo(float s, float e, float v) {
    return Scale(s, e, EaseInOutExpo(v));
}

// -- circular ---------------------------------------------------------------------------------
float EaseHelper::EaseInCirc(float v) {
    // Follows a quarter of the unit circle: v = 0.6 gives 1 - 0.8 = 0.2. It steepens sharply close
    // to 1.
    return -(std::sqrt(1.0f - v * v) - 1.0f);
}
float EaseHelper::EaseInCirc(float s, float e, float v) {
    return Scale(s, e, EaseInCirc(v));
}
float EaseHelper::EaseOutCirc(float v) {
    float u = v - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float EaseHelper::EaseOutCirc(float s, float e, float v) {
    return Scale(s, e, EaseOutCirc(v));
}
glm::vec3 EaseHelper::EaseOutCirc(const glm::vec3& s, const glm::vec3& e, float v) {
    return Each(s, e, v, static_cast<float (*)(float, float, float)>(&EaseHelper::EaseOutCirc));
}
float EaseHelper::EaseInOutCirc(float v) {
    float w = v * 2.0f;
    if (w < 1.0f) return -0.5f * (std::sqrt(1.0f - w * w) - 1.0f);
    w -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - w * w) + 1.0f);
}
float EaseHelper::EaseInOutCirc(float s, float e, float v) {
    return Scale(s, e, EaseInOutCirc(v));
}

// -- bounce -----------------------------------------------------------------------------------
// Breakpoints at 1/2.75, 2/2.75 and 2.5/2.75; the last one is compared in double precision.
float EaseHelper::EaseOutBounce(float v) {
    // Four parabolas share the factor 7.5625, which is 2.75 squared, so the first one reaches
    // exactly 1 at 1/2.75. Each later one is shifted to its own low point and raised by 0.75,
    // 0.9375 or 0.984375, making every dip shallower. For v = 0.5 the second applies: 0.015625 +
    // 0.75 = 0.765625.
    if (v < 0.36363637f) return 7.5625f * v * v;
    if (v < 0.72727275f) {
        v -= 0.54545456f;
        return 7.5625f * v * v + 0.75f;
    }
    if (double(v) < 2.5 / 2.75) {
        v -= 0.8181818f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 0.95454544f;
    return 7.5625f * v * v + 0.984375f;
}
float EaseHelper::EaseOutBounce(float s, float e, float v) {
    return Scale(s, e, EaseOutBounce(v));
}
float EaseHelper::EaseInBounce(float v) {
    return 1.0f - EaseOutBounce(1.0f - v);
}
float EaseHelper::EaseInBounce(float s, float e, float v) {
    float d = e - s;
    // Mirrors the ease-out over a range starting at 0, and adds s last so that the offset is not
    // mirrored too. From 10 to 20 at 0.5 this is 10 - 7.65625 + 10 = 12.34375.
    return d - EaseOutBounce(0.0f, d, 1.0f - v) + s;
}
float EaseHelper::EaseInOutBounce(float v) {
    if (v < 0.5f) return EaseInBounce(v * 2.0f) * 0.5f;
    return EaseOutBounce(v * 2.0f - 1.0f) * 0.5f + 0.5f;
}
float EaseHelper::EaseInOutBounce(float s, float e, float v) {
    float d = e - s;
    if (v < 0.5f) return EaseInBounce(0.0f, d, v * 2.0f) * 0.5f + s;
    // The second half covers the upper half of the range, hence the extra d * 0.5. From 10 to 20
    // at 0.75 this is 3.828125 + 5 + 10 = 18.828125.
    return EaseOutBounce(0.0f, d, v * 2.0f - 1.0f) * 0.5f + d * 0.5f + s;
}

// -- back -------------------------------------------------------------------------------------
float EaseHelper::EaseInBack(float v) {
    // Negative until v reaches about 0.63, so the motion first backs away from its start: 0.5
    // gives about -0.088.
    return v * v * (kBackPlusOne * v - kBack);
}
float EaseHelper::EaseInBack(float s, float e, float v) {
    return Scale(s, e, EaseInBack(v));
}
float EaseHelper::EaseOutBack(float v) {
    float u = v - 1.0f;
    return u * u * (kBackPlusOne * u + kBack) + 1.0f;
}
float EaseHelper::EaseOutBack(float s, float e, float v) {
    return Scale(s, e, EaseOutBack(v));
}
float EaseHelper::EaseInOutBack(float v) {
    float w = v * 2.0f;
    if (w < 1.0f) return 0.5f * (w * w * (kBackInOutPlusOne * w - kBackInOut));
    w -= 2.0f;
    return 0.5f * (w * w * (kBackInOutPlusOne * w + kBackInOut) + 2.0f);
}
float EaseHelper::EaseInOutBack(float s, float e, float v) {
    return Scale(s, e, EaseInOutBack(v));
}

// -- elastic ----------------------------------------------------------------------------------
float EaseHelper::EaseInElastic(float v) {
    return EaseInElastic(0.0f, 1.0f, v);
}
float EaseHelper::EaseInElastic(float s, float e, float v) {
    // The decay is still 2^-10 at this end, so the formula would miss s by a small fraction of the
    // span. The exact case removes that.
    if (v == 0.0f) return s;
    if (v == 1.0f) return e;
    float a = e - s;
    float u = v - 1.0f;
    return -(a * Exp2(10.0f * u) * ElasticWave(u)) + s;
}
float EaseHelper::EaseOutElastic(float v) {
    return EaseOutElastic(0.0f, 1.0f, v);
}
float EaseHelper::EaseOutElastic(float s, float e, float v) {
    if (v == 0.0f) return s;
    // Here the leftover decay is at value 1, so this case makes the motion land exactly on e.
    if (v == 1.0f) return e;
    float a = e - s;
    return a * Exp2(-10.0f * v) * ElasticWave(v) + a + s;
}
float EaseHelper::EaseInOutElastic(float v) {
    return EaseInOutElastic(0.0f, 1.0f, v);
}
float EaseHelper::EaseInOutElastic(float s, float e, float v) {
    if (v == 0.0f) return s;
    float w = v * 2.0f;
    if (w == 2.0f) return e;
    float a = e - s;
    // Zero at the midpoint, where the decay is 1 and the wave is -1. Both branches then give s + a
    // / 2, so the halves join.
    float u = w - 1.0f;
    if (w < 1.0f) return -0.5f * (a * Exp2(10.0f * u) * ElasticWave(u)) + s;
    return a * Exp2(-10.0f * u) * ElasticWave(u) * 0.5f + a + s;
}

float EaseHelper::Punch(float amplitude, float value) {
    // The sine is not at a zero crossing at value 1, so without this case a shake would end
    // slightly off rest.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return amplitude * Exp2(-10.0f * value) * std::sin(value * kTwoPi / kElasticPeriod);
}

// -- angles -----------------------------------------------------------------------------------
float EaseHelper::Slerp(float value) {
    return value;
}
float EaseHelper::Slerp(float start, float end, float value) {
    float d = end - start;
    // Going from 350 to 10 the difference is -340, so the path climbs 20 degrees and ends at 370.
    // From 10 to 350 the next case descends 20 degrees to -10. Angles exactly 180 apart take the
    // direct path. At most one turn is corrected, so both angles should come from the same
    // 360-degree range.
    if (d < -180.0f) return start + (360.0f - start + end) * value;
    if (d > 180.0f) return start - (360.0f - end + start) * value;
    return start + d * value;
}

}  // namespace Orvel::Extentions::Ease

// Easing curves: known values of each family at 0, 0.5, 1 and the in-out split points, the
// deliberate departures (exponential ends, clamped Linear, elastic exact cases), the bounce
// breakpoints, and the three-argument and vector forms against the one-argument curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/Toolkit/Extentions/Ease/EaseHelper.h"

using Orvel::Extentions::Ease::EaseHelper;

namespace {

using Curve1 = float (*)(float);
using Curve3 = float (*)(float, float, float);

// The tests compare easing curves with values worked out by hand. Tables list a curve with input
// and expected output pairs, and one helper walks them within a single tolerance; exact
// comparisons are kept for the places where a curve must, or must not, hit a value precisely. The
// one-argument curves are checked first, then serve as the reference for the three-argument forms,
// which in turn are the reference for the vector forms. An error in a basic curve can therefore
// show in its own table while the later comparisons still pass.
struct Point {
    float v;
    float expected;
};
// One curve with its sample points; the name is used only in the failure message.
struct FamilyCase {
    const char* name;
    Curve1 curve;
    std::vector<Point> points;
};

// A miss does not stop the loop, so one run reports each wrong point with its curve and input.
void ExpectFamily(const std::vector<FamilyCase>& cases) {
    for (const auto& c : cases)
        for (const Point& p : c.points)
            EXPECT_NEAR(c.curve(p.v), p.expected, 2e-6f) << c.name << "(" << p.v << ")";
}

// The curves are overloaded, so a bare name is ambiguous as a table entry. The cast selects the
// overload taking a single float.
#define ONE(fn) static_cast<Curve1>(&EaseHelper::fn)
// Selects the overload taking start, end and progress as floats, and not the vector one.
#define THREE(fn) static_cast<Curve3>(&EaseHelper::fn)

// An out curve mirrors its in curve: 1 - 0.5^3 = 0.875. An in-out curve squeezes both into halves,
// so the quartic at 0.25 is half of 0.5^4, or 0.03125, and at 0.75 it is 1 - 0.03125. The point at
// 2 shows that the quadratic does not clamp its input.
TEST(EaseHelperTest, PolynomialCurves) {
    ExpectFamily({
        {"EaseInQuad", ONE(EaseInQuad), {{0, 0}, {0.5f, 0.25f}, {1, 1}, {2, 4}}},
        {"EaseOutQuad", ONE(EaseOutQuad), {{0, 0}, {0.5f, 0.75f}, {1, 1}}},
        {"EaseInOutQuad",
         ONE(EaseInOutQuad),
         {{0, 0}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1, 1}}},
        {"EaseInCubic", ONE(EaseInCubic), {{0, 0}, {0.5f, 0.125f}, {1, 1}}},
        {"EaseOutCubic", ONE(EaseOutCubic), {{0, 0}, {0.5f, 0.875f}, {1, 1}}},
        {"EaseInOutCubic",
         ONE(EaseInOutCubic),
         {{0, 0}, {0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}, {1, 1}}},
        {"EaseInQuart", ONE(EaseInQuart), {{0, 0}, {0.5f, 0.0625f}, {1, 1}}},
        {"EaseOutQuart", ONE(EaseOutQuart), {{0, 0}, {0.5f, 0.9375f}, {1, 1}}},
        {"EaseInOutQuart",
         ONE(EaseInOutQuart),
         {{0, 0}, {0.25f, 0.03125f}, {0.5f, 0.5f}, {0.75f, 0.96875f}, {1, 1}}},
        {"EaseInQuint", ONE(EaseInQuint), {{0, 0}, {0.5f, 0.03125f}, {1, 1}}},
        {"EaseOutQuint", ONE(EaseOutQuint), {{0, 0}, {0.5f, 0.96875f}, {1, 1}}},
        {"EaseInOutQuint",
         ONE(EaseInOutQuint),
         {{0, 0}, {0.25f, 0.015625f}, {0.5f, 0.5f}, {0.75f, 0.984375f}, {1, 1}}},
    });
}

// At 0.5 the sine in curve is 1 - cos(45 degrees), about 0.2929, and the circular one is 1 -
// sqrt(1 - 0.25), about 0.1340. The in-out forms at 0.25 give half of these.
TEST(EaseHelperTest, SineAndCircularCurves) {
    ExpectFamily({
        {"EaseInSine", ONE(EaseInSine), {{0, 0}, {0.5f, 0.29289322f}, {1, 1}}},
        {"EaseOutSine", ONE(EaseOutSine), {{0, 0}, {0.5f, 0.70710678f}, {1, 1}}},
        {"EaseInOutSine", ONE(EaseInOutSine), {{0, 0}, {0.25f, 0.14644661f}, {0.5f, 0.5f}, {1, 1}}},
        {"EaseInCirc", ONE(EaseInCirc), {{0, 0}, {0.5f, 0.13397460f}, {1, 1}}},
        {"EaseOutCirc", ONE(EaseOutCirc), {{0, 0}, {0.5f, 0.86602540f}, {1, 1}}},
        {"EaseInOutCirc",
         ONE(EaseInOutCirc),
         {{0, 0}, {0.25f, 0.06698730f}, {0.5f, 0.5f}, {0.75f, 0.9330127f}, {1, 1}}},
    });
    // Outside [0, 1] the circular curves take square roots of negative numbers.
    EXPECT_TRUE(std::isnan(EaseHelper::EaseInCirc(1.5f)));
    // The out form shifts its input by one first: -0.5 becomes -1.5, and 1 - 2.25 is negative.
    EXPECT_TRUE(std::isnan(EaseHelper::EaseOutCirc(-0.5f)));
}

// The in curve is 2^(10(v - 1)), so it starts at 2^-10 and passes 2^-5 = 0.03125 at 0.5. The out
// curve stops short of 1 by the same amount, and the in-out curve halves the gap to 2^-11.
TEST(EaseHelperTest, ExponentialCurvesMissTheirEndsBy2ToTheMinus10) {
    // Powers of two are exact in a float, so the expected gaps carry no rounding of their own.
    const float p10 = std::ldexp(1.0f, -10), p11 = std::ldexp(1.0f, -11);
    ExpectFamily({
        {"EaseInExpo", ONE(EaseInExpo), {{0, p10}, {0.5f, 0.03125f}, {1, 1}}},
        {"EaseOutExpo", ONE(EaseOutExpo), {{0, 0}, {0.5f, 0.96875f}, {1, 1 - p10}}},
        {"EaseInOutExpo",
         ONE(EaseInOutExpo),
         {{0, p11}, {0.25f, 0.015625f}, {0.5f, 0.5f}, {1, 1 - p11}}},
    });
    // Code that needs the exact start or end value cannot rely on these curves to deliver it.
    EXPECT_NE(EaseHelper::EaseInExpo(0), 0.0f);
    EXPECT_NE(EaseHelper::EaseOutExpo(1), 1.0f);
}

// The curve is made of four parabolic arcs that meet at 1, so the points sit on the joins and
// inside the arcs. The first arc is 7.5625 v^2, giving 0.3025 at 0.2. The in curve is the out
// curve turned around: 1 - 0.765625 = 0.234375.
TEST(EaseHelperTest, BounceCurvesAndTheirBreakpoints) {
    ExpectFamily({
        {"EaseOutBounce",
         ONE(EaseOutBounce),
         {{0, 0},
          {0.2f, 0.3025f},
          {1 / 2.75f, 1},
          {0.5f, 0.765625f},
          {2 / 2.75f, 1},
          {0.8f, 0.94f},
          {0.90909088f, 1},
          {0.90909094f, 1},
          {0.95f, 0.98453125f},
          {1, 1}}},
        {"EaseInBounce", ONE(EaseInBounce), {{0, 0}, {0.5f, 0.234375f}, {1, 1}}},
        {"EaseInOutBounce",
         ONE(EaseInOutBounce),
         {{0, 0}, {0.25f, 0.1171875f}, {0.5f, 0.5f}, {0.75f, 0.8828125f}, {1, 1}}},
    });
    // Just below the last breakpoint the third arc applies, from it on the fourth: both meet
    // at 1, but their slopes differ in sign.
    float below = 0.90909088f, at = 0.90909094f;
    // A step of 0.01 stays within the arc on either side, so these two checks see the climb before
    // the join and the fall after it. Values at the join alone could not tell the arcs apart.
    EXPECT_GT(EaseHelper::EaseOutBounce(below), EaseHelper::EaseOutBounce(below - 0.01f));
    EXPECT_LT(EaseHelper::EaseOutBounce(at + 0.01f), EaseHelper::EaseOutBounce(at));
}

TEST(EaseHelperTest, BackCurvesOvershoot) {
    ExpectFamily({
        {"EaseInBack", ONE(EaseInBack), {{0, 0}, {0.5f, -0.0876975f}, {1, 1}}},
        {"EaseOutBack", ONE(EaseOutBack), {{0, 0}, {0.5f, 1.0876975f}, {0.6f, 1.0993517f}, {1, 1}}},
        {"EaseInOutBack", ONE(EaseInOutBack), {{0, 0}, {0.25f, -0.0996818f}, {0.5f, 0.5f}, {1, 1}}},
    });
    // Sampling in steps of 0.01 brackets the extremes: the peak lies between 1.09 and 1.11, and
    // the dip goes below -0.09.
    float highest = 0, lowest = 0;
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, EaseHelper::EaseOutBack(i / 100.0f));
        lowest = std::min(lowest, EaseHelper::EaseInBack(i / 100.0f));
    }
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(highest, 1.11f);
    EXPECT_LT(lowest, -0.09f);
}

// At 0.5 the in curve's envelope is 2^-5 and its sine is 0.5, which gives -0.015625. The in-out
// curve at 0.25 halves that to -0.0078125, which holds only if both use the same period.
TEST(EaseHelperTest, ElasticCurvesHitTheirEndsExactlyAndShareOnePeriod) {
    ExpectFamily({
        {"EaseInElastic", ONE(EaseInElastic), {{0, 0}, {0.5f, -0.015625f}, {1, 1}}},
        {"EaseOutElastic", ONE(EaseOutElastic), {{0, 0}, {0.5f, 1.015625f}, {1, 1}}},
        // The in-out curve uses period 0.3 like the others (not the published 0.45).
        {"EaseInOutElastic",
         ONE(EaseInOutElastic),
         {{0, 0}, {0.25f, -0.0078125f}, {0.5f, 0.5f}, {0.75f, 1.0078125f}, {1, 1}}},
    });
    // Compared without tolerance: the ends are special cases, since the decaying formula alone
    // would not land on them precisely.
    EXPECT_EQ(EaseHelper::EaseInElastic(0), 0.0f);
    EXPECT_EQ(EaseHelper::EaseInElastic(1), 1.0f);
    // Three-argument exact cases return start and end themselves.
    EXPECT_EQ(EaseHelper::EaseInElastic(0.1f, 0.3f, 1), 0.3f);
    // Computing start + (end - start) * f could round in the last digit, so equality here shows
    // that the argument itself comes back.
    EXPECT_EQ(EaseHelper::EaseOutElastic(0.1f, 0.3f, 0), 0.1f);
    EXPECT_EQ(EaseHelper::EaseInOutElastic(0.1f, 0.3f, 1), 0.3f);
}

// Linear and Spring clamp their input, not necessarily their output: Spring passes 1.05 halfway.
// Punch is a swing around zero, so it has no end value to reach.
TEST(EaseHelperTest, LinearAndSpringClampPunchStartsAndEndsAtZero) {
    ExpectFamily({
        {"Linear", ONE(Linear), {{-1, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 1}}},
        {"Spring", ONE(Spring), {{0, 0}, {0.5f, 1.0510158f}, {1, 1}}},
    });
    EXPECT_EQ(EaseHelper::Spring(2), EaseHelper::Spring(1));
    EXPECT_EQ(EaseHelper::Spring(-1), EaseHelper::Spring(0));
    // The clamp also holds with a start and an end: progress 2 stops at 20 and -2 at 10.
    EXPECT_EQ(EaseHelper::Linear(10, 20, 2), 20.0f);
    EXPECT_EQ(EaseHelper::Linear(10, 20, -2), 10.0f);

    EXPECT_EQ(EaseHelper::Punch(3, 0), 0.0f);
    EXPECT_EQ(EaseHelper::Punch(3, 1), 0.0f);
    EXPECT_NEAR(EaseHelper::Punch(1, 0.5f), -0.02706329f, 1e-6f);
    // The first argument scales the whole swing, so doubling it from 2 to 4 must double the result
    // at the same progress.
    for (float v : {0.05f, 0.3f, 0.77f})
        EXPECT_FLOAT_EQ(EaseHelper::Punch(4, v), 2 * EaseHelper::Punch(2, v)) << v;
}

// Angles are in degrees. From 350 to 10 the difference of -340 becomes +20, so the result runs on
// to 370 instead of returning to 10. Exactly 180 keeps its direction, while 181 turns into -179.
// Callers that need an angle from 0 to 360 must wrap it themselves.
TEST(EaseHelperTest, SlerpTakesTheShortWayAndDoesNotWrap) {
    struct Case {
        float start, end, v, expected;
    };
    for (const Case& c : std::vector<Case>{{350, 10, 1, 370},
                                           {10, 350, 1, -10},
                                           {10, 100, 0.5f, 55},
                                           {350, 10, 0.5f, 360},
                                           {0, 180, 0.5f, 90},
                                           {0, 181, 1, -179}}) {
        EXPECT_FLOAT_EQ(EaseHelper::Slerp(c.start, c.end, c.v), c.expected)
            << c.start << " -> " << c.end;
    }
    // The one-argument form hands its input back unchanged.
    EXPECT_EQ(EaseHelper::Slerp(0.37f), 0.37f);
}

// Every three-argument form scales its curve: start + (end - start) * f(v).
TEST(EaseHelperTest, ThreeArgumentFormsScaleTheirCurve) {
    // Holds both overloads of one curve under one name, so the loop can compare them at the same
    // progress.
    struct Pair {
        const char* name;
        Curve1 one;
        Curve3 three;
    };
    // A curve added to the helper is covered by this check only once it has a row here.
    const Pair pairs[] = {
        {"Linear", ONE(Linear), THREE(Linear)},
        {"Spring", ONE(Spring), THREE(Spring)},
        {"EaseInQuad", ONE(EaseInQuad), THREE(EaseInQuad)},
        {"EaseOutQuad", ONE(EaseOutQuad), THREE(EaseOutQuad)},
        {"EaseInOutQuad", ONE(EaseInOutQuad), THREE(EaseInOutQuad)},
        {"EaseInCubic", ONE(EaseInCubic), THREE(EaseInCubic)},
        {"EaseOutCubic", ONE(EaseOutCubic), THREE(EaseOutCubic)},
        {"EaseInOutCubic", ONE(EaseInOutCubic), THREE(EaseInOutCubic)},
        {"EaseInQuart", ONE(EaseInQuart), THREE(EaseInQuart)},
        {"EaseOutQuart", ONE(EaseOutQuart), THREE(EaseOutQuart)},
        {"EaseInOutQuart", ONE(EaseInOutQuart), THREE(EaseInOutQuart)},
        {"EaseInQuint", ONE(EaseInQuint), THREE(EaseInQuint)},
        {"EaseOutQuint", ONE(EaseOutQuint), THREE(EaseOutQuint)},
        {"EaseInOutQuint", ONE(EaseInOutQuint), THREE(EaseInOutQuint)},
        {"EaseInSine", ONE(EaseInSine), THREE(EaseInSine)},
        {"EaseOutSine", ONE(EaseOutSine), THREE(EaseOutSine)},
        {"EaseInOutSine", ONE(EaseInOutSine), THREE(EaseInOutSine)},
        {"EaseInExpo", ONE(EaseInExpo), THREE(EaseInExpo)},
        {"EaseOutExpo", ONE(EaseOutExpo), THREE(EaseOutExpo)},
        {"EaseInOutExpo", ONE(EaseInOutExpo), THREE(EaseInOutExpo)},
        {"EaseInCirc", ONE(EaseInCirc), THREE(EaseInCirc)},
        {"EaseOutCirc", ONE(EaseOutCirc), THREE(EaseOutCirc)},
        {"EaseInOutCirc", ONE(EaseInOutCirc), THREE(EaseInOutCirc)},
        {"EaseInBounce", ONE(EaseInBounce), THREE(EaseInBounce)},
        {"EaseOutBounce", ONE(EaseOutBounce), THREE(EaseOutBounce)},
        {"EaseInOutBounce", ONE(EaseInOutBounce), THREE(EaseInOutBounce)},
        {"EaseInBack", ONE(EaseInBack), THREE(EaseInBack)},
        {"EaseOutBack", ONE(EaseOutBack), THREE(EaseOutBack)},
        {"EaseInOutBack", ONE(EaseInOutBack), THREE(EaseInOutBack)},
        {"EaseInElastic", ONE(EaseInElastic), THREE(EaseInElastic)},
        {"EaseOutElastic", ONE(EaseOutElastic), THREE(EaseOutElastic)},
        {"EaseInOutElastic", ONE(EaseInOutElastic), THREE(EaseInOutElastic)},
    };
    // A start other than 0 and an end below it expose mix-ups between end and distance: at f = 0.5
    // the right result is 2 - 6 * 0.5 = -1, while treating -4 as the distance would give 0.
    const float start = 2, end = -4;
    for (const Pair& p : pairs)
        for (float v : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.95f, 1.0f})
            EXPECT_NEAR(p.three(start, end, v), start + (end - start) * p.one(v), 1e-5f)
                << p.name << "(" << v << ")";
}

// The second pair of vectors has one component that falls, one that rises and one that stays at 3,
// so swapped or shared components would show.
TEST(EaseHelperTest, VectorFormsEaseEachComponent) {
    const glm::vec3 s(0, 0, 0), e(2, 4, 6), from(1, -1, 3), to(-3, 5, 3);
    // At progress 1 the sine form must give the end vector exactly, not merely close to it.
    EXPECT_EQ(EaseHelper::EaseOutSine(s, e, 1), e);
    for (float v : {0.25f, 0.6f}) {
        glm::vec3 in = EaseHelper::EaseInSine(from, to, v);
        glm::vec3 out = EaseHelper::EaseOutSine(from, to, v);
        glm::vec3 circ = EaseHelper::EaseOutCirc(from, to, v);
        // Each component must match the scalar form called with that component's own start and
        // end.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(in[i], EaseHelper::EaseInSine(from[i], to[i], v));
            EXPECT_FLOAT_EQ(out[i], EaseHelper::EaseOutSine(from[i], to[i], v));
            EXPECT_FLOAT_EQ(circ[i], EaseHelper::EaseOutCirc(from[i], to[i], v));
        }
    }
}

}  // namespace

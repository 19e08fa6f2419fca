// Transform helpers: the gradual turn, points around a transform, linear and Bezier points and
// sampled quadratic paths, each in its vector and transform forms; missing transforms are safe.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VecExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Toolkit/Extentions/Transforms/TransformExtentions.h"

using engine::Transform;
using Orvel::Extentions::Transforms::TransformExtentions;
using toolkit_test::Near;

namespace {

// Checks the transform helpers against geometry worked out by hand, with a small tolerance for
// float rounding. A real engine runtime is needed because the transforms belong to game objects
// and the gradual turn depends on the time of the last frame. The vector forms are compared with
// known points first, and the transform forms must then give the same results. Missing transforms
// are passed in on purpose: they must leave things unchanged or give a zero vector or an empty
// path.
class TransformExtentionsTest : public ::testing::Test {
protected:
    // Makes a new game object on each call, so two transforms at the same point are still
    // separate.
    Transform* At(const glm::vec3& p) {
        Transform* t = engine::GameObject::Create("T")->transform();
        t->SetPosition(p);
        return t;
    }
    // The angle in degrees between two rotations.
    static float Between(const glm::quat& a, const glm::quat& b) {
        // A quaternion and its negative are the same rotation, hence the absolute value. Rounding
        // can push the dot product just above 1, where acos would give NaN, hence the limit.
        float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return glm::degrees(2.0f * std::acos(d));
    }
    engine::Runtime rt;
};

TEST_F(TransformExtentionsTest, SlowLookAtClosesAFractionOfTheRemainingTurn) {
    Transform* t = At({0, 0, 0});
    const glm::vec3 right(5, 0, 0);  // a quarter turn to the right
    const glm::quat goal = Transform::LookRotation(right);
    // The turn covers speed * deltaTime of the remaining angle, so this frame must run first; each
    // call below then uses the same 0.05.
    rt.RunFrame(0.05);  // deltaTime 0.05

    TransformExtentions::SlowLookAt(t, right, 0);
    EXPECT_LT(Between(t->rotation(), glm::quat(1, 0, 0, 0)), 1e-3f) << "speed 0 does not turn";

    // The fraction is 10 * 0.05 = 0.5. Repeated calls halve what is left, 90 to 45 to 22.5, so a
    // fraction below 1 comes closer without arriving.
    TransformExtentions::SlowLookAt(t, right, 10);  // half of the remaining 90 degrees
    EXPECT_NEAR(Between(t->rotation(), goal), 45, 1e-3f);
    TransformExtentions::SlowLookAt(t, right, 10);
    EXPECT_NEAR(Between(t->rotation(), goal), 22.5f, 1e-3f);

    // 40 * 0.05 = 2 would swing past the goal without the clamp. This call also covers the form
    // that takes a target transform.
    TransformExtentions::SlowLookAt(t, At(right), 40);  // fraction 2, clamped to 1
    EXPECT_LT(Between(t->rotation(), goal), 1e-3f);
    EXPECT_TRUE(Near(t->forward(), {1, 0, 0}));

    // A target at the transform's own position: the zero direction looks along world +Z.
    TransformExtentions::SlowLookAt(t, t->position(), 20);
    EXPECT_TRUE(Near(t->forward(), {0, 0, 1}));

    // The target keeps its height: the turn tilts toward a raised point.
    TransformExtentions::SlowLookAt(t, glm::vec3(0, 5, 5), 20);
    EXPECT_TRUE(Near(t->forward(), glm::normalize(glm::vec3(0, 1, 1))));

    TransformExtentions::SlowLookAt(nullptr, right, 10);                       // logs, no crash
    // The cast picks the transform overload. The check after it shows that the rotation stayed as
    // it was.
    TransformExtentions::SlowLookAt(t, static_cast<Transform*>(nullptr), 10);  // logs, no crash
    EXPECT_TRUE(Near(t->forward(), glm::normalize(glm::vec3(0, 1, 1))));
}

TEST_F(TransformExtentionsTest, GetPointAroundTurnsTheForwardAxis) {
    Transform* t = At({1, 2, 3});
    t->SetEulerAngles({0, 180, 0});  // facing -Z
    // With false as the last argument the world's +Z is turned instead of the transform's own
    // forward: 90 degrees about +Y gives +X, so 1 + 5 = 6. The next line shows that the axis
    // length does not matter.
    EXPECT_TRUE(Near(TransformExtentions::GetPointAround(t, {0, 1, 0}, 90, 5, false), {6, 2, 3}));
    EXPECT_TRUE(Near(TransformExtentions::GetPointAround(t, {0, 2, 0}, 90, 5, false), {6, 2, 3}));
    // With its own forward (-Z) turned a quarter to the right: -X.
    EXPECT_TRUE(Near(TransformExtentions::GetPointAround(t, {0, 1, 0}, 90, 5), {-4, 2, 3}));
    // No turn at all: two units along the own forward, -Z, take z from 3 to 1.
    EXPECT_TRUE(Near(TransformExtentions::GetPointAround(t, {0, 1, 0}, 0, 2), {1, 2, 1}));
    EXPECT_EQ(TransformExtentions::GetPointAround(nullptr, {0, 1, 0}, 90, 5), glm::vec3(0));
}

TEST_F(TransformExtentionsTest, MiddlePositionsExtrapolateInEveryForm) {
    const glm::vec3 a(1, 2, 3), b(3, 2, -1);
    Transform* ta = At(a);
    Transform* tb = At(b);
    struct Case {
        float w;
        glm::vec3 expected;
    };
    // Weights are not clamped. With b - a = (2, 0, -4), weight 2 gives (5, 2, -5) and weight -0.5
    // gives (0, 2, 5), both outside the segment.
    for (const Case& c :
         {Case{0, a}, {1, b}, {2, a + 2.0f * (b - a)}, {-0.5f, a - 0.5f * (b - a)}}) {
        EXPECT_TRUE(Near(TransformExtentions::GetMiddlePosition(a, b, c.w), c.expected)) << c.w;
        EXPECT_TRUE(Near(TransformExtentions::GetMiddlePosition(a, tb, c.w), c.expected)) << c.w;
        EXPECT_TRUE(Near(TransformExtentions::GetMiddlePosition(ta, tb, c.w), c.expected)) << c.w;
        EXPECT_TRUE(Near(TransformExtentions::GetMiddlePosition(ta, b, c.w), c.expected)) << c.w;
    }
    EXPECT_TRUE(Near(TransformExtentions::GetMiddlePosition(a, b), {2, 2, 1}))
        << "weight 0.5 by default";
    EXPECT_EQ(TransformExtentions::GetMiddlePosition(ta, static_cast<Transform*>(nullptr)),
              glm::vec3(0));

    std::vector<Transform*> three{ta, tb, At({2, 5, 1})};
    // The mean of each coordinate: x is (1 + 3 + 2) / 3 = 2, y is 9 / 3 = 3 and z is 3 / 3 = 1.
    EXPECT_TRUE(Near(TransformExtentions::GetMiddlePointOfArray(three), {2, 3, 1}));
    // An empty list gives NaN in each coordinate and not zero, so callers must check for it. NaN
    // never equals itself, which is why isnan is used.
    glm::vec3 none = TransformExtentions::GetMiddlePointOfArray({});
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

TEST_F(TransformExtentionsTest, BezierPointsFollowDeCasteljau) {
    const glm::vec3 s(0, 0, 0), a(1, 2, 0), e(2, 0, 0);
    EXPECT_TRUE(Near(TransformExtentions::GetQuadraticMiddlePoint(s, a, e), {1, 1, 0}));
    // At 0.25 the two legs give (0.25, 0.5) and (1.25, 1.5), and a quarter of the way between
    // those is (0.5, 0.75).
    EXPECT_TRUE(
        Near(TransformExtentions::GetQuadraticMiddlePoint(s, a, e, 0.25f), {0.5f, 0.75f, 0}));
    EXPECT_TRUE(Near(TransformExtentions::GetQuadraticMiddlePoint(s, a, e, 0), s));
    EXPECT_TRUE(Near(TransformExtentions::GetQuadraticMiddlePoint(s, a, e, 1), e));
    // Weights beyond 1 extrapolate at each step: the legs give (2, 4) and (3, -2), then (2, 4) + 2
    // * (1, -6) = (4, -8).
    EXPECT_TRUE(Near(TransformExtentions::GetQuadraticMiddlePoint(s, a, e, 2), {4, -8, 0}));
    Transform* ts = At(s);
    EXPECT_TRUE(
        Near(TransformExtentions::GetQuadraticMiddlePoint(ts, a, e, 0.25f), {0.5f, 0.75f, 0}));
    EXPECT_TRUE(Near(TransformExtentions::GetQuadraticMiddlePoint(ts, At(a), At(e), 0.25f),
                     {0.5f, 0.75f, 0}));

    const glm::vec3 c0(0, 0, 0), c1(0, 1, 0), c2(1, 1, 0), c3(1, 0, 0);
    EXPECT_TRUE(Near(TransformExtentions::GetCubicMiddlePoint(c0, c1, c2, c3), {0.5f, 0.75f, 0}));
    // Three rounds of interpolation: (0, 0.25), (0.25, 1), (1, 0.75), then (0.0625, 0.4375),
    // (0.4375, 0.9375), and last (0.15625, 0.5625).
    EXPECT_TRUE(Near(TransformExtentions::GetCubicMiddlePoint(c0, c1, c2, c3, 0.25f),
                     {0.15625f, 0.5625f, 0}));
    EXPECT_TRUE(Near(TransformExtentions::GetCubicMiddlePoint(c0, c1, c2, c3, 1), c3));
}

TEST_F(TransformExtentionsTest, QuadraticPathLeavesTheStartOutAndEndsAtTheEnd) {
    const glm::vec3 s(0, 0, 0), a(1, 2, 0), e(2, 0, 0);
    std::vector<glm::vec3> path = TransformExtentions::GetQuadraticPath(s, a, e, 4);
    ASSERT_EQ(path.size(), 4u);
    // Point i has weight (i + 1) / 4, so the path leaves out the start and a caller who needs it
    // must add it.
    const float weights[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(
            Near(path[i], TransformExtentions::GetQuadraticMiddlePoint(s, a, e, weights[i])))
            << i;
    // Compared without tolerance: the last point must be exactly the end.
    EXPECT_EQ(path.back(), e);

    // A straight configuration gives evenly spaced points on the segment.
    std::vector<glm::vec3> straight =
        TransformExtentions::GetQuadraticPath(s, {2, 0, 0}, {4, 0, 0}, 4);
    // With the control point halfway, the curve reduces to x = 4 * weight, hence 1, 2, 3 and 4.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(straight[i], {float(i + 1), 0, 0})) << i;

    // A count of zero or less gives no points, not even the end.
    EXPECT_TRUE(TransformExtentions::GetQuadraticPath(s, a, e, 0).empty());
    EXPECT_TRUE(TransformExtentions::GetQuadraticPath(s, a, e, -2).empty());

    Transform* ts = At(s);
    Transform* ta = At(a);
    Transform* te = At(e);
    for (const auto& p : {TransformExtentions::GetQuadraticPath(s, ta, te, 4),
                          TransformExtentions::GetQuadraticPath(ts, a, e, 4),
                          TransformExtentions::GetQuadraticPath(ts, ta, te, 4)}) {
        // Fatal, because the loop below indexes four points.
        ASSERT_EQ(p.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(p[i], path[i])) << i;
    }
    // One missing transform empties the whole path, so callers should test for that before reading
    // its last point.
    EXPECT_TRUE(
        TransformExtentions::GetQuadraticPath(ts, static_cast<Transform*>(nullptr), te, 4).empty());
}

}  // namespace

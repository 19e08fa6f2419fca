// Vector helpers: swizzles and replacements (numbers, vectors, transforms), rounding, lines
// and 2D angles.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

#include "VecExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

using Orvel::Extentions::Vector::VectorExtentions;
using toolkit_test::Near;

namespace {

// Three different components, so a swizzle that picks the wrong one gives a visibly different
// result.
const glm::vec3 v(1, 2, 3);

TEST(VectorExtentionsTest, SwizzlesAndAbs) {
    EXPECT_EQ(VectorExtentions::XY(v), glm::vec2(1, 2));
    EXPECT_EQ(VectorExtentions::XZ(v), glm::vec2(1, 3));
    EXPECT_EQ(VectorExtentions::YZ(v), glm::vec2(2, 3));
    EXPECT_EQ(VectorExtentions::X0Z(v), glm::vec3(1, 0, 3));
    EXPECT_EQ(VectorExtentions::XY0(v), glm::vec3(1, 2, 0));
    EXPECT_EQ(VectorExtentions::XY0(glm::vec2(4, 5)), glm::vec3(4, 5, 0));
    EXPECT_EQ(VectorExtentions::X0Y(glm::vec2(4, 5)), glm::vec3(4, 0, 5));
    EXPECT_EQ(VectorExtentions::Abs(glm::vec3(-1, 2, -0.5f)), glm::vec3(1, 2, 0.5f));
    EXPECT_EQ(VectorExtentions::Abs(glm::vec2(-3, 0)), glm::vec2(3, 0));
}

TEST(VectorExtentionsTest, ReplacesOneComponentFromANumberAVectorOrATransform) {
    engine::Runtime rt;
    engine::Transform* t = engine::GameObject::Create("T")->transform();
    // None of these values occurs in v, so each result below shows which component was replaced
    // and where it came from.
    t->SetPosition({7, 8, 9});
    const engine::Transform* ct = t;
    engine::Ref<engine::Transform> ref(t);

    // In C++ a literal 0 also converts to a null pointer. Taken as a missing transform it would
    // leave v at (1, 2, 3) instead of giving (1, 0, 3).
    EXPECT_EQ(VectorExtentions::WithY(v, 0), glm::vec3(1, 0, 3))
        << "a literal 0 is a number, not a transform";
    EXPECT_EQ(VectorExtentions::WithX(v, 5.5f), glm::vec3(5.5f, 2, 3));
    EXPECT_EQ(VectorExtentions::WithZ(v, -1), glm::vec3(1, 2, -1));
    EXPECT_EQ(VectorExtentions::WithX(v, glm::vec3(7, 8, 9)), glm::vec3(7, 2, 3));
    EXPECT_EQ(VectorExtentions::WithY(v, glm::vec3(7, 8, 9)), glm::vec3(1, 8, 3));
    EXPECT_EQ(VectorExtentions::WithZ(v, glm::vec3(7, 8, 9)), glm::vec3(1, 2, 9));
    EXPECT_EQ(VectorExtentions::WithX(v, t), glm::vec3(7, 2, 3));
    EXPECT_EQ(VectorExtentions::WithY(v, ct), glm::vec3(1, 8, 3));
    EXPECT_EQ(VectorExtentions::WithZ(v, ref), glm::vec3(1, 2, 9));
    // A missing transform replaces nothing.
    EXPECT_EQ(VectorExtentions::WithY(v, static_cast<engine::Transform*>(nullptr)), v);

    EXPECT_EQ(VectorExtentions::With(v, std::nullopt, 5.0f, std::nullopt), glm::vec3(1, 5, 3));
    // Zero counts as a value here; only nullopt keeps the old component, so x becomes 0 while y
    // stays 2.
    EXPECT_EQ(VectorExtentions::With(v, 0.0f, std::nullopt, -2.0f), glm::vec3(0, 2, -2));
    EXPECT_EQ(VectorExtentions::With(v), v);
}

TEST(VectorExtentionsTest, ToIntRoundsHalvesToEvenOrFloors) {
    struct Case {
        glm::vec3 in;
        bool round;
        glm::ivec3 expected;
    };
    // Only the first element names Case: that fixes the list's type, and the bare braces after it
    // convert to it. Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    for (const Case& c : {Case{{2.5f, -2.5f, 3.5f}, true, {2, -2, 4}},
                          {{2.7f, -0.2f, 0}, false, {2, -1, 0}},
                          {{0.49f, -0.51f, 1.5f}, true, {0, -1, 2}},
                          {{-3, 3, -0.0f}, false, {-3, 3, 0}},
                          {{1e10f, -1e10f, NAN}, true, {INT_MAX, INT_MIN, 0}}}) {
        glm::ivec3 r = VectorExtentions::ToInt(c.in, c.round);
        EXPECT_EQ(r, c.expected) << c.in.x << ", " << c.in.y << ", " << c.in.z << " round "
                                 << c.round;
    }
    EXPECT_EQ(VectorExtentions::ToInt(glm::vec3(1.9f, 0, 0)), glm::ivec3(1, 0, 0))
        << "floors by default";
}

TEST(VectorExtentionsTest, DistanceToLineIsScaledByTheDirectionsLength) {
    // The offset point - origin is (3, 4, 7); its part across the Z axis is (3, 4), hence the 5.
    const glm::vec3 origin(1, 1, 0), point(4, 5, 7);  // 5 away from the Z line through origin
    EXPECT_FLOAT_EQ(VectorExtentions::DistanceToLine(point, origin, {0, 0, 1}), 5.0f);
    // Doubling the direction doubles the result, so callers need a unit direction to get a true
    // distance.
    EXPECT_FLOAT_EQ(VectorExtentions::DistanceToLine(point, origin, {0, 0, 2}), 10.0f);
    EXPECT_FLOAT_EQ(
        VectorExtentions::DistanceToLine(origin + glm::vec3(0, 0, 3), origin, {0, 0, 2}), 0.0f);
    // A ray's direction is a unit vector: the ray form gives the true distance.
    EXPECT_FLOAT_EQ(VectorExtentions::DistanceToLine(point, engine::Ray(origin, {0, 0, 2})), 5.0f);
}

TEST(VectorExtentionsTest, NearestPointOnLineNormalisesTheDirection) {
    const glm::vec3 origin(1, 1, 0), point(4, 5, 7);
    // The offset along Z is 7 whatever the direction's length, so the answer is origin plus (0, 0,
    // 7).
    EXPECT_TRUE(Near(VectorExtentions::NearestPointOnLine(point, origin, {0, 0, 5}), {1, 1, 7}));
    // Reversing the direction flips both the projection and the step along it, so the point is the
    // same.
    EXPECT_TRUE(Near(VectorExtentions::NearestPointOnLine(point, origin, {0, 0, -1}), {1, 1, 7}));
    // The dot product 3 over the squared length 2 gives 1.5 steps of (1, 1, 0).
    EXPECT_TRUE(Near(VectorExtentions::NearestPointOnLine({3, 0, 0}, {0, 0, 0}, {1, 1, 0}),
                     {1.5f, 1.5f, 0}));
    EXPECT_EQ(VectorExtentions::NearestPointOnLine(point, origin, {0, 0, 0}), origin);
    // A tiny direction is treated like a zero one and yields the origin; normalised, it would have
    // given (1, 5, 0).
    EXPECT_EQ(VectorExtentions::NearestPointOnLine(point, origin, {0, 1e-6f, 0}), origin);
    EXPECT_TRUE(Near(VectorExtentions::NearestPointOnLine(point, engine::Ray(origin, {0, 0, 3})),
                     {1, 1, 7}));
}

TEST(VectorExtentionsTest, AnglesRunCounterClockwiseFromPlusX) {
    struct Case {
        glm::vec2 v;
        float degrees;
    };
    // Expected angles run from -45 up to 270 and are not compared modulo 360: (1, -1) must give
    // -45, not 315, while (0, -1) must give 270, not -90. The zero vector has no direction, yet
    // its result is fixed at 180.
    for (const Case& c : {Case{{1, 0}, 0},
                          {{0, 1}, 90},
                          {{-1, 0}, 180},
                          {{0, -1}, 270},
                          {{1, -1}, -45},
                          {{-1, 1}, 135},
                          {{-1, -1}, 225},
                          {{5, 5}, 45},
                          {{0, 0}, 180},
                          {{3, 4}, 53.130102f}})
        EXPECT_NEAR(VectorExtentions::ToAngle(c.v), c.degrees, 1e-4f) << c.v.x << ", " << c.v.y;

    EXPECT_NEAR(VectorExtentions::AngleTo({0, 1}, {1, 0}), -90, 1e-4f);
    // The result is the second angle minus the first, left unwrapped: 225 - (-45) is 270, not -90.
    EXPECT_NEAR(VectorExtentions::AngleTo({1, -1}, {-1, -1}), 270, 1e-4f);
    EXPECT_NEAR(VectorExtentions::AngleTo({1, 0}, {1, 0}), 0, 1e-4f);

    // Positive degrees turn counter-clockwise. The small tolerance absorbs float error, since 90
    // degrees has no exact value in radians.
    EXPECT_TRUE(Near(VectorExtentions::Rotate({1, 0}, 90), {0, 1}, 1e-6f));
    EXPECT_TRUE(Near(VectorExtentions::Rotate({2, 0}, -90), {0, -2}, 1e-6f));
    EXPECT_TRUE(Near(VectorExtentions::Rotate({1, 1}, 180), {-1, -1}, 1e-6f));
}

}  // namespace

// CrowdSeparation on its own: the grid it sorts a crowd into (a bucket per cell while the crowd
// is close together, a hash table once it is spread far apart) never changes the pushes, and
// each member reads back as it was added, however the separation reordered them, and members
// thrown beyond the grid's range (or to no number at all) still meet their neighbours there.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CrowdSeparation.h"

namespace {

using engine::CrowdSeparation;

// Spheres and upright capsules of mixed sizes scattered through a few layers of cells, some
// kinematic, some frozen on y, some asleep: most of them overlap a neighbour.
std::vector<CrowdSeparation::Member> ScatteredCrowd() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0.0f, 8.0f), up(0.0f, 3.0f), size(0.3f, 0.6f);
    std::vector<CrowdSeparation::Member> crowd;
    for (int i = 0; i < 80; ++i) {
        CrowdSeparation::Member m;
        m.a = m.b = {across(random), up(random), across(random)};
        if (i % 3 == 0) m.b.y += 1.0f;
        m.radius = size(random);
        m.velocity = {size(random) - 0.45f, 0.0f, size(random) - 0.45f};
        m.inverseMass = i % 7 == 0 ? 0.0f : 1.0f / (1.0f + float(i % 4));
        if (i % 2 == 0) m.free.y = 0.0f;
        m.awake = i % 5 != 0;
        crowd.push_back(m);
    }
    return crowd;
}

void Separate(CrowdSeparation& separation, const std::vector<CrowdSeparation::Member>& crowd) {
    separation.Clear();
    for (const CrowdSeparation::Member& m : crowd) separation.Add(m);
    separation.Separate(2);
}

TEST(CrowdSeparationTest, ACrowdIsPushedTheSameWhetherItsGridIsDenseOrHashed) {
    const std::vector<CrowdSeparation::Member> crowd = ScatteredCrowd();
    CrowdSeparation close;
    Separate(close, crowd);
    // One small member far away spreads the occupied cells too wide for a bucket each; it
    // meets nobody, so the crowd's pushes must come out the same to the last bit.
    std::vector<CrowdSeparation::Member> spread = crowd;
    CrowdSeparation::Member far;
    far.a = far.b = {5000.0f, 0.0f, 0.0f};
    far.radius = 0.1f;
    far.inverseMass = 1.0f;
    far.awake = true;
    spread.push_back(far);
    CrowdSeparation hashed;
    Separate(hashed, spread);

    int pushed = 0;
    for (int i = 0; i < int(crowd.size()); ++i) {
        SCOPED_TRACE(i);
        const CrowdSeparation::Member &d = close[i], &h = hashed[i];
        EXPECT_EQ(d.a, h.a);
        EXPECT_EQ(d.b, h.b);
        EXPECT_EQ(d.velocity, h.velocity);
        EXPECT_EQ(d.shift, h.shift);
        EXPECT_EQ(d.pushed, h.pushed);
        EXPECT_EQ(d.awake, h.awake);
        pushed += d.pushed;
    }
    EXPECT_GT(pushed, 20) << "a crowd that hardly overlaps shows nothing";
    EXPECT_FALSE(hashed[int(crowd.size())].pushed);
}

TEST(CrowdSeparationTest, MembersReadBackAsAddedAfterASeparationAndInTheNextStep) {
    const std::vector<CrowdSeparation::Member> crowd = ScatteredCrowd();
    CrowdSeparation separation;
    Separate(separation, crowd);
    for (int i = 0; i < int(crowd.size()); ++i) {
        SCOPED_TRACE(i);
        const CrowdSeparation::Member& m = separation[i];
        EXPECT_EQ(m.radius, crowd[std::size_t(i)].radius);
        EXPECT_EQ(m.inverseMass, crowd[std::size_t(i)].inverseMass);
        const glm::vec3 travel = m.a - crowd[std::size_t(i)].a;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(travel[axis], m.shift[axis], 1e-5f);
    }
    // The next step's crowd, asleep so that Separate leaves it where it was added.
    std::vector<CrowdSeparation::Member> asleep(crowd.begin(), crowd.begin() + 3);
    for (CrowdSeparation::Member& m : asleep) m.awake = false;
    Separate(separation, asleep);
    ASSERT_EQ(separation.size(), asleep.size());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(separation[i].a, asleep[std::size_t(i)].a);
}

TEST(CrowdSeparationTest, MembersFarBeyondTheGridsRangeStillMeetTheirNeighbours) {
    // Pairs thrown out past int range (a force of 1e10 in the data), each pair overlapping;
    // the last member sits at no number at all and must not take the others with it.
    const std::vector<glm::vec3> places = {{1e10f, 0.0f, 0.0f},
                                           {-3e12f, 0.0f, 5.0f},
                                           {0.0f, 0.0f, 1e30f},
                                           {1e10f, -1e10f, 1e10f},
                                           {INFINITY, 0.0f, 0.0f}};
    std::vector<CrowdSeparation::Member> crowd;
    for (const glm::vec3& place : places)
        for (int twin = 0; twin < 2; ++twin) {
            CrowdSeparation::Member m;
            m.a = m.b = place;
            m.radius = 0.5f;
            m.inverseMass = 1.0f;
            m.awake = true;
            crowd.push_back(m);
        }
    CrowdSeparation::Member lost;
    lost.a = lost.b = {NAN, 0.0f, 0.0f};
    lost.radius = 0.5f;
    lost.inverseMass = 1.0f;
    lost.awake = true;
    crowd.push_back(lost);
    CrowdSeparation separation;
    Separate(separation, crowd);
    // At these distances a float cannot show the push in the position; the shift shows it.
    for (int i = 0; i + 1 < int(places.size()) * 2; ++i) {
        SCOPED_TRACE(i);
        if (i / 2 == 4) continue;  // at infinity a push is no number either
        EXPECT_TRUE(separation[i].pushed);
    }
}

}  // namespace

// Particle systems: burst counts, lifetime expiry, one-shot versus looping ends, stopping with
// and without clearing, the stop action, collision planes, simulation space, and emission
// that never touches the game's random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/fx/EffectsSystem.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Must stay above go: members are built in the order they are declared, and the runtime has to
    // exist before the object is created.
    Runtime rt;
    GameObject* go = GameObject::Create("Effect");
    ParticleSystem* ps = nullptr;

    // A system set up in code before it wakes, as data would leave it.
    ParticleSystem* Make(GameObject* host, void (*setup)(ParticleSystem&)) {
        // The object is inactive while it is set up. Adding the component to an active object
        // would wake it, and playing on awake would begin before setup had run.
        host->SetActive(false);
        ParticleSystem* p = host->AddComponent<ParticleSystem>();
        // No steady emission and long lives, so a test counts only what its own setup asks for.
        // These lines come before setup so that it can replace them.
        p->emission.rateOverTime = 0.0f;
        p->startLifetime = 10.0f;
        setup(*p);
        // Wakes the system, which starts playing here unless setup turned playOnAwake off.
        host->SetActive(true);
        return p;
    }
    // Frames of 0.125 s, a binary fraction, so emission times add up exactly.
    void Frames(int n, double seconds = 0.125) {
        for (int i = 0; i < n; ++i) rt.RunFrame(seconds);
    }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimes) {
    ps = Make(go, [](ParticleSystem& p) {
        p.duration = 2.0f;
        // A burst is its time, count, number of cycles and the interval between them. The second
        // one fires 5 particles at 0.5 and 5 more at 0.5 + 0.25 = 0.75.
        p.emission.bursts = {{0.0f, 20, 1, 0.01f}, {0.5f, 5, 2, 0.25f}};
    });
    // The system is already playing, but particles are only born when a frame runs.
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    // Four frames make 4 × 0.125 = 0.5 s. A burst that falls exactly on the end of a step belongs
    // to that step.
    Frames(3);  // 0.5: the second burst's first cycle
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(2);  // 0.75: its second cycle
    EXPECT_EQ(ps->particleCount(), 30);
    // 14 frames are 1.75 s, still within the 2 s duration, so no new cycle has begun. Lives of 10
    // s mean that none has died either.
    Frames(8);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsShareEachStepAndParticlesExpireWithTheirLifetime) {
    ps = Make(go, [](ParticleSystem& p) {
        p.emission.rateOverTime = 8.0f;
        p.startLifetime = 0.5f;
        p.duration = 1.0f;
        p.looping = false;
    });
    // 8 per second over 0.125 s is one particle a frame, and a life of 0.5 s is four frames, so
    // four are alive at any time once it has settled.
    Frames(8);  // one second at 8 per second; each lives half a second
    EXPECT_EQ(ps->particleCount(), 4);
    // Strictly less: a particle whose age reaches its lifetime is removed in that same step.
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, 0.5f);
    // Emission ended with the one second duration, so another 0.5 s outlasts the youngest
    // particle.
    Frames(4);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotStopsPlayingAfterDurationPlusLifetimeWhileLoopingGoesOn) {
    ps = Make(go, [](ParticleSystem& p) {
        p.duration = 1.0f;
        p.looping = false;
        p.startLifetime = 0.5f;
        // Fires close to the end of the cycle, so the particles outlive it: born at 0.875, they
        // die at 0.875 + 0.5 = 1.375.
        p.emission.bursts = {{0.875f, 3, 1, 0.01f}};
    });
    GameObject* other = GameObject::Create("Looping");
    ParticleSystem* loop = Make(other, [](ParticleSystem& p) {
        p.duration = 1.0f;
        p.startLifetime = 0.5f;
        p.emission.bursts = {{0.0f, 3, 1, 0.01f}};
    });
    Frames(8);  // 1.0 s: the cycle is over
    // A system counts as playing while its particles live, even after emission has ended.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(3);  // 1.375: the last burst's particles die at 1.375
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
    Frames(40);  // five seconds: the looping one has burst in every cycle
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->isEmitting());
    // 51 frames are 6.375 s. The last cycle began at 6.0, so its three particles are 0.375 s old
    // and those of earlier cycles are gone.
    EXPECT_EQ(loop->particleCount(), 3);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutOrClearsThemAndThenRunsTheStopAction) {
    ps = Make(go, [](ParticleSystem& p) {
        p.startLifetime = 0.5f;
        p.emission.bursts = {{0.0f, 10, 1, 0.01f}};
        p.stopAction = ParticleSystemStopAction::Disable;
    });
    Frames(1);
    ps->Stop();
    // After Stop, isPlaying is false at once, while IsAlive stays true as long as particles
    // remain.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Three frames are 0.375 s, short of the 0.5 s lifetime, so all ten are left and the stop
    // action has to wait.
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(go->activeSelf());
    Frames(2);  // the last particle dies: the object switches itself off
    EXPECT_FALSE(go->activeSelf());

    go->SetActive(true);  // out of the pool again: plays on awake, from the start
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
    // Clearing removes the particles inside the call. The stop action is checked only after one
    // more frame.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ParticleSystemTest, PlayRestartsAFinishedCycleButNotOneStillEmitting) {
    ps = Make(go, [](ParticleSystem& p) {
        // A cycle of two frames, with lives long enough that nothing dies during the test.
        p.duration = 0.25f;
        p.looping = false;
        p.emission.bursts = {{0.0f, 4, 1, 0.01f}};
    });
    Frames(1);
    ps->Play();  // still within its cycle: nothing new
    Frames(1);
    // Had Play restarted the running cycle, a second burst would make this 8.
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FALSE(ps->isEmitting());
    ps->Play();  // the cycle is over, the particles live on: a new cycle bursts again
    Frames(1);
    // The 4 old particles stay and the new cycle adds 4.
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    // With playOnAwake off in both, only the parent's Play can have started the child.
    ps = Make(go, [](ParticleSystem& p) { p.playOnAwake = false; });
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(go->transform());
    ParticleSystem* sparks = Make(child, [](ParticleSystem& p) { p.playOnAwake = false; });
    ps->Play();
    EXPECT_TRUE(sparks->isPlaying());
    // Passing false stops this system alone; the plain Stop below takes the children with it.
    ps->Stop(false);
    EXPECT_TRUE(sparks->isPlaying());
    ps->Stop();
    EXPECT_FALSE(sparks->isPlaying());
}

// Runs the same burst under three settings and tracks the lowest point reached. The case without
// collision proves that the particles really would pass the plane.
TEST_F(ParticleSystemTest, CollisionPlanesKeepParticlesOnTheirUpperSide) {
    struct Case {
        const char* name;
        bool collide;
        float lifetimeLoss;
    };
    const Case cases[] = {
        {"no collision", false, 0.0f}, {"bouncing", true, 0.0f}, {"dying on contact", true, 1.0f}};
    for (const Case& c : cases) {
        GameObject* host = GameObject::Create(c.name);
        host->transform()->SetPosition({0, 1, 0});
        GameObject* ground = GameObject::Create("Ground");  // a plane at y = 0.5
        ground->transform()->SetPosition({0, 0.5f, 0});
        ParticleSystem* p = Make(host, [](ParticleSystem& s) {
            s.shape.shapeType = ParticleSystemShapeType::Sphere;
            s.shape.radius = 0.2f;
            s.startSpeed = 3.0f;
            s.startSize = 0.1f;
            s.gravityModifier = 1.0f;
            s.simulationSpace = ParticleSystemSimulationSpace::World;
            s.emission.bursts = {{0.0f, 50, 1, 0.01f}};
            // Gives the module one plane, number 0, which SetPlane below moves to the ground
            // object's height.
            s.collision.floorHeights = {-5.0f};
            s.collision.bounce = 0.5f;
            s.collision.dampen = 0.2f;
        });
        // Set after Make because setup is a plain function pointer, so its lambda cannot capture
        // the current case.
        p->collision.enabled = c.collide;
        p->collision.lifetimeLoss = c.lifetimeLoss;
        p->collision.SetPlane(0, ground->transform());
        // Starts above the whole scene. It is updated every frame, since a particle that dipped
        // below the plane and bounced back would look fine at the end.
        float lowest = 10.0f;
        for (int i = 0; i < 24; ++i) {
            rt.RunFrame(1.0 / 30);
            for (const Particle& q : p->particles()) lowest = std::min(lowest, q.position.y);
        }
        if (!c.collide) {
            EXPECT_LT(lowest, 0.0f) << c.name;  // they would fall through
        } else {
            // The centre must stay half a size above the plane: 0.5 + 0.1 / 2 = 0.55, less a small
            // margin for rounding.
            EXPECT_GE(lowest, 0.5f + 0.05f - 1e-4f) << c.name;  // radius: half the size
        }
        if (c.lifetimeLoss >= 1.0f) {
            // A loss of 1 takes the whole lifetime, so the first contact kills. All 50 must have
            // touched the ground within 24 / 30 = 0.8 s.
            EXPECT_EQ(p->particleCount(), 0) << c.name;
        } else if (c.collide) {
            // With no loss, contact costs nothing, and 0.8 s is far below the 10 s lifetime.
            EXPECT_EQ(p->particleCount(), 50) << c.name;
        }
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheObjectWorldParticlesStayBehind) {
    GameObject* other = GameObject::Create("World");
    ps = Make(go, [](ParticleSystem& p) {
        // With no speed of its own, a particle can only change place by following its object.
        p.startSpeed = 0.0f;
        p.shape.enabled = false;  // born at the object's origin
        p.emission.bursts = {{0.0f, 1, 1, 0.01f}};
    });
    ParticleSystem* world = Make(other, [](ParticleSystem& p) {
        p.startSpeed = 0.0f;
        p.shape.enabled = false;
        p.emission.bursts = {{0.0f, 1, 1, 0.01f}};
        p.simulationSpace = ParticleSystemSimulationSpace::World;
    });
    Frames(1);
    // Moved after the particles are born at the origin, so the two simulation spaces now give
    // different answers.
    go->transform()->SetPosition({3, 0, 0});
    other->transform()->SetPosition({3, 0, 0});
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 1);
    ASSERT_EQ(world->particleCount(), 1);
    // WorldPosition turns a stored position into world space. The local particle moved 3 along x
    // with its object; the world one stayed at its birthplace.
    EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), glm::vec3(3, 0, 0));
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), glm::vec3(0, 0, 0));
}

TEST_F(ParticleSystemTest, EffectsStandStillAtTimeScaleZeroAndNeverDrawFromTheGamesGenerator) {
    Random::InitState(42);
    // The first three values after seeding with 42. Seeding again puts the generator back at the
    // start, so a single draw by the effects would shift the comparison at the end.
    const float expected[3] = {Random::value(), Random::value(), Random::value()};
    Random::InitState(42);
    ps = Make(go, [](ParticleSystem& p) {
        // The maximum values and the hemisphere make each particle need random numbers for its
        // speed, size and direction.
        p.emission.rateOverTime = 100.0f;
        p.startSpeedMax = 9.0f;
        p.startSizeMax = 3.0f;
        p.shape.shapeType = ParticleSystemShapeType::Hemisphere;
    });
    Frames(4);
    const int count = ps->particleCount();
    EXPECT_GT(count, 0);
    Time::SetTimeScale(0.0f);
    // A copy, not a reference, so it can be compared with the position after the frames at scale
    // zero.
    const glm::vec3 before = ps->particles()[0].position;
    Frames(4);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles()[0].position, before);
    // The scale is static, so it must not stay at zero for later tests.
    Time::SetTimeScale(1.0f);
    for (float e : expected) EXPECT_EQ(Random::value(), e);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ps = Make(go, [](ParticleSystem& p) {
        p.startLifetime = 1.0f;
        p.startSize = 2.0f;
        p.startColor = Color(1, 0.5f, 0.5f, 1);
        p.emission.bursts = {{0.0f, 1, 1, 0.01f}};
        p.colorOverLifetime.enabled = true;
        p.colorOverLifetime.gradient = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
        p.sizeOverLifetime.enabled = true;
        // The last key sits at 0.5, the very moment checked below, so the expected factor is
        // exactly 0.5.
        p.sizeOverLifetime.curve = {{0.0f, 1.0f}, {0.5f, 0.5f}};
    });
    Frames(1);
    Frames(3);  // half its life (born at the start of the first step)
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // Four frames of 0.125 s; with a lifetime of 1 s, the age is also the fraction of life.
    EXPECT_FLOAT_EQ(p.age, 0.5f);
    // Halfway between alpha 1 and 0, multiplied by the start alpha of 1.
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    // The gradient's green is 1 throughout, so the start colour's 0.5 must come through: the two
    // are multiplied, and the gradient does not replace the start colour.
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    // The start size 2 times the curve's 0.5.
    EXPECT_FLOAT_EQ(p.size, 1.0f);
}

TEST_F(ParticleSystemTest, ReadsItsModulesFromTemplateData) {
    const auto data = nlohmann::json::parse(R"({
        "duration": 0.5, "looping": false, "startSpeed": 3, "startSpeedMax": 6,
        "startColor": "#FF000080", "simulationSpace": "World", "stopAction": "Disable",
        "emission": { "rateOverTime": 0, "bursts": [ { "time": 0.1, "count": 25 } ] },
        "shape": { "shapeType": "Hemisphere", "radius": 0.3 },
        "colorOverLifetime": { "enabled": true,
                               "gradient": [ { "time": 0, "color": [1, 1, 1, 1] },
                                             { "time": 1, "color": [1, 1, 1, 0] } ] },
        "collision": { "enabled": true, "floorHeights": [0, 2.5], "bounce": 0.3 } })");
    // Keeps the system from waking while its fields are read.
    go->SetActive(false);
    ps = go->AddComponent<ParticleSystem>();
    JsonFieldReader reader(data, "templates/Blood.json", "");
    ps->Fields(reader);
    // Comes after Fields, so a key in the data that no module read would be reported.
    reader.CheckUnknownKeys("ParticleSystem");
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->stopAction, ParticleSystemStopAction::Disable);
    EXPECT_EQ(ps->startColor, Color(1, 0, 0, 128.0f / 255.0f));
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, 25);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Hemisphere);
    EXPECT_EQ(ps->colorOverLifetime.gradient.size(), 2u);
    EXPECT_EQ(ps->collision.floorHeights, (std::vector<float>{0.0f, 2.5f}));

    const auto typo = nlohmann::json::parse(R"({ "shape": { "shapeType": "Cube" } })");
    JsonFieldReader bad(typo, "templates/Blood.json", "");
    try {
        ps->Fields(bad);
        ADD_FAILURE() << "an unknown shape was accepted";
    } catch (const DataError& e) {
        // The error names the field inside its module, not just the module.
        EXPECT_EQ(e.location(), "/shape/shapeType");
    }
}

// The buffer reserved from the data holds every particle the emission reaches, however the
// cycles overlap and however often a finished cycle is played again, so play never grows it.
TEST_F(ParticleSystemTest, TheReservedBufferHoldsThePeakOfEveryEmission) {
    struct Case {
        const char* name;
        void (*setup)(ParticleSystem&);
    };
    const Case cases[] = {
        {"bursts, one cycle played again",
         [](ParticleSystem& p) {
             p.duration = 2.0f;
             p.looping = false;
             // One cycle emits 20 + 2 × 5 = 30. Lives of 10 s against cycles of 2 s make about
             // five cycles overlap when it is played again and again.
             p.emission.bursts = {{0.0f, 20, 1, 0.01f}, {0.5f, 5, 2, 0.25f}};
         }},
        {"looping bursts outliving their cycle",
         [](ParticleSystem& p) {
             p.duration = 0.5f;
             p.startLifetime = 1.2f;
             // Bursts at 0, 0.5 and 1.0 are all alive just after 1.0, which makes 3 × 30 = 90.
             p.emission.bursts = {{0.0f, 30, 1, 0.01f}};
         }},
        {"rate with a drawn lifetime",
         [](ParticleSystem& p) {
             p.duration = 1.0f;
             p.startLifetime = 0.25f;
             // Lifetimes are drawn between the two values, so the peak must allow for the longest:
             // 12 × 0.75 = 9 particles.
             p.startLifetimeMax = 0.75f;
             p.emission.rateOverTime = 12.0f;
         }},
        {"held at maxParticles",
         [](ParticleSystem& p) {
             p.duration = 1.0f;
             p.emission.rateOverTime = 40.0f;
             p.emission.bursts = {{0.0f, 25, 1, 0.01f}};
             // The rate and the burst together would go far beyond 50, so the limit decides the
             // peak.
             p.maxParticles = 50;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* host = GameObject::Create(c.name);
        ParticleSystem* p = Make(host, c.setup);
        // Make fills the fields in code, so this call, which reserves the buffer, has to be made
        // by hand.
        p->OnDataLoaded();  // as a copy made from data gets it
        const std::size_t reserved = p->particles().capacity();
        EXPECT_GE(reserved, std::size_t(p->PeakParticles()));
        int most = 0;
        for (int frame = 0; frame < 120; ++frame) {
            // A looping system keeps emitting, so this restarts only the one-shot case.
            if (!p->isEmitting()) p->Play();  // again as soon as the cycle is over
            // 120 frames are 15 s, longer than the longest lifetime here, so the count has time to
            // reach its peak.
            Frames(1);
            most = std::max(most, p->particleCount());
        }
        // Without this, a system that emitted nothing would pass the checks below.
        EXPECT_GT(most, 0);
        EXPECT_LE(most, p->PeakParticles());
        // A vector's capacity changes when it has to grow, so an equal capacity means the reserved
        // buffer was enough throughout.
        EXPECT_EQ(p->particles().capacity(), reserved);
    }
    GameObject* off = GameObject::Create("Off");
    // With emission switched off there is nothing to hold, so the peak is zero.
    ParticleSystem* none = Make(off, [](ParticleSystem& p) { p.emission.enabled = false; });
    EXPECT_EQ(none->PeakParticles(), 0);
}

}  // namespace

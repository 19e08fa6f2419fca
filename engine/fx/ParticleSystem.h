// ParticleSystem: a particle effect (sparks, blood, smoke, a shield's glow), simulated on the
// CPU in the frame's effects phase and drawn by the renderer from particles().
//
// Playing: Play starts an emission cycle of `duration` seconds after `startDelay`; bursts and
// the rate over time emit during the cycle, again and again while `looping`. A system that
// does not loop stops emitting at the end of its cycle and stops playing once its last
// particle has died (isPlaying() is false from then on, after about duration + lifetime).
// Stop ends the emission at once (the particles live on unless cleared); when the system has
// stopped and its last particle has died, `stopAction` runs (deactivate or destroy the
// object, so pooled effects free themselves). With playOnAwake the system plays each time it
// is enabled (also when its object is activated again); disabling it clears it.
// Play on a system that is still emitting changes nothing; once its cycle is over (even with
// particles still alive) Play starts a new one. Play, Stop, Pause and Clear act on the
// systems of the child objects too unless told not to.
//
// The fields follow the usual module layout of particle tools; in data:
//
//   { "type": "ParticleSystem", "duration": 0.5, "looping": false, "startLifetime": 0.6,
//     "startSpeed": 3, "startSpeedMax": 6, "startSize": 0.15, "startColor": "#B01010",
//     "gravityModifier": 1, "simulationSpace": "World", "stopAction": "Disable",
//     "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 25 } ] },
//     "shape": { "shapeType": "Cone", "angle": 30, "radius": 0.1 },
//     "colorOverLifetime": { "enabled": true, "gradient": [ { "time": 0, "color": [1, 1, 1, 1] },
//                                                           { "time": 1, "color": [1, 1, 1, 0] } ]
//                                                           },
//     "collision": { "enabled": true, "floorHeights": [0], "bounce": 0.3, "dampen": 0.2 } }
//
// A start value with a ...Max above it is drawn between the two for each particle. Emission
// draws from the system's own generator, never from engine::Random: whether a run is drawn or
// not never changes the game.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/fx/Particle.h"

namespace engine {

class Transform;

enum class ParticleSystemSimulationSpace {
    Local,  // particles move with the system's object
    World,  // particles stay where they were emitted
};
enum class ParticleSystemStopAction {
    None,
    Disable,  // deactivates the system's object
    Destroy,  // destroys the system's object
};
enum class ParticleSystemShapeType {
    Sphere,      // from a ball, outward
    Hemisphere,  // from the half ball on the +Z side, outward
    Cone,        // from a disc in the XY plane, along +Z spread by `angle`
    Circle,      // from a disc in the XY plane, outward in the plane
    Box,         // from a box of `boxSize`, along +Z
};
enum class ParticleSystemStopBehavior {
    StopEmitting,          // the live particles play out
    StopEmittingAndClear,  // they vanish at once
};

class ParticleSystem : public Behaviour {
public:
    // -- modules (records in data)
    struct Burst {
        float time = 0.0f;       // seconds into the cycle
        int count = 30;          // particles at once
        int cycles = 1;          // how many times it repeats within the cycle
        float interval = 0.01f;  // seconds between the repeats
        void Fields(FieldVisitor& v);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
        void Fields(FieldVisitor& v);
    };
    struct ShapeModule {
        bool enabled = true;  // off: every particle starts at the origin, along +Z
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float radiusThickness = 1.0f;  // 1: from the whole volume or disc; 0: from its surface
        float angle = 25.0f;           // cone: degrees between the axis and the outer edge
        float arc = 360.0f;            // cone and circle: degrees of the disc used
        glm::vec3 boxSize{1.0f};
        glm::vec3 position{0.0f};  // the shape's place and turn on the object
        glm::vec3 rotation{0.0f};  // Euler degrees
        void Fields(FieldVisitor& v);
    };
    struct ColorKey {
        float time = 0.0f;  // 0 birth .. 1 death
        Color color = colors::white;
        void Fields(FieldVisitor& v);
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        std::vector<ColorKey> gradient;  // by time; multiplies the start colour
        void Fields(FieldVisitor& v);
        Color Evaluate(float life) const;
    };
    struct SizeKey {
        float time = 0.0f;  // 0 birth .. 1 death
        float value = 1.0f;
        void Fields(FieldVisitor& v);
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        std::vector<SizeKey> curve;  // by time; multiplies the start size
        void Fields(FieldVisitor& v);
        float Evaluate(float life) const;
    };
    struct CollisionModule {
        bool enabled = false;
        // Planes through each object's position, facing its up axis, and level floors at
        // these world heights; particles stay on their upper side.
        std::vector<Ref<Transform>> planes;
        std::vector<float> floorHeights;
        float bounce = 1.0f;        // share of the speed into the plane kept, reversed
        float dampen = 0.0f;        // share of the speed along the plane lost at each hit
        float lifetimeLoss = 0.0f;  // share of the start lifetime lost at each hit (1: dies)
        float minKillSpeed = 0.0f;  // slower than this after a hit: dies
        float radiusScale = 1.0f;   // collision radius = half the size times this
        void Fields(FieldVisitor& v);
        // Puts `plane` at `index` of the plane list (growing it as needed).
        void SetPlane(int index, Transform* plane);
    };

    // -- data (main settings)
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;     // plays whenever enabled
    float startDelay = 0.0f;     // seconds from Play to the first emission
    float startLifetime = 5.0f;  // seconds
    float startLifetimeMax = 0.0f;
    float startSpeed = 5.0f;  // units per second along the shape's direction
    float startSpeedMax = 0.0f;
    float startSize = 1.0f;  // units across
    float startSizeMax = 0.0f;
    float startRotation = 0.0f;  // degrees
    float startRotationMax = 0.0f;
    float rotationSpeed = 0.0f;  // degrees per second
    Color startColor = colors::white;
    float gravityModifier = 0.0f;  // times the world's gravity of 9.81 downward
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;  // times the frame time
    int maxParticles = 1000;       // emission beyond this is dropped
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    int randomSeed = 0;  // 0: a seed of its own; else the same look at every Play
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    CollisionModule collision;

    ParticleSystem();
    ~ParticleSystem() override;
    void Fields(FieldVisitor& v) override;
    // Reserves capacity for the most particles the data lets live at once, so emitting never
    // grows the buffer (pooled effects included).
    void OnDataLoaded() override;

    // The most particles alive at once that the emission can reach: what the bursts and the
    // rate emit within one lifetime (the longest), counting every cycle that a lifetime
    // overlaps, at most maxParticles. Particles emitted by code (Emit) are not foreseen.
    int PeakParticles() const;

    // -- lifecycle
    void OnEnable() override;   // joins the effects phase; plays with playOnAwake
    void OnDisable() override;  // stops and clears

    // -- control
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    // -- state
    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    // Playing and still within its emission (waiting out the start delay counts).
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    // Has live particles or will emit more (with its children's).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return _time; }
    int particleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // A particle's position in the world (particles keep simulation-space positions), with the
    // system where it stood at its last effects step (or Emit): cheap enough per particle.
    glm::vec3 WorldPosition(const Particle& p) const;

    // -- engine: one step of `deltaTime` scaled seconds (the effects phase calls it)
    void Simulate(float deltaTime);

private:
    enum class State { Stopped, Playing, Paused };
    struct Plane {
        glm::vec3 point;
        glm::vec3 normal;
    };

    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void RunEmission(float dt);
    void EmitOne(float age);
    void SampleShape(glm::vec3& position, glm::vec3& direction);
    void UpdateParticles(float dt);
    bool Collide(Particle& p);
    void Finish();
    float Draw(float low, float high);

    State _state = State::Stopped;
    bool _emitting = false;
    bool _stopActionPending = false;
    bool _atCycleStart = true;  // events at the cycle's start time have not run yet
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _rateCarry = 0.0f;  // fractions of a particle owed by the rate
    std::vector<Particle> _particles;
    std::vector<Plane> _planes;  // this step's collision planes, in world space
    glm::vec3 _emitterPosition{0.0f};
    glm::quat _emitterRotation{1.0f, 0.0f, 0.0f, 0.0f};
    RandomGenerator _random;
};

}  // namespace engine

STORMLANE_ENUM(engine::ParticleSystemSimulationSpace, Local, World)
STORMLANE_ENUM(engine::ParticleSystemStopAction, None, Disable, Destroy)
STORMLANE_ENUM(engine::ParticleSystemShapeType, Sphere, Hemisphere, Cone, Circle, Box)

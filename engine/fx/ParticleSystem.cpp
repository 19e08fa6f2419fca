/*
 * Runs a particle effect from its field data: a play state machine, timed emission, and the
 * motion, collision and ageing of live particles. Simulate drives a frame: it records where the
 * emitter stands, moves the particles already alive, lets RunEmission add new ones through
 * EmitOne, then lets Finish settle the state and the stop action. The control calls mostly change
 * state, flags and timers, which the next Simulate acts on; Emit adds particles at once. The
 * emitter pose, the particle list and the random stream are shared by these steps, so their order
 * matters.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/fx/EffectsSystem.h"

namespace engine {

STORMLANE_COMPONENT(ParticleSystem)

namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

// A fresh seed for each system that asks for none, in creation order, so runs repeat.
uint64_t NextAutomaticSeed() {
    // The constructor takes a seed before randomSeed can be read, so systems with their own seed
    // use up a count too. The multiplier is odd, so different counts give different seeds even
    // when the product wraps.
    static uint64_t counter = 0;
    return 0xF00D5EEDull + 0x9E3779B97F4A7C15ull * ++counter;
}

template <class F>
void VisitChildSystems(Transform* t, F& f) {
    // Depth first through the whole subtree. The components of `t` itself are not visited; callers
    // handle their own system first.
    for (Transform* child : t->children()) {
        for (const auto& c : child->gameObject()->components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) f(*ps);
        VisitChildSystems(child, f);
    }
}

}  // namespace

// -- modules --------------------------------------------------------------------------------

void ParticleSystem::Burst::Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.FieldAtLeast("count", count, 0);
    v.FieldAtLeast("cycles", cycles, 1);
    v.FieldAtLeast("interval", interval, 0.0f);
}

void ParticleSystem::EmissionModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.FieldAtLeast("rateOverTime", rateOverTime, 0.0f);
    v.Field("bursts", bursts);
}

// radiusThickness, angle and arc are accepted here without limits; SampleShape clamps them to
// 0..1, 0..90 and 0..360 when it uses them.
void ParticleSystem::ShapeModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("shapeType", shapeType);
    v.FieldAtLeast("radius", radius, 0.0f);
    v.Field("radiusThickness", radiusThickness);
    v.Field("angle", angle);
    v.Field("arc", arc);
    v.Field("boxSize", boxSize);
    v.Field("position", position);
    v.Field("rotation", rotation);
}

void ParticleSystem::ColorKey::Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("color", color);
}

void ParticleSystem::ColorOverLifetimeModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("gradient", gradient);
}

// `life` is the share of the lifetime used up, 0 to 1. The keys are searched in list order and not
// sorted here, so they must be listed by rising time. Before the first key and after the last the
// end colours hold; no keys gives white, which leaves the start colour as it is.
Color ParticleSystem::ColorOverLifetimeModule::Evaluate(float life) const {
    if (gradient.empty()) return colors::white;
    if (life <= gradient.front().time) return gradient.front().color;
    for (std::size_t i = 1; i < gradient.size(); ++i) {
        const ColorKey& a = gradient[i - 1];
        const ColorKey& b = gradient[i];
        if (life <= b.time) {
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, life 0.3 gives (0.3 - 0.2) / 0.4 = 0.25, a quarter of the
            // way to the second colour. Two keys at one time make a hard step: the first counts up
            // to that time, the second after it.
            return span > 0.0f ? glm::mix(a.color, b.color, (life - a.time) / span) : b.color;
        }
    }
    return gradient.back().color;
}

void ParticleSystem::SizeKey::Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
}

void ParticleSystem::SizeOverLifetimeModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("curve", curve);
}

// Same search as the colour gradient, with the same need for keys in rising time. The result
// multiplies the start size, so an empty curve gives 1.
float ParticleSystem::SizeOverLifetimeModule::Evaluate(float life) const {
    if (curve.empty()) return 1.0f;
    if (life <= curve.front().time) return curve.front().value;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const SizeKey& a = curve[i - 1];
        const SizeKey& b = curve[i];
        if (life <= b.time) {
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * (life - a.time) / span : b.value;
        }
    }
    return curve.back().value;
}

void ParticleSystem::CollisionModule::Fields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("planes", planes);
    v.Field("floorHeights", floorHeights);
    v.Field("bounce", bounce);
    v.Field("dampen", dampen);
    v.Field("lifetimeLoss", lifetimeLoss);
    v.Field("minKillSpeed", minKillSpeed);
    v.Field("radiusScale", radiusScale);
}

// Setting an index past the end grows the list with empty entries, which UpdateParticles skips, so
// indices may be set in any order. A negative index is ignored.
void ParticleSystem::CollisionModule::SetPlane(int index, Transform* plane) {
    if (index < 0) return;
    if (planes.size() <= std::size_t(index)) planes.resize(std::size_t(index) + 1);
    planes[std::size_t(index)] = plane;
}

// -- the component --------------------------------------------------------------------------

ParticleSystem::ParticleSystem() : _random(NextAutomaticSeed()) {}

ParticleSystem::~ParticleSystem() = default;

// The base class's fields come first, then this type's own. Limits given here apply to values that
// pass through the visitor; the simulation clamps duration, startDelay and simulationSpeed again
// where it reads them.
void ParticleSystem::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.FieldAbove("duration", duration, 0.0f);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.FieldAtLeast("startDelay", startDelay, 0.0f);
    v.FieldAtLeast("startLifetime", startLifetime, 0.0f);
    v.FieldAtLeast("startLifetimeMax", startLifetimeMax, 0.0f);
    v.Field("startSpeed", startSpeed);
    v.Field("startSpeedMax", startSpeedMax);
    v.FieldAtLeast("startSize", startSize, 0.0f);
    v.FieldAtLeast("startSizeMax", startSizeMax, 0.0f);
    v.Field("startRotation", startRotation);
    v.Field("startRotationMax", startRotationMax);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("simulationSpace", simulationSpace);
    v.FieldAtLeast("simulationSpeed", simulationSpeed, 0.0f);
    v.FieldAtLeast("maxParticles", maxParticles, 0);
    v.Field("stopAction", stopAction);
    v.Field("randomSeed", randomSeed);
    v.Field("emission", emission);
    v.Field("shape", shape);
    v.Field("colorOverLifetime", colorOverLifetime);
    v.Field("sizeOverLifetime", sizeOverLifetime);
    v.Field("collision", collision);
}

void ParticleSystem::OnDataLoaded() {
    // Room for the expected peak is set aside up front so that emission seldom has to grow the
    // list during play. Emit calls are not in the estimate and can still make it grow.
    _particles.reserve(std::size_t(PeakParticles()));
    _planes.reserve(collision.planes.size() + collision.floorHeights.size());
}

// Estimates how many particles the emission settings can have alive at once, capped by
// maxParticles. The sums are done in double, so large counts are cut to the cap before the
// conversion to int.
int ParticleSystem::PeakParticles() const {
    const int most = std::max(0, maxParticles);
    if (!emission.enabled) return 0;
    const double life = std::max(0.0f, std::max(startLifetime, startLifetimeMax));
    double perCycle = 0.0;
    for (const Burst& b : emission.bursts)
        perCycle += double(std::max(0, b.count)) * std::max(1, b.cycles);
    // A lifetime overlaps at most this many cycles' bursts (a finished cycle can also be
    // played again while its particles live); a cycle of no length has no bound.
    const double length = std::max(0.0f, duration);
    // Life 2 and duration 5 give ceil(0.4) + 1 = 2 cycles, so one burst of 30 counts as 60. A rate
    // of 10 then adds ceil(20) + 1 = 21, for a peak of 81.
    const double cycles = length > 0.0 ? std::ceil(life / length) + 1.0 : double(most);
    double peak = perCycle * cycles;
    if (emission.rateOverTime > 0.0f) peak += std::ceil(double(emission.rateOverTime) * life) + 1.0;
    return int(std::min(peak, double(most)));
}

void ParticleSystem::OnEnable() {
    EnabledComponents::Join(this);
    Runtime::Current().System<EffectsSystem>();  // the phase that simulates it
    // This starts the system alone, not its children; each child decides by its own playOnAwake
    // when it is enabled.
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    EnabledComponents::Leave(this);
    _particles.clear();
    _state = State::Stopped;
    _emitting = false;
    // Dropping the pending flag means that disabling a system does not carry out its stop action
    // later. The timers not reset here are set by PlaySelf, which does a full restart from
    // Stopped.
    _stopActionPending = false;
    _time = 0.0f;
}

// -- control --------------------------------------------------------------------------------

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) VisitChildSystems(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // Still emitting: it goes on. A finished cycle whose particles still play out starts a
    // new one (a splash played again shows again).
    if (_state == State::Playing && _emitting) return;
    if (_state == State::Paused) {
        // Resuming keeps the time, delay, rate carry and random stream. A system paused after its
        // emission ended just plays out its particles.
        _state = State::Playing;
        return;
    }
    // A chosen seed restarts the stream at each fresh play, so the draws repeat; with 0 the stream
    // runs on from the last play. The cast through 32 bits keeps a negative seed from being
    // sign-extended.
    if (randomSeed != 0) _random.Seed(uint64_t(uint32_t(randomSeed)));
    _state = State::Playing;
    _emitting = true;
    _stopActionPending = false;
    // Lets a burst at time 0 fire in the first step; RunEmission otherwise skips bursts that lie
    // exactly on a step's start.
    _atCycleStart = true;
    _time = 0.0f;
    _rateCarry = 0.0f;
    _delayLeft = std::max(0.0f, startDelay);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Clearing comes before the state check, so a system already stopped can still have its
    // remaining particles removed.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
    if (_state == State::Stopped) return;
    _state = State::Stopped;
    _emitting = false;
    _stopActionPending = true;  // runs once the last particle has died
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A stopped system whose particles are still playing out is not paused; they go on to
        // their end.
        if (ps._state == State::Playing) ps._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Emit may come before this frame's Simulate, so the pose is read afresh; otherwise particles
    // would be born where the emitter last stood. It works in any play state, and EmitOne holds
    // the count to maxParticles.
    _emitterPosition = transform()->position();
    _emitterRotation = transform()->rotation();
    for (int i = 0; i < count; ++i) EmitOne(0.0f);
}

// A paused system counts as alive even without particles, since Play can resume it.
bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    auto check = [&alive](const ParticleSystem& ps) {
        alive = alive || !ps._particles.empty() || ps.isEmitting() || ps._state == State::Paused;
    };
    check(*this);
    if (withChildren) VisitChildSystems(transform(), check);
    return alive;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    // Uses the pose saved by the last Simulate or Emit, not the transform as it is now. Position
    // and rotation are applied, scale is not.
    return _emitterPosition + _emitterRotation * p.position;
}

// -- simulation -----------------------------------------------------------------------------

void ParticleSystem::Simulate(float deltaTime) {
    // A pending stop action keeps an empty, stopped system going for one more pass, so that Finish
    // can carry it out.
    if (_state == State::Stopped && _particles.empty() && !_stopActionPending) return;
    // Where the system stands this frame: emission, local-space collisions and drawing use it.
    _emitterPosition = transform()->position();
    _emitterRotation = transform()->rotation();
    // The pose is refreshed before this return, so paused local-space particles still follow their
    // object.
    if (_state == State::Paused) return;
    const float step = deltaTime * std::max(0.0f, simulationSpeed);
    if (step > 0.0f) {
        // The live particles first, then this step's new ones (aged by their share of it).
        UpdateParticles(step);
        if (_state == State::Playing && _emitting) RunEmission(step);
    }
    // Runs even when the step is 0, so a stop with no particles left completes while time stands
    // still.
    Finish();
}

// Covers the step in pieces, one per cycle, and gives each new particle the age it has at the
// step's end. `dt` holds the part of the step not yet used. The pass limit bounds the work when
// the duration is tiny against the step; what is left of the step is then dropped.
void ParticleSystem::RunEmission(float step) {
    float dt = step;
    if (_delayLeft > 0.0f) {
        if (dt < _delayLeft) {
            _delayLeft -= dt;
            return;
        }
        dt -= _delayLeft;
        _delayLeft = 0.0f;
    }
    const float length = std::max(0.0f, duration);
    // One pass per emission cycle the step reaches into (several when a short looping cycle
    // meets a long step).
    for (int cycles = 0; cycles < 10000; ++cycles) {
        const float from = _time;
        const float to = std::min(from + dt, length);
        const bool fromStart = _atCycleStart;
        _atCycleStart = false;
        dt -= to - from;  // what the step has left after this cycle's part
        if (emission.enabled) {
            for (const Burst& b : emission.bursts) {
                for (int c = 0; c < std::max(1, b.cycles); ++c) {
                    const float at = b.time + float(c) * b.interval;
                    if (at > to) break;
                    // Each step covers the times after `from` up to and including `to`. A burst
                    // exactly on a boundary thus fires in the step that ends there and not again
                    // in the next; only a cycle's first step includes its start.
                    if (at < from || (at == from && !fromStart)) continue;
                    // With duration 1, time 0.9 and a step of 0.3, `to` is 1.0 and 0.2 remains for
                    // the next cycle. A burst at 0.95 is then born with age 0.05 + 0.2 = 0.25.
                    for (int k = 0; k < b.count; ++k) EmitOne(to - at + dt);
                }
            }
            if (emission.rateOverTime > 0.0f && to > from) {
                // The k-th particle owed by the rate is born where the running total reaches k.
                const float owedBefore = _rateCarry;
                _rateCarry += emission.rateOverTime * (to - from);
                const int n = int(_rateCarry);
                // The fraction carries over, so the rate holds at any frame time. At rate 10 a
                // step of 0.25 owes 2.5: two are born, at 0.1 and 0.2, and 0.5 is kept. The next
                // such step owes 3.0, born 0.05, 0.15 and 0.25 into it.
                _rateCarry -= float(n);
                for (int k = 0; k < n; ++k) {
                    const float born = from + (float(k + 1) - owedBefore) / emission.rateOverTime;
                    EmitOne(std::max(0.0f, to - born) + dt);
                }
            }
        }
        _time = to;
        if (to < length) return;  // the cycle goes on
        if (looping && length > 0.0f) {
            _time = 0.0f;
            _atCycleStart = true;
            if (dt <= 0.0f) return;
            continue;
        }
        _emitting = false;  // a single cycle is over; the particles play out
        return;
    }
}

float ParticleSystem::Draw(float low, float high) {
    // A maximum at or below the minimum means a fixed value, and then nothing is taken from the
    // random stream.
    return high > low ? _random.Range(low, high) : low;
}

// Gives a start position and a unit direction in the emitter's own space, with +z as forward. A
// disabled shape is a point at the origin that emits along +z.
void ParticleSystem::SampleShape(glm::vec3& position, glm::vec3& direction) {
    position = glm::vec3(0.0f);
    direction = glm::vec3(0.0f, 0.0f, 1.0f);
    if (!shape.enabled) return;
    const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    const float inner = 1.0f - thickness;
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            // A uniform z with a uniform angle spreads directions evenly over the sphere; picking
            // two angles uniformly would crowd the poles.
            float z = _random.Range(-1.0f, 1.0f);
            if (shape.shapeType == ParticleSystemShapeType::Hemisphere) z = std::abs(z);
            const float phi = _random.Range(0.0f, kTwoPi);
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = glm::vec3(ring * std::cos(phi), ring * std::sin(phi), z);
            // Even over the shell's volume: the cube root of a uniform share of r^3.
            const float r =
                shape.radius *
                std::cbrt(inner * inner * inner + (1.0f - inner * inner * inner) * _random.value());
            // Thickness 0 puts every particle on the surface, 1 fills the ball. At thickness 0.5 a
            // draw of 0.5 gives cbrt(0.125 + 0.875 * 0.5), about 0.83 of the radius.
            position = direction * r;
            break;
        }
        case ParticleSystemShapeType::Cone:
        case ParticleSystemShapeType::Circle: {
            const float phi =
                glm::radians(_random.Range(0.0f, std::clamp(shape.arc, 0.0f, 360.0f)));
            // Even over the disc's area: the square root of a uniform share of r^2.
            const float rho = std::sqrt(inner * inner + (1.0f - inner * inner) * _random.value());
            const glm::vec3 radial(std::cos(phi), std::sin(phi), 0.0f);
            position = radial * (shape.radius * rho);
            if (shape.shapeType == ParticleSystemShapeType::Circle) {
                direction = radial;
            } else {
                // Further out on the disc, further out from the axis, up to `angle` at the rim.
                const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * rho;
                // With angle 30, a particle halfway out (rho 0.5) leans 15 degrees. `radial` is at
                // right angles to z, so the sum keeps length 1.
                direction = radial * std::sin(tilt) + glm::vec3(0.0f, 0.0f, std::cos(tilt));
            }
            break;
        }
        case ParticleSystemShapeType::Box:
            position = glm::vec3(_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f),
                                 _random.Range(-0.5f, 0.5f)) *
                       shape.boxSize;
            break;
    }
    // Turned before the offset is added, so the shape spins about its own centre and
    // shape.position is not rotated.
    if (shape.rotation != glm::vec3(0.0f)) {
        const glm::quat turn = Transform::FromEuler(shape.rotation);
        position = turn * position;
        direction = turn * direction;
    }
    position += shape.position;
}

// `age` is how long ago in this step the particle was born, 0 for Emit. At the limit the new
// particle is dropped; live ones are not replaced.
void ParticleSystem::EmitOne(float age) {
    if (int(_particles.size()) >= maxParticles) return;
    glm::vec3 position, direction;
    SampleShape(position, direction);
    Particle p;
    p.startLifetime = p.lifetime = Draw(startLifetime, startLifetimeMax);
    // Also turns away a lifetime of 0, so the division by lifetime below is sound.
    if (age >= p.lifetime) {
        // Born and gone within this step; its draws are made all the same, so the stream of
        // draws does not depend on the frame time.
        Draw(startSpeed, startSpeedMax);
        Draw(startSize, startSizeMax);
        Draw(startRotation, startRotationMax);
        return;
    }
    const float speed = Draw(startSpeed, startSpeedMax);
    p.startSize = Draw(startSize, startSizeMax);
    p.rotation = Draw(startRotation, startRotationMax);
    p.angularVelocity = rotationSpeed;
    p.startColor = startColor;
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = _emitterPosition + _emitterRotation * position;
        p.velocity = _emitterRotation * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
        // Local particles are later turned by the emitter's rotation, so gravity is turned the
        // other way first and still pulls straight down in the world.
        gravity = glm::inverse(_emitterRotation) * gravity;
    }
    // Its share of the step since it was born.
    p.age = age;
    // The position needs the velocity at birth, so gravity is added to the velocity only
    // afterwards.
    p.position += p.velocity * age + 0.5f * gravity * age * age;
    p.velocity += gravity * age;
    p.rotation += p.angularVelocity * age;
    const float life = p.age / p.lifetime;
    p.color = p.startColor *
              (colorOverLifetime.enabled ? colorOverLifetime.Evaluate(life) : colors::white);
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.Evaluate(life) : 1.0f);
    _particles.push_back(p);
}

void ParticleSystem::UpdateParticles(float dt) {
    if (_particles.empty()) return;
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = glm::inverse(_emitterRotation) * gravity;

    // Rebuilt each step because the plane transforms may have moved. Collisions are worked out in
    // world space, whatever the simulation space.
    _planes.clear();
    if (collision.enabled) {
        for (const Ref<Transform>& ref : collision.planes)
            if (Transform* t = ref.Get())
                _planes.push_back({t->position(), glm::normalize(t->up())});
        for (float h : collision.floorHeights)
            _planes.push_back({glm::vec3(0.0f, h, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)});
    }

    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        bool alive = p.age < p.lifetime;
        if (alive) {
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            if (!_planes.empty()) alive = Collide(p);
        }
        if (!alive) {
            // The last particle fills the gap, which makes removal cheap but does not keep the
            // list's order. `i` stays put so that the moved particle gets its own update.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        const float life = p.age / p.lifetime;
        p.color = p.startColor *
                  (colorOverLifetime.enabled ? colorOverLifetime.Evaluate(life) : colors::white);
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.Evaluate(life) : 1.0f);
        ++i;
    }
}

// Pushes the particle out of each plane it has sunk into and bounces it; returns false if it
// should die. A plane is endless and one-sided: anything below it is lifted to its upper side.
bool ParticleSystem::Collide(Particle& p) {
    const bool local = simulationSpace == ParticleSystemSimulationSpace::Local;
    glm::vec3 position = local ? _emitterPosition + _emitterRotation * p.position : p.position;
    glm::vec3 velocity = local ? _emitterRotation * p.velocity : p.velocity;
    // The size is the one from the last update, as UpdateParticles sets the new one after this
    // call.
    const float radius = 0.5f * p.size * collision.radiusScale;
    bool hit = false;
    for (const Plane& plane : _planes) {
        const float depth = glm::dot(position - plane.point, plane.normal) - radius;
        if (depth >= 0.0f) continue;
        hit = true;
        // On a floor at 0 with radius 0.2, a centre at height 0.1 gives depth -0.1 and is raised
        // to 0.2.
        position -= plane.normal * depth;  // back onto the plane's upper side
        const float into = glm::dot(velocity, plane.normal);
        // A particle already moving away keeps its velocity; reflecting it would send it back into
        // the plane. With bounce and dampen both 0.5, (3, -4, 0) on a floor becomes (1.5, 2, 0).
        if (into < 0.0f) {
            const glm::vec3 normalPart = plane.normal * into;
            velocity =
                (velocity - normalPart) * (1.0f - collision.dampen) - normalPart * collision.bounce;
        }
    }
    if (!hit) return true;
    if (collision.lifetimeLoss > 0.0f) {
        // Taken once per step, however many planes were hit. It also moves the colour and size
        // curves ahead: at age 1 of 4, a loss of 0.5 leaves lifetime 2, so life jumps from 0.25 to
        // 0.5.
        p.lifetime -= collision.lifetimeLoss * p.startLifetime;
        if (p.age >= p.lifetime) return false;
    }
    if (collision.minKillSpeed > 0.0f && glm::length(velocity) < collision.minKillSpeed)
        return false;
    if (local) {
        const glm::quat back = glm::inverse(_emitterRotation);
        p.position = back * (position - _emitterPosition);
        p.velocity = back * velocity;
    } else {
        p.position = position;
        p.velocity = velocity;
    }
    return true;
}

void ParticleSystem::Finish() {
    // Reached when the last cycle is over and its particles are gone; the stop action then follows
    // in this same call.
    if (_state == State::Playing && !_emitting && _particles.empty()) {
        _state = State::Stopped;  // a single cycle played out
        _stopActionPending = true;
    }
    if (_state != State::Stopped || !_stopActionPending || !_particles.empty()) return;
    // Cleared before acting, so the action runs once per stop; a later Play and stop arms it
    // again.
    _stopActionPending = false;
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(gameObject());
            break;
    }
}

}  // namespace engine

/*
 * Moves the hero and places the mobs by fixed rules. Each Velocity call also advances the target,
 * so it belongs once in a frame. Mob places drawn at random depend on the order of calls, since
 * they share one generator.
 */
#include "HordeScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/LayerMask.h"

namespace horde {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

HeroPath::HeroPath(const glm::vec3& start) : _target(start + glm::vec3(0, 0, kTargetLead)) {}

glm::vec3 HeroPath::Velocity(const glm::vec3& position, float dt) {
    _target.z += kTargetSpeed * dt;
    const glm::vec3 to = Flat(_target - position);
    const float distance = glm::length(to);
    if (distance > 1e-4f) {
        // The remainder picks the shorter way round: from heading 3.0 to -3.0 the difference of
        // -6.0 becomes about +0.28.
        const float turn = std::remainder(std::atan2(to.x, to.z) - _heading, 6.2831853f);
        _heading += std::clamp(turn, -kHeroTurn * dt, kHeroTurn * dt);
    }
    const glm::vec3 facing(std::sin(_heading), 0.0f, std::cos(_heading));
    // At 1 unit behind this gives 2 units/s, the target's own speed, so the gap settles there;
    // from 5 units on the cap holds.
    return facing * std::min(kHeroTopSpeed, 2.0f * distance);
}

float Placement::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(_random);
}

glm::vec3 Placement::RingPoint(const glm::vec3& around) {
    const float angle = Uniform(0.0f, 6.2831853f), radius = Uniform(8.0f, 40.0f);
    return Flat(around) + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
}

glm::vec3 Placement::Start(int index) {
    if (ring) return RingPoint(kHeroStart);
    // Five to a row: index 7 is row 1, column 2, so x = 0 and z = -173.
    const int row = index / 5, column = index % 5;
    return {(float(column) - 2.0f) * 1.75f, 0.0f, kHeroStart.z + 15.0f + 2.0f * float(row)};
}

glm::vec3 Placement::Respawn(const glm::vec3& hero) {
    if (ring) return RingPoint(hero);
    const float x = Uniform(-3.5f, 3.5f);
    return {x, 0.0f, hero.z + Uniform(30.0f, 50.0f)};
}

int Layer(const char* name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
        std::fprintf(stderr, "horde: no layer \"%s\" in assets/settings/layers.json\n", name);
        std::exit(2);
    }
    return layer;
}

}  // namespace horde

// Particle: one live particle of a ParticleSystem, as the simulation keeps it and the renderer
// reads it (ParticleSystem::particles()).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // in the system's simulation space (world, or its own)
    glm::vec3 velocity{0.0f};  // units per second, in the same space
    Color color{1.0f};         // what to draw: start colour times the colour over life
    Color startColor{1.0f};
    float size = 1.0f;  // world units across: start size times the size over life
    float startSize = 1.0f;
    float rotation = 0.0f;         // degrees about the view direction
    float angularVelocity = 0.0f;  // degrees per second
    float age = 0.0f;              // seconds since it was emitted
    float lifetime = 1.0f;         // seconds it lives (collisions with lifetime loss cut it)
    float startLifetime = 1.0f;
};

}  // namespace engine

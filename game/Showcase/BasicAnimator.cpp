/*
 * Moves an object by advancing a phase each frame, easing it into a height and writing that to the
 * local y of the object and of an optional second one. Awake settles range, speed and half-cycle,
 * and Update works from those copies.
 */
#include "game/Showcase/BasicAnimator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(BasicAnimator)

void BasicAnimator::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("enabledByDefault", enabledByDefault);
    v.Field("limitMin", limitMin);
    v.Field("limitMax", limitMax);
    v.Field("animSpeed", animSpeed);
    v.Field("enabledRotation", enabledRotation);
    v.Field("animChildOnlyMoving", animChildOnlyMoving);
}

void BasicAnimator::Awake() {
    animEnabled = enabledByDefault;
    // Leaving here keeps the member defaults, which apply if SetAnimEnabled turns the motion on
    // later.
    if (!enabledByDefault) return;
    limits = {limitMin, limitMax};
    eAnimSpeedY = animSpeed;
    duration = engine::Random::Range(0.75f, 1.25f);
}

float BasicAnimator::Smoothstep(float a, float b, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return a + (b - a) * (3.0f * u * u - 2.0f * u * u * u);
}

void BasicAnimator::Update() {
    if (!animEnabled) return;
    engine::Transform* self = transform();
    if (!inited) {
        start = self->localPosition();
        inited = true;
    }
    const float dt = engine::Time::deltaTime();
    t += dt * eAnimSpeedY;
    if (t < duration) {
        // Falling reads the phase backwards: with duration 1.2 and t 0.3, u is 0.9, which eases to
        // 0.972 of the way up.
        const float u = sign > 0 ? t : duration - t;
        const float h = Smoothstep(limits.x, limits.y, u);
        auto lift = [h](engine::Transform* tr) {
            glm::vec3 p = tr->localPosition();
            p.y = h;
            tr->SetLocalPosition(p);
        };
        lift(self);
        if (animChildOnlyMoving) lift(animChildOnlyMoving->transform());
    } else {
        // The frame that flips writes no height, and any phase beyond the half-cycle is dropped.
        t = 0.0f;
        sign = -sign;
    }
    if (enabledRotation) self->Rotate(glm::vec3(0.0f, dt * eRotationSpeed, 0.0f));
}

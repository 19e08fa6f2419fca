// BasicAnimator: makes a prop bob up and down between two local heights (eased at both ends)
// and spin about its own vertical axis, as pick-ups lying in a level do.
//
// The phase t runs at `eAnimSpeedY` per second over a half-cycle of `duration` phase units,
// after which the direction flips. The eased height is taken at the phase itself, not at the
// phase divided by `duration`: a half-cycle longer than 1 rests at the end height for the
// rest of it, a shorter one turns back before reaching it. Either way the motion has no jump.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BasicAnimator : public engine::Behaviour {
public:
    static constexpr float eRotationSpeed = 30.0f;  // degrees per second

    // -- data
    bool enabledByDefault = false;  // animate from the start
    float limitMin = 0.0f;          // low local height (taken when enabled by default)
    float limitMax = 0.0f;          // high local height (taken when enabled by default)
    float animSpeed = 0.0f;         // phase speed per second (taken when enabled by default)
    bool enabledRotation = true;    // spin about the local vertical axis
    engine::Ref<engine::GameObject> animChildOnlyMoving;  // also gets the height, if set

    // -- state
    float t = 0.0f;                 // phase
    float duration = 1.0f;          // half-cycle in phase units
    glm::vec3 start{0.0f};          // local position when the animation first ran
    bool inited = false;            // `start` has been taken
    int sign = 1;                   // 1 rising, -1 falling
    float eAnimSpeedY = 1.25f;      // phase speed in use
    glm::vec2 limits{0.35f, 1.0f};  // low and high local height in use

    void Fields(engine::FieldVisitor& v) override;

    // -- creation: takes the data's limits, speed and a random half-cycle when enabled by default
    void Awake() override;
    // -- per frame
    void Update() override;

    bool AnimEnabled() const { return animEnabled; }
    void SetAnimEnabled(bool on) { animEnabled = on; }
    void setLimits(float min, float max = 1.0f) { limits = {min, max}; }

    // a + (b - a)(3u² - 2u³) with u clamped to [0, 1].
    static float Smoothstep(float a, float b, float u);

private:
    bool animEnabled = false;
};

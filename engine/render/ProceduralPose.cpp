/*
 * Computes an object's pose from a name and a clip time alone, keeping no state between calls.
 * KindOf picks the motion by searching the name, Evaluate gives its offset, angles and scale, and
 * Matrix combines them. Idle, Walk and Jump repeat with the fractional part of the time, while
 * Attack, Die and Hurt clamp it and hold their end pose.
 */
#include "engine/render/ProceduralPose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Whether `name` holds `word` (lower case), ignoring the case of `name`; no copy is made, as
// the renderer asks this for every animator every frame.
bool Contains(std::string_view name, std::string_view word) {
    return std::search(name.begin(), name.end(), word.begin(), word.end(), [](char n, char w) {
               // The cast is needed because tolower is undefined for negative char values, which
               // non-ASCII bytes can be.
               return char(std::tolower(static_cast<unsigned char>(n))) == w;
           }) != name.end();
}

// Eases from 0 at a to 1 at b and stays flat outside, so a must be below b. Smooth(0.35, 0.5,
// 0.425) is 0.5.
float Smooth(float a, float b, float t) {
    float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float Fract(float t) {
    // floor rounds down, so negative times wrap as well: -0.25 gives 0.75.
    return t - std::floor(t);
}

}  // namespace

// The first match wins, so the order of the tests matters: "RunAttack" is an Attack, because that
// test comes before Walk.
ProceduralPose::Kind ProceduralPose::KindOf(std::string_view poseName) {
    const std::string_view s = poseName;
    if (Contains(s, "die") || Contains(s, "death") || Contains(s, "dead") || Contains(s, "fall"))
        return Kind::Die;
    if (Contains(s, "attack") || Contains(s, "strike") || Contains(s, "cast")) return Kind::Attack;
    if (Contains(s, "walk") || Contains(s, "run") || Contains(s, "move") || Contains(s, "chase"))
        return Kind::Walk;
    if (Contains(s, "hit") || Contains(s, "hurt") || Contains(s, "damage")) return Kind::Hurt;
    if (Contains(s, "jump")) return Kind::Jump;
    if (Contains(s, "idle")) return Kind::Idle;
    return Kind::None;
}

ProceduralPose::Pose ProceduralPose::Evaluate(Kind kind, float t) {
    const float tau = glm::two_pi<float>();
    Pose p;
    switch (kind) {
        case Kind::None:
            break;
        case Kind::Idle: {
            float b = std::sin(tau * Fract(t));
            // Width shrinks as height grows: at t = 0.25 the body is 1.025 tall and 0.988 wide.
            p.scale = {1.0f - 0.012f * b, 1.0f + 0.025f * b, 1.0f - 0.012f * b};
            break;
        }
        case Kind::Walk: {
            // Two steps per cycle: a bump up on each, a sway from foot to foot.
            float phase = Fract(t);
            // The absolute value peaks at phases 0.25 and 0.75, giving two bumps, while the signed
            // sine below leans once to each side.
            float step = std::abs(std::sin(tau * phase));
            p.offset.y = 0.08f * step;
            p.euler = {7.0f, 0.0f, 5.0f * std::sin(tau * phase)};
            // Strongest between bumps, when step is 0: height 0.96, width 1.02.
            float squash = 0.04f * (1.0f - step);
            p.scale = {1.0f + 0.5f * squash, 1.0f - squash, 1.0f + 0.5f * squash};
            break;
        }
        case Kind::Attack: {
            float c = std::clamp(t, 0.0f, 1.0f);
            // The three ramps follow one another. Pitch is -14 degrees at 0.35 and -14 + 36 = 22
            // at 0.5; recover then brings k to 0, so the clip ends in the rest pose.
            float windUp = Smooth(0.0f, 0.35f, c);
            float strike = Smooth(0.35f, 0.5f, c);
            float recover = Smooth(0.55f, 1.0f, c);
            float pitch = -14.0f * windUp + 36.0f * strike;  // back, then forward past upright
            float reach = 0.35f * strike;
            float stretch = -0.06f * windUp + 0.14f * strike;
            float k = 1.0f - recover;
            p.euler.x = pitch * k;
            p.offset.z = reach * k;
            p.scale = {1.0f - 0.5f * stretch * k, 1.0f + stretch * k, 1.0f - 0.5f * stretch * k};
            break;
        }
        case Kind::Die: {
            // Falls over backwards in the first 60 % of the clip and stays down.
            float c = std::clamp(t / 0.6f, 0.0f, 1.0f);
            // Fast at first, then slowing: at t = 0.3, c is 0.5 and fall 0.875, already 77 degrees
            // over.
            float fall = 1.0f - (1.0f - c) * (1.0f - c) * (1.0f - c);
            // A squash pulse that peaks at 0.75 and is gone at 1. It uses t because c stops
            // changing at 0.6.
            float land = Smooth(0.55f, 0.75f, std::clamp(t, 0.0f, 1.0f)) *
                         (1.0f - Smooth(0.75f, 1.0f, std::clamp(t, 0.0f, 1.0f)));
            p.euler.x = -88.0f * fall;
            p.offset.y = -0.05f * fall;
            p.scale = {1.0f + 0.08f * land, 1.0f - 0.12f * land, 1.0f + 0.08f * land};
            break;
        }
        case Kind::Hurt: {
            float c = std::clamp(t, 0.0f, 1.0f);
            // Half a sine wave, so the flinch starts and ends at rest and is strongest at 0.5.
            float k = std::sin(glm::pi<float>() * c);
            p.euler.x = -12.0f * k;
            p.scale = {1.0f + 0.05f * k, 1.0f - 0.08f * k, 1.0f + 0.05f * k};
            break;
        }
        case Kind::Jump: {
            float phase = Fract(t);
            float h = std::sin(glm::pi<float>() * phase);
            p.offset.y = 0.6f * h;
            // Squaring makes the squash fade quickly after take-off: 0.12 on the ground, but 0.03
            // at half height.
            float squash = 0.12f * (1.0f - h) * (1.0f - h);
            p.scale = {1.0f + 0.5f * squash, 1.0f - squash, 1.0f + 0.5f * squash};
            break;
        }
    }
    return p;
}

glm::mat4 ProceduralPose::Matrix(const Pose& pose) {
    // Scale acts first, along the object's own axes, then the rotation about its origin, then the
    // offset. Another order would skew the squash or swing the offset.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pose.offset);
    m *= glm::mat4_cast(Transform::FromEuler(pose.euler));
    return glm::scale(m, pose.scale);
}

}  // namespace engine

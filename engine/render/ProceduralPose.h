// ProceduralPose: the drawn motion of an animated object, worked out from its animator's pose
// name and normalised time, since the game's models are built from primitives and have no
// skeletons. The pose is a bob, lean and squash of the whole object about its origin (the
// feet): walking bobs twice per cycle and leans forward, idling breathes, attacking winds up
// and lunges, dying falls over backwards, a hit flinches. It is applied at draw time only;
// the object's Transform never changes.
//
// Pose names are matched loosely, ignoring case: "Walk", "Run", "Move", "Chase"; "Idle";
// "Attack", "Strike", "Cast"; "Die", "Death", "Dead", "Fall"; "Hit", "Hurt", "Damage";
// "Jump"; anything else stands still.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class ProceduralPose {
public:
    enum class Kind { None, Idle, Walk, Attack, Die, Hurt, Jump };

    struct Pose {
        glm::vec3 offset{0.0f};  // local units
        glm::vec3 euler{0.0f};   // degrees, as Transform writes them
        glm::vec3 scale{1.0f};
    };

    static Kind KindOf(std::string_view poseName);
    // The pose at a point of the clip: the fractional part of `normalizedTime` is the place in
    // a looping clip; clips that end hold their last pose from 1 on.
    static Pose Evaluate(Kind kind, float normalizedTime);
    // The pose as a matrix in the object's own space.
    static glm::mat4 Matrix(const Pose& pose);
};

}  // namespace engine

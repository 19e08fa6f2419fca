// sMapObjectInfo: what the theme switch keeps of a placed prop while it swaps the theme: the
// resource name to load from the next theme's folder, and where the prop stood.
#pragma once

#include <string>

#include <glm/vec3.hpp>

struct sMapObjectInfo {
    std::string objName;  // resource name of the prop, without the counter of a copy
    glm::vec3 pos{0.0f};  // world position
    glm::vec3 rot{0.0f};  // world Euler angles, degrees

    // `n` is the prop's object name. It is split at every "(" and " ", empty pieces dropped;
    // with two or more pieces the first is the resource name ("Tall (2)" and "Tall(2)" give
    // "Tall"), otherwise the name is used as it stands (" Tall" stays " Tall").
    sMapObjectInfo(const std::string& n, const glm::vec3& p, const glm::vec3& r);
};

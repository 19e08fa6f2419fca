// What every variant of the horde scenes shares: the scene's own rules (ground, the hero's path,
// where mobs stand and come back), the run's options and the counters each line reports.
// bench/README.md describes the scenes.
#pragma once

#include <random>
#include <string>

#include <glm/glm.hpp>

namespace horde {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec3 kGroundSize{200.0f, 1.0f, 400.0f};  // top at y = 0
constexpr glm::vec3 kHeroStart{0.0f, 0.0f, -190.0f};    // the object's origin is at its feet
constexpr float kTargetLead = 3.0f, kTargetSpeed = 2.0f;
constexpr float kHeroTurn = 3.0f, kHeroTopSpeed = 10.0f;
constexpr unsigned kSeed = 12345;

struct Options {
    bool quick = false;
    bool kinematic = false;  // the engine variant's mobs as kinematic bodies (no separation)
    bool dynamic = false;    // ... as plain dynamic bodies
    int onlyN = 0;
    int scene = -1;    // -1: both; 0: horde; 1: horde-ring
    int variant = -1;  // -1: both; 0: engine; 1: game
    int warmup = 300, frames = 3000;
    int pairs = 0;           // > 0: that many runs of each variant, alternating (main.cpp)
    bool window = false;     // draw the game's scene in a window instead of measuring
    std::string screenshot;  // with window: the last frame goes to this PNG file
};

struct Counters {
    long long shots = 0, kills = 0, strikes = 0;
};

glm::vec3 Flat(glm::vec3 v);

// The hero's path: a target that starts ahead and moves along +z; the hero turns toward it at
// a bounded rate and runs faster the further behind it is.
class HeroPath {
public:
    explicit HeroPath(const glm::vec3& start);
    // The hero's velocity for this frame, from where it stands.
    glm::vec3 Velocity(const glm::vec3& position, float dt);
    float heading() const { return _heading; }

private:
    glm::vec3 _target;
    float _heading = 0.0f;  // radians about +y, 0 along +z
};

// Where mobs stand at the start and where killed ones come back, from one fixed seed.
class Placement {
public:
    bool ring = false;
    glm::vec3 Start(int index);                    // the i-th mob's first place
    glm::vec3 Respawn(const glm::vec3& hero);      // a killed mob's next place
    glm::vec3 RingPoint(const glm::vec3& around);  // 8 to 40 units around, on the ground

private:
    float Uniform(float lo, float hi);
    std::mt19937 _random{kSeed};
};

// The game's layer of that name, or exit with status 2 naming it.
int Layer(const char* name);

}  // namespace horde

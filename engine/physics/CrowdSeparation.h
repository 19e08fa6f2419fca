// CrowdSeparation: pushes overlapping crowd bodies apart, for the physics world's crowd step
// (Rigidbody "crowd"). Crowd bodies never meet in Bullet, so this is all that keeps a horde
// from walking through itself.
//
// Each step the world hands in every crowd body as a member: a segment with a radius (a
// capsule's axis, or a sphere's centre twice), its velocity, inverse mass (0: kinematic, it
// pushes and is not pushed), free axes, and whether it moved. Separate() then finds the pairs
// that overlap through a uniform grid hashed into a table, with cells as large as the largest
// member along each axis, so that a member's neighbours all lie in the 27 cells around its
// own. Each pair is pushed apart along the line between the nearest points of their
// segments by the depth of the overlap, shared in inverse proportion to their masses, and
// the speed at which they close is taken out of their velocities (a contact without bounce),
// with friction against their sliding along each other.
//
// Only members that moved, or were pushed, look for neighbours: a crowd at rest costs one
// pass to place it in the grid. The storage grows to the largest crowd seen (or the room
// reserved) and is reused, so a steady crowd allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class CrowdSeparation {
public:
    struct Member {
        glm::vec3 a{0.0f}, b{0.0f};  // the ends of its segment, in the world
        float radius = 0.0f;
        glm::vec3 velocity{0.0f};
        glm::vec3 free{1.0f};  // 1 on the axes it may be pushed along, 0 on frozen ones
        float inverseMass = 0.0f;
        float friction = 0.5f;  // multiplied by the other's for their contact, as Bullet does
        bool awake = false;     // moved this step, or was pushed in the last: looks for neighbours
        // -- what Separate did to it
        glm::vec3 shift{0.0f};
        bool pushed = false;
    };

    // Room for `members` members, so that a crowd reaching a new high grows nothing.
    void Reserve(std::size_t members);
    void Clear() { _members.clear(); }
    // Its index among this step's members.
    int Add(const Member& m);
    Member& operator[](int i) { return _members[std::size_t(i)]; }
    std::size_t size() const { return _members.size(); }

    // `iterations` passes over the awake members, each pushing every overlapping pair apart.
    void Separate(int iterations);

private:
    void PlaceInGrid();
    void Resolve(int i, int j);
    uint32_t Bucket(const glm::ivec3& cell) const;
    static uint32_t BucketsFor(std::size_t members);

    std::vector<Member> _members;
    std::vector<glm::ivec3> _cells;      // each member's cell
    std::vector<int> _walked;            // the last pass in which a member looked around
    std::vector<uint32_t> _bucketStart;  // members of bucket k: _sorted[start[k], start[k+1])
    std::vector<int> _sorted;
    glm::vec3 _cellSize{1.0f};
    glm::ivec3 _lowest{0}, _highest{0};  // the range of occupied cells
    uint32_t _bucketMask = 0;
};

}  // namespace engine

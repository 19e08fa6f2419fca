// CrowdSeparation: pushes overlapping crowd bodies apart, for the physics world's crowd step
// (Rigidbody "crowd"). Crowd bodies never meet in Bullet, so this is all that keeps a horde
// from walking through itself.
//
// Each step the world hands in every crowd body as a member: a segment with a radius (a
// capsule's axis, or a sphere's centre twice), its velocity, inverse mass (0: kinematic, it
// pushes and is not pushed), free axes, and whether it moved. Separate() then finds the pairs
// that overlap through a uniform grid, with cells as large as the largest member along each
// axis, so that a member's neighbours all lie in the 27 cells around its own. While the
// occupied cells span a small box (a horde round the hero), each of them has a bucket of its
// own, in z, y, x order, so that a row of three cells is one run of the sorted members; a
// crowd spread far apart (along a long track) is hashed into a table instead. The members are
// kept in that sorted order while they are pushed, next to their neighbours in memory, and a
// compact box per member turns most neighbours in the grid away before their data is read.
// Each pair is pushed apart along the line between the nearest points of their segments by
// the depth of the overlap, shared in inverse proportion to their masses, and the speed at
// which they close is taken out of their velocities (a contact without bounce), with friction
// against their sliding along each other.
//
// Only members that moved, or were pushed, look for neighbours: a crowd at rest costs one
// pass to place it in the grid. The storage grows to the largest crowd seen (or the capacity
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

    // Capacity for `members` members, so that a crowd reaching a new high grows nothing.
    void Reserve(std::size_t members);
    void Clear();
    // Its index among this step's members.
    int Add(const Member& m);
    // Member i as added, wherever Separate keeps it.
    Member& operator[](int i) { return _members[_slotOf[std::size_t(i)]]; }
    std::size_t size() const { return _members.size(); }

    // `iterations` passes over the awake members, each pushing every overlapping pair apart.
    void Separate(int iterations);

private:
    // What the search for neighbours reads of the member in a slot.
    struct Slot {
        glm::vec3 low{0.0f};  // the box round its segment
        float radius = 0.0f;
        glm::vec3 high{0.0f};
        int walked = -1;  // the last pass in which it looked around
    };

    void PlaceInGrid();
    void Gather();
    void LookAround(uint32_t s, int pass);
    void Meet(uint32_t s, uint32_t t, int pass);
    void Resolve(uint32_t s, uint32_t t);
    static void FitBox(Slot& slot, const Member& m);
    uint32_t Bucket(const glm::ivec3& cell) const;
    uint32_t CellIndex(const glm::ivec3& cell) const;
    uint32_t HashedCell(const glm::ivec3& cell) const;
    static uint32_t HashBucketsFor(std::size_t members);
    static uint32_t DenseCellsFor(std::size_t members);

    std::vector<Member> _members;   // as added, then in slot order from PlaceInGrid on
    std::vector<uint32_t> _slotOf;  // member i is in slot _slotOf[i]
    std::vector<Slot> _slots;
    std::vector<glm::ivec3> _cells;      // each member's cell, then each slot's
    std::vector<uint32_t> _bucketStart;  // the slots of bucket k: [start[k], start[k+1])
    std::vector<Member> _sortedMembers;  // where Gather puts the members and their cells
    std::vector<glm::ivec3> _sortedCells;
    glm::vec3 _cellSize{1.0f};
    glm::ivec3 _lowest{0}, _highest{0};  // the range of occupied cells
    bool _dense = false;                 // a bucket for each cell in the range, else hashed
    glm::uvec3 _span{0u};                // the range's size in cells, when dense
    uint32_t _bucketMask = 0;            // when hashed
};

}  // namespace engine

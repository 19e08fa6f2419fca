#include "engine/physics/CrowdSeparation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The grid's cells along each axis stop this far from the origin: a member thrown beyond (a
// force of 1e10 in the data) or at a position that is no number shares the last cell with
// everyone else out there, instead of a cell index past int range. Kept well inside int, so
// that a cell's neighbours (one either side) are in range too.
constexpr float kFarthestCell = float(1 << 30);

glm::ivec3 CellOf(const glm::vec3& centre, const glm::vec3& cellSize) {
    glm::vec3 cell = glm::floor(centre / cellSize);
    for (int axis = 0; axis < 3; ++axis) {
        float& c = cell[axis];
        if (!(c >= -kFarthestCell)) c = -kFarthestCell;  // NaN too
        if (c > kFarthestCell) c = kFarthestCell;
    }
    return glm::ivec3(cell);
}

// The nearest points c1 and c2 of the segments p1-q1 and p2-q2.
void NearestPoints(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                   const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kPoint = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kPoint && e <= kPoint) {
        // two points
    } else if (a <= kPoint) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kPoint) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denominator = a * e - b * b;
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// The direction two members on top of each other are pushed apart along: the first axis
// both may move on, so that the outcome does not depend on rounding.
glm::vec3 FallbackNormal(const glm::vec3& freeA, const glm::vec3& freeB) {
    for (int axis : {0, 2, 1})
        if (freeA[axis] > 0.0f || freeB[axis] > 0.0f) {
            glm::vec3 n(0.0f);
            n[axis] = 1.0f;
            return n;
        }
    return {1.0f, 0.0f, 0.0f};
}

}  // namespace

void CrowdSeparation::Clear() {
    _members.clear();
    _slotOf.clear();
}

int CrowdSeparation::Add(const Member& m) {
    _slotOf.push_back(uint32_t(_members.size()));
    _members.push_back(m);
    Member& added = _members.back();
    added.shift = glm::vec3(0.0f);
    added.pushed = false;
    return int(_members.size()) - 1;
}

void CrowdSeparation::Reserve(std::size_t members) {
    _members.reserve(members);
    _slotOf.reserve(members);
    _slots.reserve(members);
    _cells.reserve(members);
    _sortedMembers.reserve(members);
    _sortedCells.reserve(members);
    _bucketStart.reserve(std::max(HashBucketsFor(members), DenseCellsFor(members)) + 1);
}

uint32_t CrowdSeparation::HashBucketsFor(std::size_t members) {
    uint32_t buckets = 16;
    while (buckets < 2 * members) buckets *= 2;
    return buckets;
}

// The most cells a range may hold and still have a bucket each: a few per member, so that
// clearing and counting the buckets costs little next to the search it saves.
uint32_t CrowdSeparation::DenseCellsFor(std::size_t members) {
    return uint32_t(8 * members + 256);
}

uint32_t CrowdSeparation::CellIndex(const glm::ivec3& cell) const {
    const glm::uvec3 c(cell - _lowest);
    return (c.z * _span.y + c.y) * _span.x + c.x;
}

uint32_t CrowdSeparation::HashedCell(const glm::ivec3& cell) const {
    const uint32_t h =
        uint32_t(cell.x) * 73856093u ^ uint32_t(cell.y) * 19349663u ^ uint32_t(cell.z) * 83492791u;
    return h & _bucketMask;
}

uint32_t CrowdSeparation::Bucket(const glm::ivec3& cell) const {
    return _dense ? CellIndex(cell) : HashedCell(cell);
}

inline void CrowdSeparation::FitBox(Slot& slot, const Member& m) {
    slot.low = glm::min(m.a, m.b);
    slot.high = glm::max(m.a, m.b);
}

void CrowdSeparation::PlaceInGrid() {
    const std::size_t n = _members.size();
    // Cells as large as the largest member along each axis: a member overlaps only members
    // whose centres are at most one cell away on every axis.
    glm::vec3 largest(0.0f);
    for (const Member& m : _members)
        largest = glm::max(largest, glm::abs(m.b - m.a) + 2.0f * m.radius);
    _cellSize = glm::max(largest, glm::vec3(1e-3f));
    _cells.resize(n);
    _lowest = glm::ivec3(INT32_MAX);
    _highest = glm::ivec3(INT32_MIN);
    for (std::size_t i = 0; i < n; ++i) {
        const Member& m = _members[i];
        _cells[i] = CellOf((m.a + m.b) * 0.5f, _cellSize);
        _lowest = glm::min(_lowest, _cells[i]);
        _highest = glm::max(_highest, _cells[i]);
    }
    // The range's size, counted so that no product can overflow.
    const int64_t most = DenseCellsFor(n);
    const int64_t x = int64_t(_highest.x) - _lowest.x + 1, y = int64_t(_highest.y) - _lowest.y + 1,
                  z = int64_t(_highest.z) - _lowest.z + 1;
    _dense = x <= most && y <= most / x && z <= most / (x * y);
    uint32_t buckets;
    if (_dense) {
        _span = glm::uvec3(uint32_t(x), uint32_t(y), uint32_t(z));
        buckets = _span.x * _span.y * _span.z;
    } else {
        buckets = HashBucketsFor(n);
        _bucketMask = buckets - 1;
    }
    std::vector<uint32_t>& start = _bucketStart;
    // Capacity for the most buckets a crowd of this size can have (a crowd spreading out over the
    // track, then closing in) once, so that the storage grows with the crowd, not its extent.
    if (start.capacity() < std::size_t(most) + 1) start.reserve(std::size_t(most) + 1);
    start.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++start[Bucket(_cells[i]) + 1];
    for (uint32_t k = 0; k < buckets; ++k) start[k + 1] += start[k];
    // Counting sort; members stay in their order within a bucket.
    for (std::size_t i = 0; i < n; ++i) _slotOf[i] = start[Bucket(_cells[i])]++;
    for (uint32_t k = buckets; k > 0; --k) start[k] = start[k - 1];
    start[0] = 0;
    Gather();
}

// Moves the members and their cells into their slots.
void CrowdSeparation::Gather() {
    const std::size_t n = _members.size();
    _sortedMembers.resize(n);
    _sortedCells.resize(n);
    _slots.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t s = _slotOf[i];
        _sortedMembers[s] = _members[i];
        _sortedCells[s] = _cells[i];
        Slot& slot = _slots[s];
        slot.radius = _members[i].radius;
        slot.walked = -1;
        FitBox(slot, _members[i]);
    }
    _members.swap(_sortedMembers);
    _cells.swap(_sortedCells);
}

void CrowdSeparation::Separate(int iterations) {
    if (_members.size() < 2) return;
    bool anyAwake = false;
    for (const Member& m : _members) anyAwake = anyAwake || m.awake;
    if (!anyAwake) return;
    PlaceInGrid();
    for (int pass = 0; pass < iterations; ++pass)
        // In the order the members were added: the order of the pushes decides the outcome.
        for (uint32_t s : _slotOf) {
            if (!_members[s].awake) continue;
            _slots[s].walked = pass;
            LookAround(s, pass);
        }
}

// Resolves the pair if their boxes overlap, unless the other already did in this pass (it
// looked around before this one did, as it was added earlier) or it is the member itself:
// a member marks its slot before it looks around, so one test keeps both out.
inline void CrowdSeparation::Meet(uint32_t s, uint32_t t, int pass) {
    const Slot& p = _slots[s];
    const Slot& q = _slots[t];
    const float reach = p.radius + q.radius;
    const glm::vec3 gap = glm::max(p.low - q.high, q.low - p.high);
    // Most neighbours fail one of these at random: one branch for all of them.
    const bool skip = (q.walked == pass) | (gap.x >= reach) | (gap.y >= reach) | (gap.z >= reach);
    if (!skip) Resolve(s, t);
}

void CrowdSeparation::LookAround(uint32_t s, int pass) {
    // The cells around its own that hold anyone (a crowd on flat ground fills one layer of
    // cells: 9 to look at instead of 27).
    const glm::ivec3 home = _cells[s];
    const glm::ivec3 from = glm::max(home - 1, _lowest), to = glm::min(home + 1, _highest);
    if (_dense) {
        // A row of cells is one run of slots; the next row starts a row of the range later.
        const uint32_t width = uint32_t(to.x - from.x) + 1;
        uint32_t layer = CellIndex(from);
        for (int z = from.z; z <= to.z; ++z, layer += _span.x * _span.y) {
            uint32_t row = layer;
            for (int y = from.y; y <= to.y; ++y, row += _span.x)
                for (uint32_t t = _bucketStart[row], end = _bucketStart[row + width]; t < end; ++t)
                    Meet(s, t, pass);
        }
        return;
    }
    for (int z = from.z; z <= to.z; ++z)
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x) {
                const glm::ivec3 cell(x, y, z);
                const uint32_t k = HashedCell(cell);
                for (uint32_t t = _bucketStart[k]; t < _bucketStart[k + 1]; ++t)
                    if (_cells[t] == cell) Meet(s, t, pass);  // not another cell in the bucket
            }
}

// Two members whose boxes overlap.
void CrowdSeparation::Resolve(uint32_t s, uint32_t t) {
    Member& p = _members[s];
    Member& q = _members[t];
    const float w = p.inverseMass + q.inverseMass;
    if (w <= 0.0f) return;  // two kinematic members
    const float reach = p.radius + q.radius;
    glm::vec3 onP, onQ;
    NearestPoints(p.a, p.b, q.a, q.b, onP, onQ);
    const glm::vec3 between = onQ - onP;
    const float distance2 = glm::dot(between, between);
    if (distance2 >= reach * reach) return;
    const float distance = std::sqrt(distance2);
    const glm::vec3 n = distance > 1e-6f ? between / distance : FallbackNormal(p.free, q.free);
    const float depth = reach - distance;
    const glm::vec3 moveP = -n * (depth * p.inverseMass / w) * p.free;
    const glm::vec3 moveQ = n * (depth * q.inverseMass / w) * q.free;
    p.a += moveP;
    p.b += moveP;
    p.shift += moveP;
    q.a += moveQ;
    q.b += moveQ;
    q.shift += moveQ;
    FitBox(_slots[s], p);
    FitBox(_slots[t], q);
    const float closing = glm::dot(q.velocity - p.velocity, n);
    if (closing < 0.0f) {
        const float impulse = -closing / w;
        p.velocity -= n * (impulse * p.inverseMass) * p.free;
        q.velocity += n * (impulse * q.inverseMass) * q.free;
        // Friction, as Bullet's contacts have it: the sliding of one along the other slows by
        // at most the combined friction times the push that stopped them closing.
        const glm::vec3 relative = q.velocity - p.velocity;
        const glm::vec3 sliding = relative - n * glm::dot(relative, n);
        const float speed = glm::length(sliding);
        if (speed > 1e-6f) {
            const float grip = std::min(speed / w, p.friction * q.friction * impulse);
            const glm::vec3 along = sliding / speed;
            p.velocity += along * (grip * p.inverseMass) * p.free;
            q.velocity -= along * (grip * q.inverseMass) * q.free;
        }
    }
    for (Member* m : {&p, &q})
        if (m->inverseMass > 0.0f) m->pushed = m->awake = true;
}

}  // namespace engine

#include "engine/physics/CrowdSeparation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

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

int CrowdSeparation::Add(const Member& m) {
    _members.push_back(m);
    Member& added = _members.back();
    added.shift = glm::vec3(0.0f);
    added.pushed = false;
    return int(_members.size()) - 1;
}

void CrowdSeparation::Reserve(std::size_t members) {
    _members.reserve(members);
    _cells.reserve(members);
    _walked.reserve(members);
    _sorted.reserve(members);
    _bucketStart.reserve(BucketsFor(members) + 1);
}

uint32_t CrowdSeparation::BucketsFor(std::size_t members) {
    uint32_t buckets = 16;
    while (buckets < 2 * members) buckets *= 2;
    return buckets;
}

uint32_t CrowdSeparation::Bucket(const glm::ivec3& cell) const {
    const uint32_t h =
        uint32_t(cell.x) * 73856093u ^ uint32_t(cell.y) * 19349663u ^ uint32_t(cell.z) * 83492791u;
    return h & _bucketMask;
}

void CrowdSeparation::PlaceInGrid() {
    const std::size_t n = _members.size();
    // Cells as large as the largest member along each axis: a member overlaps only members
    // whose centres are at most one cell away on every axis.
    glm::vec3 largest(0.0f);
    for (const Member& m : _members)
        largest = glm::max(largest, glm::abs(m.b - m.a) + 2.0f * m.radius);
    _cellSize = glm::max(largest, glm::vec3(1e-3f));
    const uint32_t buckets = BucketsFor(n);
    _bucketMask = buckets - 1;
    _cells.resize(n);
    _walked.assign(n, -1);
    _sorted.resize(n);
    _bucketStart.assign(buckets + 1, 0);
    std::vector<uint32_t>& start = _bucketStart;
    _lowest = glm::ivec3(INT32_MAX);
    _highest = glm::ivec3(INT32_MIN);
    for (std::size_t i = 0; i < n; ++i) {
        const Member& m = _members[i];
        _cells[i] = glm::ivec3(glm::floor((m.a + m.b) * 0.5f / _cellSize));
        _lowest = glm::min(_lowest, _cells[i]);
        _highest = glm::max(_highest, _cells[i]);
        ++start[Bucket(_cells[i]) + 1];
    }
    for (uint32_t k = 0; k < buckets; ++k) start[k + 1] += start[k];
    // Counting sort; members stay in their order within a bucket.
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t k = Bucket(_cells[i]);
        _sorted[start[k]++] = int(i);
    }
    for (uint32_t k = buckets; k > 0; --k) start[k] = start[k - 1];
    start[0] = 0;
}

void CrowdSeparation::Separate(int iterations) {
    if (_members.size() < 2) return;
    bool anyAwake = false;
    for (const Member& m : _members) anyAwake = anyAwake || m.awake;
    if (!anyAwake) return;
    PlaceInGrid();
    const int n = int(_members.size());
    for (int pass = 0; pass < iterations; ++pass) {
        for (int i = 0; i < n; ++i) {
            if (!_members[std::size_t(i)].awake) continue;
            _walked[std::size_t(i)] = pass;
            // The cells around its own that hold anyone (a crowd on flat ground fills one
            // layer of cells: 9 to look at instead of 27).
            const glm::ivec3 home = _cells[std::size_t(i)];
            const glm::ivec3 from = glm::max(home - 1, _lowest), to = glm::min(home + 1, _highest);
            for (int z = from.z; z <= to.z; ++z)
                for (int y = from.y; y <= to.y; ++y)
                    for (int x = from.x; x <= to.x; ++x) {
                        const glm::ivec3 cell(x, y, z);
                        const uint32_t k = Bucket(cell);
                        for (uint32_t s = _bucketStart[k]; s < _bucketStart[k + 1]; ++s) {
                            const int j = _sorted[s];
                            // Another cell sharing the bucket, or a pair the other member
                            // already resolved in this pass.
                            if (j == i || _cells[std::size_t(j)] != cell) continue;
                            if (j < i && _walked[std::size_t(j)] == pass) continue;
                            Resolve(i, j);
                        }
                    }
        }
    }
}

void CrowdSeparation::Resolve(int i, int j) {
    Member& p = _members[std::size_t(i)];
    Member& q = _members[std::size_t(j)];
    const float w = p.inverseMass + q.inverseMass;
    if (w <= 0.0f) return;  // two kinematic members
    const float reach = p.radius + q.radius;
    // Boxes apart (most neighbours in the grid): no overlap.
    const glm::vec3 gap =
        glm::max(glm::min(p.a, p.b) - glm::max(q.a, q.b), glm::min(q.a, q.b) - glm::max(p.a, p.b));
    if (gap.x >= reach || gap.y >= reach || gap.z >= reach) return;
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

/*
 * Builds the named primitives and manages the data, bounds, id and version of every mesh.
 * Primitive() finds a builder by name; the builder makes an indexed Shape, Flatten() splits it
 * into separate triangles and fills the Mesh through its setters, and the result is kept for later
 * calls. Round shapes start as rings that Revolve() joins, leaving the winding to Flatten(). Ids
 * come from one process-wide counter, while a version counts the changes to one mesh.
 */
#include "engine/view/Mesh.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Atomic, so meshes constructed on different threads still get different ids. Counting starts at
// 1.
std::atomic<uint64_t> g_nextMeshId{1};

// Indexed geometry before flattening: positions, texture coordinates and triangles.
struct Shape {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Add(const glm::vec3& p, const glm::vec2& t) {
        positions.push_back(p);
        uv.push_back(t);
        return uint32_t(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }
};

// One ring of a surface of revolution about the Y axis.
struct ProfileRing {
    float y;
    float radius;
};

// A surface of revolution through the rings (top to bottom), with flat caps where asked.
Shape Revolve(const std::vector<ProfileRing>& rings, int segments, bool capTop, bool capBottom) {
    Shape s;
    const int n = int(rings.size());
    std::vector<uint32_t> first(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        first[size_t(i)] = uint32_t(s.positions.size());
        // One vertex more than there are segments: the last lies on the first in space but has u =
        // 1 instead of 0, so the texture does not run backwards across the seam. 16 segments give
        // 17 vertices per ring.
        for (int j = 0; j <= segments; ++j) {
            float phi = glm::two_pi<float>() * float(j) / float(segments);
            glm::vec3 p{rings[size_t(i)].radius * std::cos(phi), rings[size_t(i)].y,
                        rings[size_t(i)].radius * std::sin(phi)};
            // v follows the ring's index, not its height: three rings get 1, 0.5 and 0. At least
            // two rings are needed, as one would divide by zero.
            s.Add(p, {float(j) / float(segments), 1.0f - float(i) / float(n - 1)});
        }
    }
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = first[size_t(i)] + uint32_t(j), b = a + 1;
            uint32_t c = first[size_t(i + 1)] + uint32_t(j), d = c + 1;
            s.Triangle(a, b, d);
            s.Triangle(a, d, c);
        }
    // Caps get their own vertices because the texture lies on them as a disc around (0.5, 0.5)
    // instead of wrapping round the side. Both caps use the same index order, so the top one faces
    // inward until Flatten() turns it.
    auto cap = [&](int ring) {
        const ProfileRing& r = rings[size_t(ring)];
        uint32_t centre = s.Add({0.0f, r.y, 0.0f}, {0.5f, 0.5f});
        uint32_t base = uint32_t(s.positions.size());
        for (int j = 0; j <= segments; ++j) {
            float phi = glm::two_pi<float>() * float(j) / float(segments);
            glm::vec2 c{std::cos(phi), std::sin(phi)};
            s.Add({r.radius * c.x, r.y, r.radius * c.y}, glm::vec2(0.5f) + 0.5f * c);
        }
        for (int j = 0; j < segments; ++j)
            s.Triangle(centre, base + uint32_t(j), base + uint32_t(j) + 1);
    };
    if (capTop) cap(0);
    if (capBottom) cap(n - 1);
    return s;
}

// Rings of a half sphere of `radius` centred at height `cy`, from its pole to its equator
// (upper) or from its equator to its pole (lower), in `steps` bands.
void HemisphereRings(std::vector<ProfileRing>& out, float cy, float radius, int steps, bool upper) {
    for (int k = 0; k <= steps; ++k) {
        float t = float(k) / float(steps);
        // theta is the angle from the upper pole: 0 to 90 degrees for the upper half, 90 to 180
        // for the lower. With cy 0.5 and radius 0.5, the upper half runs from y = 1, radius 0, to
        // y = 0.5, radius 0.5.
        float theta = upper ? t * glm::half_pi<float>() : glm::half_pi<float>() * (1.0f + t);
        out.push_back({cy + radius * std::cos(theta), radius * std::sin(theta)});
    }
}

// Turns indexed geometry into one vertex per triangle corner with the face's normal, and makes
// every triangle wind clockwise seen from outside (the front face of the renderer): the
// shapes are convex around `centre`, so a normal pointing inward means the winding is flipped.
void Flatten(const Shape& s, const glm::vec3& centre, Mesh& mesh, bool orientOutward) {
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> t;
    std::vector<uint32_t> idx;
    for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
        uint32_t a = s.triangles[i], b = s.triangles[i + 1], c = s.triangles[i + 2];
        glm::vec3 pa = s.positions[a], pb = s.positions[b], pc = s.positions[c];
        glm::vec3 cr = glm::cross(pb - pa, pc - pa);
        float len = glm::length(cr);
        // Must come before the division, which would otherwise give an unusable normal. A quad
        // touching a pole loses one of its two triangles here and keeps the other.
        if (len < 1e-7f) continue;  // degenerate (the rings at a pole)
        glm::vec3 normal = cr / len;
        // Compares the normal with the direction from `centre` to the triangle's middle. On the
        // cube's +X face the normal starts as (-1, 0, 0) and the middle has x = 0.5, so the dot
        // product is -0.5 and two corners are swapped.
        if (orientOutward && glm::dot(normal, (pa + pb + pc) / 3.0f - centre) < 0.0f) {
            std::swap(b, c);
            std::swap(pb, pc);
            normal = -normal;
        }
        // Corners are not shared even within a face, so that each can carry its face's normal: the
        // cube's 12 triangles become 36 vertices, and the indices simply count up.
        for (uint32_t k : {a, b, c}) {
            idx.push_back(uint32_t(v.size()));
            v.push_back(s.positions[k]);
            t.push_back(s.uv[k]);
            n.push_back(normal);
        }
    }
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
    mesh.SetUV(std::move(t));
    mesh.SetTriangles(std::move(idx));
}

Shape CubeShape() {
    Shape s;
    // Each face: an outward axis and two in-plane axes.
    const glm::vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : axes) {
        uint32_t base = uint32_t(s.positions.size());
        for (int k = 0; k < 4; ++k) {
            float u = (k == 1 || k == 2) ? 1.0f : 0.0f;
            float w = (k >= 2) ? 1.0f : 0.0f;
            s.Add(0.5f * f[0] + (u - 0.5f) * f[1] + (w - 0.5f) * f[2], {u, w});
        }
        // With the axes above, this order gives inward normals (for +X, Z cross Y is -X), so the
        // cube depends on Flatten() being told to orient outward.
        s.Triangle(base, base + 1, base + 2);
        s.Triangle(base, base + 2, base + 3);
    }
    return s;
}

using Builder = std::function<void(Mesh&)>;

const std::vector<std::pair<std::string, Builder>>& Builders() {
    static const std::vector<std::pair<std::string, Builder>> builders = {
        {"cube", [](Mesh& m) { Flatten(CubeShape(), glm::vec3(0), m, true); }},
        {"sphere",
         [](Mesh& m) {
             std::vector<ProfileRing> rings;
             HemisphereRings(rings, 0.0f, 0.5f, 5, true);
             // Keeping both equators would add a band of no height. 5 + 6 = 11 rings remain,
             // making 10 bands of 32 triangles; Flatten() drops 32 of those 320 at the poles.
             rings.pop_back();  // the equator is the lower half's first ring
             HemisphereRings(rings, 0.0f, 0.5f, 5, false);
             Flatten(Revolve(rings, 16, false, false), glm::vec3(0), m, true);
         }},
        {"capsule",
         [](Mesh& m) {
             // Height 2 and radius 0.5, like a standing character's collider.
             std::vector<ProfileRing> rings;
             HemisphereRings(rings, 0.5f, 0.5f, 4, true);
             // Both equators stay this time, at y = 0.5 and y = -0.5: the band between them is the
             // capsule's straight side.
             HemisphereRings(rings, -0.5f, 0.5f, 4, false);
             Flatten(Revolve(rings, 16, false, false), glm::vec3(0), m, true);
         }},
        {"cylinder",
         [](Mesh& m) {
             // Height 2, radius 0.5.
             Flatten(Revolve({{1.0f, 0.5f}, {-1.0f, 0.5f}}, 12, true, true), glm::vec3(0), m, true);
         }},
        {"cone",
         [](Mesh& m) {
             // Height 1 (apex up at y = 0.5), base radius 0.5.
             Flatten(Revolve({{0.5f, 0.0f}, {-0.5f, 0.5f}}, 12, false, true), glm::vec3(0), m,
                     true);
         }},
        {"plane",
         [](Mesh& m) {
             // 10 by 10 units in XZ, facing up.
             Shape s;
             s.Add({-5, 0, -5}, {0, 0});
             s.Add({-5, 0, 5}, {0, 1});
             s.Add({5, 0, 5}, {1, 1});
             s.Add({5, 0, -5}, {1, 0});
             s.Triangle(0, 1, 2);
             s.Triangle(0, 2, 3);
             // A flat sheet through the centre has no outside to test against, so the corner order
             // alone sets the facing: (0, 0, 10) cross (10, 0, 10) is (0, 100, 0), which is up.
             Flatten(s, glm::vec3(0), m, false);
         }},
        {"quad",
         [](Mesh& m) {
             // 1 by 1 in XY, facing -Z (towards a camera that looks along +Z).
             Shape s;
             s.Add({-0.5f, -0.5f, 0}, {0, 0});
             s.Add({-0.5f, 0.5f, 0}, {0, 1});
             s.Add({0.5f, 0.5f, 0}, {1, 1});
             s.Add({0.5f, -0.5f, 0}, {1, 0});
             s.Triangle(0, 1, 2);
             s.Triangle(0, 2, 3);
             Flatten(s, glm::vec3(0), m, false);
         }},
    };
    return builders;
}

}  // namespace

Mesh::Mesh() : _id(g_nextMeshId++) {}

// _version is left out of the list, so it starts again at 1. The new id keeps a cache from taking
// the copy for its source.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      _vertices(other._vertices),
      _normals(other._normals),
      _colors(other._colors),
      _uv(other._uv),
      _triangles(other._triangles),
      _bounds(other._bounds),
      _id(g_nextMeshId++) {}

void Mesh::SetVertices(std::vector<glm::vec3> v) {
    _vertices = std::move(v);
    if (_vertices.empty()) {
        _bounds = {};
    } else {
        // Starts from a real vertex, not from zero, or a mesh away from the origin would get a box
        // stretched to reach it.
        _bounds.min = _bounds.max = _vertices[0];
        for (const glm::vec3& p : _vertices) {
            _bounds.min = glm::min(_bounds.min, p);
            _bounds.max = glm::max(_bounds.max, p);
        }
    }
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> n) {
    _normals = std::move(n);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    _colors = std::move(c);
    Touch();
}

void Mesh::SetUV(std::vector<glm::vec2> uv) {
    _uv = std::move(uv);
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    _triangles = std::move(indices);
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(_vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        uint32_t a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
        // larger faces pull a shared normal further their way.
        glm::vec3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (glm::vec3& v : n) {
        float len = glm::length(v);
        // A vertex with no usable triangle, or whose faces cancel out, gets an upward normal
        // instead of a division by zero.
        v = len > 0.0f ? v / len : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(n));
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> made;
    // Held while building too, so two threads cannot make the same primitive twice. A builder must
    // therefore not call Primitive() itself.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = made.find(name); it != made.end()) return it->second;
    for (const auto& [n, build] : Builders()) {
        if (n != name) continue;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = n;
        build(*mesh);
        made.emplace(n, mesh);
        return mesh;
    }
    return nullptr;
}

const std::vector<std::string>& Mesh::PrimitiveNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Taken from the builder table, so a primitive added there is also accepted by
        // MeshFilter's name check.
        for (const auto& b : Builders()) out.push_back(b.first);
        return out;
    }();
    return names;
}

}  // namespace engine

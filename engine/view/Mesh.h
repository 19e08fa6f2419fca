// Mesh: triangles on the CPU side (positions, normals, vertex colours, texture coordinates and
// indices), with no GL in it, so headless code and the toolkit can read and recolour meshes.
//
// The procedural primitives ("cube", "sphere", "capsule", "cylinder", "cone", "plane",
// "quad") are shared meshes handed out by name; a MeshFilter copies its shared mesh the first
// time code asks for its own instance. Every change bumps `version`, which tells the renderer
// to upload the mesh again. Primitives are built flat-shaded (one normal per face): that is
// the low-poly look of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);  // a copy is a new mesh (own id, version 1)
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // -- data (each setter bumps the version)
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    // One colour per vertex, or empty (drawn white).
    const std::vector<Color>& colors() const { return _colors; }
    const std::vector<glm::vec2>& uv() const { return _uv; }
    // Three indices per triangle.
    const std::vector<uint32_t>& triangles() const { return _triangles; }
    int vertexCount() const { return int(_vertices.size()); }

    void SetVertices(std::vector<glm::vec3> v);
    void SetNormals(std::vector<glm::vec3> n);
    // An empty list removes the vertex colours; otherwise one per vertex.
    void SetColors(std::vector<Color> c);
    void SetUV(std::vector<glm::vec2> uv);
    void SetTriangles(std::vector<uint32_t> indices);
    // Normals from the triangles, area-weighted, shared by vertices that share an index.
    void RecalculateNormals();

    // Axis-aligned box around the vertices (kept up to date by SetVertices).
    const Bounds& bounds() const { return _bounds; }

    // -- identity for GPU caches
    uint64_t id() const { return _id; }
    uint64_t version() const { return _version; }

    // -- shared meshes by name
    // The shared primitive of that name, made once; null for an unknown name.
    static std::shared_ptr<Mesh> Primitive(std::string_view name);
    static const std::vector<std::string>& PrimitiveNames();

private:
    void Touch() { ++_version; }

    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<Color> _colors;
    std::vector<glm::vec2> _uv;
    std::vector<uint32_t> _triangles;
    Bounds _bounds;
    uint64_t _id;
    uint64_t _version = 1;
};

}  // namespace engine

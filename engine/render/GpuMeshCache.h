// GpuMeshCache: the GL copies of meshes (vertex array, vertex and index buffers), made on first
// draw and made again when the mesh's version changes. Entries whose mesh is gone are freed
// by Sweep, so recoloured per-object copies do not pile up.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/view/Mesh.h"

namespace engine {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GL copy of the mesh, up to date with its version.
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Sweep();
    std::size_t size() const { return _entries.size(); }

    // Vertex layout: position (3 floats), normal (3), colour (4), uv (2).
    static constexpr int kFloatsPerVertex = 12;

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::unordered_map<uint64_t, Entry> _entries;  // by mesh id
    std::vector<float> _scratch;
};

}  // namespace engine

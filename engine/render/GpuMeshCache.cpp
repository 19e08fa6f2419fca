/*
 * Keeps one set of GL buffers per mesh id. Get uploads when the entry is new or the mesh's version
 * differs, and Sweep frees entries whose mesh has expired. All of it, the destructor included,
 * needs the GL context to be current.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/render/GL.h"

namespace engine {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, e] : _entries) Free(e.gpu);
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    // A first request creates an entry with vao 0, which forces the upload. The returned reference
    // holds until Sweep erases the entry.
    Entry& e = _entries[mesh->id()];
    if (e.gpu.vao == 0 || e.version != mesh->version()) {
        // Held weakly, so the cache does not keep the mesh alive and Sweep can see when it is
        // gone.
        e.mesh = mesh;
        e.version = mesh->version();
        Upload(*mesh, e.gpu);
    }
    return e.gpu;
}

void GpuMeshCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& c = mesh.colors();
    const auto& t = mesh.uv();
    _scratch.resize(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        float* d = &_scratch[i * kFloatsPerVertex];
        // Normals, colours and uvs may be shorter than the vertex list; the gaps get an upward
        // normal, white and (0, 0).
        glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
        Color color = i < c.size() ? c[i] : colors::white;
        glm::vec2 uv = i < t.size() ? t[i] : glm::vec2(0);
        d[0] = v[i].x, d[1] = v[i].y, d[2] = v[i].z;
        d[3] = normal.x, d[4] = normal.y, d[5] = normal.z;
        d[6] = color.r, d[7] = color.g, d[8] = color.b, d[9] = color.a;
        d[10] = uv.x, d[11] = uv.y;
    }
    // A changed mesh keeps its GL names; glBufferData below replaces the contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_scratch.size() * sizeof(float)), _scratch.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attrib = [&](GLuint loc, int count, int offsetFloats) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(size_t(offsetFloats) * sizeof(float)));
    };
    // With 12 floats a vertex takes 48 bytes, and the attributes start at bytes 0, 12, 24 and 40.
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 4, 6);
    attrib(3, 2, 10);
    // Only whole triangles with indices inside the vertex list are drawn.
    std::vector<uint32_t> indices;
    const auto& tri = mesh.triangles();
    indices.reserve(tri.size());
    // Seven indices give at most two triangles; the seventh is ignored.
    for (size_t i = 0; i + 2 < tri.size(); i += 3)
        if (tri[i] < v.size() && tri[i + 1] < v.size() && tri[i + 2] < v.size())
            indices.insert(indices.end(), {tri[i], tri[i + 1], tri[i + 2]});
    // The vertex array records this binding, so it must be bound now and unbound only afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = int(indices.size());
    glBindVertexArray(0);
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make a second Free harmless and mark the copy as not uploaded.
    gpu = {};
}

}  // namespace engine

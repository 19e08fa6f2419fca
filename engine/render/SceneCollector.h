// SceneCollector: turns the scene into a DrawList for one camera, on the CPU: the view, the
// sun and ambient light, the shadow box, mesh batches (renderers grouped by mesh and material,
// each object one instance with its world matrix and tint), and the world's quads (sprites
// and particles, far to near). Animated objects get their procedural pose here, at draw time
// only: their Transforms are never changed.
//
// The collector keeps its scratch lists between frames, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"

namespace engine {

class Animator;
class Camera;
class MeshRenderer;
class Transform;

class SceneCollector {
public:
    // Fills `out` (cleared first) for the camera drawing into a viewport of that many pixels.
    void Collect(const Camera& camera, glm::ivec2 viewport, DrawList& out);

    // Objects skipped because they were outside the view in the last Collect.
    int culledLastFrame() const { return _culled; }

    // How far from the camera shadows reach (the shadow map covers that part of the view).
    float shadowDistance = 45.0f;

private:
    struct Item {
        const Mesh* mesh;
        const std::shared_ptr<Mesh>* meshRef;
        const Material* material;
        uint32_t instance;  // into _instances
        float depth;
        bool castShadows;
        bool transparent;
        bool silhouette;
        Color silhouetteColor;
    };
    void CollectView(const Camera& camera, glm::ivec2 viewport, DrawList& out);
    void CollectLighting(const Camera& camera, DrawList& out);
    void CollectMeshes(DrawList& out);
    void CollectWorldQuads(DrawList& out);
    void CollectParticles(DrawList& out);
    // The world-space pose matrix of the renderer's nearest animator (on its object or
    // above), or null when it has none or stands still. Called only while animators run.
    const glm::mat4* PoseOf(MeshRenderer& renderer);
    void PrunePoseCaches();

    std::vector<Item> _items;
    std::vector<MeshInstance> _instances;
    // Which animator moves each renderer (looked up again now and then, so reparenting is
    // picked up), and each animator's pose for the current frame.
    struct PoseLink {
        Ref<MeshRenderer> renderer;
        Ref<Animator> animator;
        uint64_t checkedAt = 0;
    };
    struct PoseEntry {
        Ref<Animator> animator;
        uint64_t frame = 0;
        bool moving = false;
        glm::mat4 world{1.0f};
    };
    std::unordered_map<uint64_t, PoseLink> _poseLinks;  // by renderer instance id
    std::unordered_map<uint64_t, PoseEntry> _poses;     // by animator instance id
    uint64_t _frame = 0;
    struct WorldQuadItem {
        int order;
        float depth;
        uint32_t texture;
        QuadBlend blend;
        uint32_t first;  // into _quadScratch
        uint32_t count;
    };
    std::vector<WorldQuadItem> _quadItems;
    std::vector<QuadInstance> _quadScratch;
    std::vector<QuadInstance> _particleQuads;
    std::vector<std::pair<float, uint32_t>> _particleOrder;
    glm::vec4 _frustum[6];
    glm::vec3 _shadowCentre{0.0f};  // the sphere the shadow map covers
    float _shadowRadius = 0.0f;
    int _culled = 0;
};

}  // namespace engine

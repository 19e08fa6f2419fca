// DrawList: one frame's drawing, worked out on the CPU without GL: the view, the light, the
// mesh batches (one per mesh and material, each with its instances) and the textured quads
// (sprites, particles, UI and text) in drawing order. The collectors fill it; RenderDevice
// turns it into GL calls: one instanced draw per batch, so the number of draw calls follows
// the number of distinct meshes and materials, not the number of objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/view/Material.h"
#include "engine/view/Mesh.h"

namespace engine {

struct MeshInstance {
    glm::mat4 model{1.0f};
    Color color{1.0f};
};

struct MeshBatch {
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;  // alive for the frame (held by renderers or assets)
    uint32_t first = 0;                  // into DrawList::instances
    uint32_t count = 0;
    bool castShadows = true;
    float depth = 0.0f;  // transparent batches: the farthest instance's distance
};

// One textured quad: corners origin, origin + axisX, origin + axisX + axisY, origin + axisY.
struct QuadInstance {
    glm::vec3 origin{0.0f};
    glm::vec3 axisX{1, 0, 0};
    glm::vec3 axisY{0, 1, 0};
    glm::vec4 uv{0, 0, 1, 1};  // u0, v0 at origin; u1, v1 at the far corner
    Color color{1.0f};
    // x: mode (0 texture, 1 glyph, 2 radial fill, 3 plain colour); y: fill or outline
    glm::vec4 params{0.0f};
};

enum class QuadLayer {
    World,         // in the scene: depth-tested against meshes, not writing depth
    WorldOverlay,  // world-space canvases: placed in the scene, drawn over it
    Screen,        // the screen canvas, in pixels with the origin bottom-left
};

enum class QuadBlend { Alpha, Additive };

struct QuadBatch {
    QuadLayer layer = QuadLayer::World;
    QuadBlend blend = QuadBlend::Alpha;
    uint32_t texture = 0;  // TextureNames id
    uint32_t first = 0;    // into DrawList::quads
    uint32_t count = 0;
    bool plainOnly = false;  // only plain-colour quads so far: any texture may join
};

struct DrawView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};  // world directions of the screen's axes
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
    bool clearColor = true;
    bool clearDepth = true;
    Color background{0.5f, 0.7f, 0.9f, 1.0f};
    glm::ivec2 viewport{1, 1};   // pixels of the surface drawn into
    glm::vec2 screenSize{1, 1};  // the Screen's size: the units of screen canvases and the GUI
    int cullingMask = -1;
    bool valid = false;  // false: no camera, nothing of the scene is drawn
};

struct DrawLighting {
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));  // travel direction
    glm::vec3 color{0.85f, 0.81f, 0.73f};                                  // times intensity
    bool shadows = true;
    float shadowStrength = 0.55f;
    glm::vec3 ambientSky{0.50f, 0.54f, 0.64f};
    glm::vec3 ambientGround{0.32f, 0.29f, 0.27f};
    glm::vec3 fogColor{0.72f, 0.84f, 0.95f};
    float fogStart = 30.0f;
    float fogEnd = 80.0f;
    glm::mat4 shadowViewProjection{1.0f};
};

class DrawList {
public:
    DrawView view;
    DrawLighting lighting;
    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> opaque;       // by material, then mesh
    std::vector<MeshBatch> transparent;  // far to near
    // Objects shown as flat shapes where hidden; each instance's colour is its silhouette's.
    std::vector<MeshBatch> silhouettes;
    std::vector<QuadInstance> quads;
    std::vector<QuadBatch> quadBatches;  // in drawing order

    // Empties the lists, keeping their memory (a steady frame allocates nothing).
    void Clear();

    // Appends a quad to the last batch if it has the same layer, blend and texture, else to a
    // new batch. A plain-colour quad (the white texture, mode 0) is drawn without a texture,
    // so it joins the last batch whatever its texture, and a textured quad joins a batch of
    // plain ones: bars and numbers over many objects alternate and still make one draw call.
    void AddQuad(QuadLayer layer, QuadBlend blend, uint32_t texture, const QuadInstance& q);
    // Number of GL draw calls the lists will take (meshes, shadow casters, quads).
    int expectedDrawCalls() const;
};

}  // namespace engine

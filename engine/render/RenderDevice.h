// RenderDevice: everything the renderer keeps on the GPU (shaders, mesh and texture copies,
// the glyph atlas, the instance buffers, the shadow map) and the GL calls that draw a
// DrawList: the shadow pass, solid meshes, see-through meshes, world quads, world-space
// canvases and the screen canvas, in that order.
//
// It lives as long as the GL context (the App makes one right after the window); while one
// exists it is the current device, which the Renderer engine system draws with. Without one
// (headless runs) nothing is drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;      // GL draw calls in the frame
    int meshBatches = 0;    // instanced mesh draws in the main pass
    int meshInstances = 0;  // objects drawn
    int shadowDrawCalls = 0;
    int quads = 0;           // sprites, particles, UI pieces and glyphs
    int culled = 0;          // objects outside the view
    double prepareMs = 0.0;  // CPU time collecting the scene and the UI
    double submitMs = 0.0;   // CPU time issuing GL calls
};

class RenderDevice {
public:
    // Needs a current GL 3.3 context. Throws std::runtime_error when a shader does not build.
    RenderDevice();
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    static RenderDevice* Current();

    // Draws the list into the current framebuffer; adds its draw calls to `stats`.
    void Render(const DrawList& list, RenderStats& stats);
    // Clears the framebuffer (no camera: the UI is drawn on this).
    void Clear(const Color& color, glm::ivec2 viewport);

    // Drawn by the Renderer after the scene (the debug overlay).
    std::function<void(const RenderStats&)> overlay;
    // The pixels of the surface drawn into (the App keeps it); 0 means the Screen's size.
    glm::ivec2 drawableSize{0, 0};

    GlyphAtlas& glyphs() { return _glyphs; }
    TextureCache& textures() { return _textures; }
    // Size of a texture in pixels (loads it), for UI images that keep their aspect.
    glm::ivec2 TextureSize(uint32_t textureId);

    int shadowMapSize() const { return kShadowMapSize; }
    static constexpr int kShadowMapSize = 2048;

private:
    void BuildShaders();
    void UploadInstances(const DrawList& list);
    void ShadowPass(const DrawList& list, RenderStats& stats);
    void MeshPass(const DrawList& list, const std::vector<MeshBatch>& batches, bool transparent,
                  RenderStats& stats);
    // Where a silhouette object is hidden by what was drawn before, its flat shape.
    void SilhouettePass(const DrawList& list, RenderStats& stats);
    void DrawSilhouettes(const DrawList& list, RenderStats& stats);
    void QuadPass(const DrawList& list, RenderStats& stats);
    void DrawMeshBatch(const GpuMesh& gpu, const MeshBatch& batch, RenderStats& stats);
    void BindMeshInstances(uint32_t first);
    void BindQuadInstances(uint32_t first);
    unsigned Texture(uint32_t id);

    ShaderProgram _lit, _shadow, _silhouette, _quad;
    GpuMeshCache _meshes;
    TextureCache _textures;
    std::vector<unsigned> _textureById;  // TextureNames id -> GL name (0: not loaded yet)
    GlyphAtlas _glyphs;
    unsigned _glyphTexture = 0;

    unsigned _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    unsigned _quadVao = 0, _quadCorners = 0, _quadBuffer = 0;
    size_t _quadCapacity = 0;
    unsigned _shadowFbo = 0, _shadowDepth = 0;
    unsigned _meshSampler = 0, _quadSampler = 0, _glyphSampler = 0;
    int _frames = 0;
    unsigned _assetsGeneration = 0;
};

}  // namespace engine

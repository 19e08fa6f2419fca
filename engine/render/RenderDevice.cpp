/*
 * Turns a DrawList into GL calls on the window's framebuffer. Render first streams the list's
 * instances and quads into two buffers, then runs passes that find their share by a batch's first
 * and count. The passes depend on each other through what they leave on the GPU: the shadow pass
 * fills the depth map that the mesh pass reads, and solid meshes leave the depth that silhouettes,
 * see-through meshes and world quads are tested against. Shaders, samplers, buffers and the shadow
 * map are made once in the constructor, and the GL context has to stay alive until the destructor
 * has run.
 */
#include "engine/render/RenderDevice.h"

#include <cstddef>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/GL.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureNames.h"

namespace engine {

namespace {

// Set as the constructor's last step, so a device whose shaders failed to build cannot be reached
// through Current().
RenderDevice* g_current = nullptr;

// A sampler object overrides the wrap and filter settings of whichever texture sits on its unit,
// so one texture can repeat on a mesh and clamp on a quad. The filter passed in applies when
// shrinking; enlarging is linear. A mipmap filter needs textures that have mip levels.
unsigned MakeSampler(GLint wrap, GLint minFilter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return s;
}

// Grows a streaming buffer to hold `bytes` and fills it (orphaning the old storage, so the
// driver need not wait for draws still reading it).
void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growing to at least double keeps the size from creeping up frame by frame: with 1000 bytes
    // held, a request for 1200 gives 2000 and one for 5000 gives 5000. The capacity does not
    // shrink.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Runs even when nothing grew, because passing null at full capacity is what detaches the old
    // storage.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

}  // namespace

// Shaders come first because they can throw: the destructor does not run for a half-made object,
// so buffers created before the throw would not be released.
RenderDevice::RenderDevice() {
    BuildShaders();
    glGenBuffers(1, &_instanceBuffer);

    // The quad: four corners as a strip, plus the per-quad attributes.
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadCorners);
    glGenBuffers(1, &_quadBuffer);
    glBindVertexArray(_quadVao);
    // The corners run from 0 to 1 because a quad's origin is its corner and its axes are full
    // edges. Location 0 has no divisor, so it advances per vertex, while the attributes set in
    // BindQuadInstances advance per quad.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    // The shadow map: a depth texture compared in the shader (hardware filtered).
    glGenTextures(1, &_shadowDepth);
    glBindTexture(GL_TEXTURE_2D, _shadowDepth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowDepth, 0);
    // In GL 3.3 a framebuffer without a colour attachment is incomplete while its draw or read
    // buffer names one, so both are set to none before the status check.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("renderer: no shadow map on this driver");
        // A zero _shadowFbo is the sign for no shadows: Render skips the shadow pass and MeshPass
        // sends a strength of 0. The depth texture is kept, since MeshPass still binds it.
        glDeleteFramebuffers(1, &_shadowFbo);
        _shadowFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    _meshSampler = MakeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    _quadSampler = MakeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    // The glyph atlas is uploaded with level 0 alone, so a mipmap filter would make the texture
    // incomplete and spoil the text.
    _glyphSampler = MakeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR);

    glGenTextures(1, &_glyphTexture);
    std::string error;
    if (!_glyphs.LoadDefault(error))
        Log::Warning("renderer: no font, texts are not drawn: " + error);

    // Remembering the present generation keeps the first Render from dropping textures loaded
    // before it, for example through TextureSize.
    _assetsGeneration = Assets::generation();
    g_current = this;
}

// Must run while the GL context is current. The check on g_current keeps the end of an older
// device from unregistering a newer one.
RenderDevice::~RenderDevice() {
    if (g_current == this) g_current = nullptr;
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_quadCorners);
    glDeleteBuffers(1, &_quadBuffer);
    glDeleteVertexArrays(1, &_quadVao);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowDepth);
    glDeleteTextures(1, &_glyphTexture);
    glDeleteSamplers(1, &_meshSampler);
    glDeleteSamplers(1, &_quadSampler);
    glDeleteSamplers(1, &_glyphSampler);
}

RenderDevice* RenderDevice::Current() {
    return g_current;
}

void RenderDevice::BuildShaders() {
    struct {
        ShaderProgram* program;
        const char* name;
        const char* vs;
        const char* fs;
    } programs[] = {
        {&_lit, "lit", shaders::kLitVertex, shaders::kLitFragment},
        {&_shadow, "shadow", shaders::kShadowVertex, shaders::kShadowFragment},
        {&_silhouette, "silhouette", shaders::kSilhouetteVertex, shaders::kSilhouetteFragment},
        {&_quad, "quad", shaders::kQuadVertex, shaders::kQuadFragment},
    };
    for (auto& p : programs)
        if (!p.program->Build(p.name, p.vs, p.fs))
            throw std::runtime_error("renderer: shader does not build: " + p.program->error());
    // Sampler uniforms keep their values in the program, so the texture units are assigned once: 0
    // for colour textures, 1 for the shadow map. MeshPass and QuadPass must bind to the same
    // units.
    _lit.Use();
    _lit.Set("uBaseMap", 0);
    _lit.Set("uShadowMap", 1);
    _quad.Use();
    _quad.Set("uTexture", 0);
}

// The atlas id is answered first because it has no path to load. For other ids the table grows to
// fit: id 7 on a table of 3 entries makes it 8 long, with zeros in the new places. An entry that
// is still zero is asked of _textures again at the next call.
unsigned RenderDevice::Texture(uint32_t id) {
    if (id == TextureNames::kGlyphAtlas) return _glyphTexture;
    if (id >= _textureById.size()) _textureById.resize(id + 1, 0);
    if (!_textureById[id]) _textureById[id] = _textures.Get(TextureNames::Path(id)).id;
    return _textureById[id];
}

glm::ivec2 RenderDevice::TextureSize(uint32_t id) {
    if (id == TextureNames::kGlyphAtlas) return {_glyphs.size(), _glyphs.size()};
    const GpuTexture& t = _textures.Get(TextureNames::Path(id));
    return {t.width, t.height};
}

// glClear obeys the write masks, so they are opened first; with depth writes left off, the old
// depth would survive. The colour's own alpha is ignored and 1 is written.
void RenderDevice::Clear(const Color& color, glm::ivec2 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    gl::ClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Uploads the data for the whole frame before the first pass, so the list must be complete by now.
// The atlas is sent again in full when it reports a change.
void RenderDevice::UploadInstances(const DrawList& list) {
    Stream(_instanceBuffer, _instanceCapacity, list.instances.data(),
           list.instances.size() * sizeof(MeshInstance));
    if (!list.quads.empty())
        Stream(_quadBuffer, _quadCapacity, list.quads.data(),
               list.quads.size() * sizeof(QuadInstance));
    if (_glyphs.dirty()) {
        glBindTexture(GL_TEXTURE_2D, _glyphTexture);
        // Rows hold one byte per pixel; the default alignment of 4 would misread an atlas whose
        // width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _glyphs.size(), _glyphs.size(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, _glyphs.pixels().data());
        _glyphs.MarkUploaded();
    }
}

// One instanced draw of a batch's mesh, its instances from the batch's place in the buffer.
void RenderDevice::DrawMeshBatch(const GpuMesh& gpu, const MeshBatch& batch, RenderStats& stats) {
    // The vertex array must be bound first: the pointers set by BindMeshInstances are stored in it
    // beside the mesh's own attributes. They are set again for each batch, so one mesh can serve
    // several batches and passes.
    glBindVertexArray(gpu.vao);
    BindMeshInstances(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(batch.count));
    ++stats.drawCalls;
}

// GL 3.3 draws take no base instance, so the batch's start goes into the attribute pointers as a
// byte offset. Locations 4 to 7 take the columns of the model matrix and 8 the colour; with first
// = 10, column 2 starts 32 bytes into the eleventh instance. The matrix has to stay first in
// MeshInstance, as its columns are read from offset 0.
void RenderDevice::BindMeshInstances(uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const GLsizei stride = sizeof(MeshInstance);
    const size_t base = size_t(first) * sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
        glVertexAttribDivisor(4 + c, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribDivisor(8, 1);
}

// Needs _quadVao bound, which QuadPass does before its loop. The table pairs a shader location
// with a float count and a place in QuadInstance, so changing the type of one of these fields
// means changing its row too.
void RenderDevice::BindQuadInstances(uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    const GLsizei stride = sizeof(QuadInstance);
    const size_t base = size_t(first) * sizeof(QuadInstance);
    struct {
        GLuint loc;
        int count;
        size_t offset;
    } attribs[] = {
        {1, 3, offsetof(QuadInstance, origin)}, {2, 3, offsetof(QuadInstance, axisX)},
        {3, 3, offsetof(QuadInstance, axisY)},  {4, 4, offsetof(QuadInstance, uv)},
        {5, 4, offsetof(QuadInstance, color)},  {6, 4, offsetof(QuadInstance, params)},
    };
    for (const auto& a : attribs) {
        glEnableVertexAttribArray(a.loc);
        glVertexAttribPointer(a.loc, a.count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + a.offset));
        glVertexAttribDivisor(a.loc, 1);
    }
}

void RenderDevice::Render(const DrawList& list, RenderStats& stats) {
    if (_assetsGeneration != Assets::generation()) {
        // Another assets folder: its textures replace the old ones when next drawn.
        _assetsGeneration = Assets::generation();
        // Both go together: _textureById holds GL names that came from _textures, and a name left
        // behind could refer to a texture that is gone.
        _textures.Clear();
        _textureById.clear();
    }
    const DrawView& v = list.view;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    UploadInstances(list);
    if (v.valid && list.lighting.shadows && _shadowFbo) ShadowPass(list, stats);

    // The shadow pass leaves its own framebuffer and viewport in place, so both are set again
    // here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, v.viewport.x, v.viewport.y);
    // A scissor rectangle left on would clip the clear as well as the draws.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield clear = 0;
    // Without a camera the UI still needs a fresh background, so the colour and depth clears are
    // forced whatever the flags say.
    if (v.clearColor || !v.valid) {
        glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (v.clearDepth || !v.valid) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (clear) glClear(clear);

    if (v.valid) {
        MeshPass(list, list.opaque, false, stats);
        // Needs the depth of the solid meshes to be complete, and comes before the see-through
        // ones so that they blend over the coloured shapes.
        SilhouettePass(list, stats);
        MeshPass(list, list.transparent, true, stats);
    }
    QuadPass(list, stats);

    glBindVertexArray(0);
    // A sampler left on a unit would override the settings of textures that later drawing binds
    // there.
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // Runs at frames 300, 600 and so on, about every five seconds at 60 frames a second.
    if (++_frames % 300 == 0) _meshes.Sweep();
}

void RenderDevice::ShadowPass(const DrawList& list, RenderStats& stats) {
    bool any = false;
    for (const MeshBatch& b : list.opaque) any = any || b.castShadows;
    if (!any) return;
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    gl::ClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces: thin and open shapes cast shadows too; the bias in the lit shader handles acne.
    glDisable(GL_CULL_FACE);
    _shadow.Use();
    _shadow.Set("uLightViewProj", list.lighting.shadowViewProjection);
    for (const MeshBatch& b : list.opaque) {
        if (!b.castShadows) continue;
        const GpuMesh& gpu = _meshes.Get(b.mesh);
        if (!gpu.indexCount) continue;
        DrawMeshBatch(gpu, b, stats);
        // DrawMeshBatch has already counted this draw in drawCalls, so shadow draws appear in both
        // numbers.
        ++stats.shadowDrawCalls;
    }
}

void RenderDevice::MeshPass(const DrawList& list, const std::vector<MeshBatch>& batches,
                            bool transparent, RenderStats& stats) {
    if (batches.empty()) return;
    const DrawView& v = list.view;
    const DrawLighting& l = list.lighting;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from the front (see Camera::viewMatrix)
    glCullFace(GL_BACK);
    // See-through surfaces are tested against depth but do not write it, or a near one would hide
    // what is drawn after it.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }

    _lit.Use();
    _lit.Set("uViewProj", v.viewProjection);
    _lit.Set("uLightViewProj", l.shadowViewProjection);
    _lit.Set("uLightDir", l.direction);
    _lit.Set("uLightColor", l.color);
    _lit.Set("uAmbientSky", l.ambientSky);
    _lit.Set("uAmbientGround", l.ambientGround);
    _lit.Set("uCameraPos", v.position);
    _lit.Set("uFogColor", l.fogColor);
    _lit.Set("uFogRange", glm::vec2(l.fogStart, l.fogEnd));
    // The same conditions decide in Render whether the shadow pass runs. A strength of 0 lets one
    // shader serve both cases.
    const bool shadows = l.shadows && _shadowFbo;
    _lit.Set("uShadowStrength", shadows ? l.shadowStrength : 0.0f);
    _lit.Set("uShadowTexel", glm::vec2(1.0f / float(kShadowMapSize)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowDepth);
    // The shadow texture's own settings carry the depth comparison, and a sampler object on this
    // unit would replace them.
    glBindSampler(1, 0);
    // Unit 0 stays active because the loop below binds base maps to the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, _meshSampler);

    const Material* current = nullptr;
    for (const MeshBatch& b : batches) {
        const GpuMesh& gpu = _meshes.Get(b.mesh);
        if (!gpu.indexCount) continue;
        const Material* m = b.material;
        // Uniforms, texture, culling and blending are set when the material pointer changes, so
        // ten neighbouring batches with one material set it up once. The null start makes the
        // first drawn batch set everything.
        if (m != current) {
            current = m;
            _lit.Set("uBaseColor", m->baseColor);
            _lit.Set("uEmission", glm::vec3(m->emission));
            _lit.Set("uUnlit", m->unlit ? 1.0f : 0.0f);
            _lit.Set("uRim", m->rim);
            _lit.Set("uTiling", m->tiling);
            glBindTexture(GL_TEXTURE_2D, Texture(TextureNames::Id(m->baseMap.path)));
            if (m->doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            if (transparent) {
                // Both modes scale the source by its alpha, but additive keeps all of what is
                // there: 0.8 at alpha 0.5 over 0.3 gives 0.4 + 0.3 = 0.7, where alpha blending
                // gives 0.4 + 0.15 = 0.55. Additive also leaves the target's alpha as it was.
                if (m->surface == SurfaceType::Additive)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                        GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        DrawMeshBatch(gpu, b, stats);
        ++stats.meshBatches;
        stats.meshInstances += int(b.count);
    }
}

// Two draws over the solid scene: the first marks in the stencil where the objects show
// themselves (so one part of an object behind another part of it stays as it is), the second
// colours, once per pixel, where they are hidden and not marked.
void RenderDevice::SilhouettePass(const DrawList& list, RenderStats& stats) {
    if (list.silhouettes.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // Cleared here because Render leaves the stencil alone for a camera that keeps depth. The
    // stencil mask limits this clear too, so it is opened first.
    glClear(GL_STENCIL_BUFFER_BIT);
    _silhouette.Use();
    _silhouette.Set("uViewProj", list.view.viewProjection);

    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Equal depth has to pass, since a solid object is compared here with the depth it wrote
    // itself in the mesh pass.
    glDepthFunc(GL_LEQUAL);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDisable(GL_BLEND);
    DrawSilhouettes(list, stats);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Passes where something nearer is already in the depth buffer. The stencil must be 0 and
    // rises to 1 on a pass, so a second hidden layer at the same pixel fails and the colour is not
    // blended twice.
    glDepthFunc(GL_GREATER);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawSilhouettes(list, stats);

    glDisable(GL_STENCIL_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
}

// Both silhouette draws send the same geometry; the depth, stencil and colour mask state set by
// the caller decides what each leaves behind. No material is needed, because the instance colour
// is the silhouette colour.
void RenderDevice::DrawSilhouettes(const DrawList& list, RenderStats& stats) {
    for (const MeshBatch& b : list.silhouettes) {
        const GpuMesh& gpu = _meshes.Get(b.mesh);
        if (!gpu.indexCount) continue;
        DrawMeshBatch(gpu, b, stats);
    }
}

void RenderDevice::QuadPass(const DrawList& list, RenderStats& stats) {
    if (list.quadBatches.empty()) return;
    const DrawView& v = list.view;
    glDisable(GL_CULL_FACE);
    // Quads leave no depth behind, so among themselves the order of quadBatches decides what lies
    // on top.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(_quadVao);
    _quad.Use();
    glActiveTexture(GL_TEXTURE0);
    // Screen canvases are laid out in the Screen's units, which fill the surface whatever its
    // pixel count.
    const glm::mat4 screen = glm::ortho(0.0f, v.screenSize.x, 0.0f, v.screenSize.y, -1.0f, 1.0f);
    int layer = -1;
    for (const QuadBatch& b : list.quadBatches) {
        // Matrix and depth test depend on the layer alone, so a run of batches in one layer sets
        // them once.
        if (int(b.layer) != layer) {
            layer = int(b.layer);
            if (b.layer == QuadLayer::World) {
                if (!v.valid) continue;
                glEnable(GL_DEPTH_TEST);
                _quad.Set("uMatrix", v.viewProjection);
            } else if (b.layer == QuadLayer::WorldOverlay) {
                // Shares the world's matrix but skips the depth test, so solid objects in front do
                // not cover it.
                glDisable(GL_DEPTH_TEST);
                _quad.Set("uMatrix", v.viewProjection);
            } else {
                glDisable(GL_DEPTH_TEST);
                // With a screen size of 1920 by 1080, the point (960, 540) lands in the middle of
                // the viewport and (0, 0) at its lower left corner.
                _quad.Set("uMatrix", screen);
            }
        }
        // Without a camera there is no world matrix to draw with, so just the screen layer goes
        // on.
        if (b.layer != QuadLayer::Screen && !v.valid) continue;
        if (b.blend == QuadBlend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
        glBindSampler(0, b.texture == TextureNames::kGlyphAtlas ? _glyphSampler : _quadSampler);
        BindQuadInstances(b.first);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(b.count));
        ++stats.drawCalls;
        stats.quads += int(b.count);
    }
    glDepthMask(GL_TRUE);
}

}  // namespace engine

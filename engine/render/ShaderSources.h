// ShaderSources: the GLSL of the renderer, without the #version line (ShaderProgram adds the
// one for desktop GL 3.3 or GLSL ES 3.0). Attribute locations are fixed here and in
// RenderDevice: meshes use 0-3 for vertices and 4-8 for the per-instance matrix and tint;
// quads use 0 for the corner and 1-6 for the per-quad data.
#pragma once

namespace engine::shaders {

// Lit meshes: one directional light with a shadow map, hemisphere ambient, a rim light that
// keeps silhouettes readable, emission and distance fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// Depth only, from the light, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Textured quads: sprites, particles, UI images, glyphs (signed distance fields) and
// radially filled images.
// A flat colour per instance: the silhouettes of objects hidden behind others.
extern const char* const kSilhouetteVertex;
extern const char* const kSilhouetteFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::shaders

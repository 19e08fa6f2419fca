/*
 * Holds the GLSL text for four vertex and fragment pairs: lit meshes, their shadow depth, flat
 * silhouettes and quads. The three mesh vertex shaders rebuild the model matrix from the same
 * instance attributes, so one instance layout can feed them all. The shadow pair fills the depth
 * that the lit fragment shader later compares against, which works only if both get the same
 * uLightViewProj. Within a pair, the `out` and `in` names and types must match or linking fails.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shaders {

// An attribute holds at most a vec4, so the model matrix arrives as four columns. Normals use the
// inverse transpose to stay perpendicular under uneven scale: with scale (2, 1, 1) a normal's x is
// halved, not doubled. This needs an invertible matrix, so no axis may be scaled to zero. The
// result is not unit length; the fragment shader normalizes it.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uTiling;

out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadowPos;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 normalMatrix = transpose(inverse(mat3(model)));
    vWorldPos = world.xyz;
    vNormal = normalMatrix * aNormal;
    vColor = aColor * iColor;
    vUV = aUV * uTiling;
    vShadowPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadowPos;

uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uRim;
uniform vec3 uLightDir;       // the direction the light travels
uniform vec3 uLightColor;     // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end; no fog when end <= start
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength; // 0 when there is no shadow map
uniform vec2 uShadowTexel;

layout(location = 0) out vec4 oColor;

float ShadowLight(vec3 n) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0);
    float bias = 0.0015 + 0.004 * slope;
    float lit = 0.0;
    // Four hardware-filtered taps: soft edges at little cost.
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

void main() {
    vec4 base = uBaseColor * texture(uBaseMap, vUV) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toCamera = normalize(uCameraPos - vWorldPos);

    // Lambert with a share of half-Lambert: the side away from the sun keeps some shape.
    float ndl = dot(n, -uLightDir);
    float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = mix(max(ndl, 0.0), wrap * wrap, 0.35);
    float shadow = ShadowLight(n);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), 3.0) * uRim;

    vec3 light = ambient + uLightColor * diffuse * shadow;
    vec3 lit = base.rgb * light + rim * (uLightColor * 0.5 + uAmbientSky * 0.5);
    vec3 color = mix(lit, base.rgb, uUnlit) + uEmission;

    if (uFogRange.y > uFogRange.x) {
        float d = length(uCameraPos - vWorldPos);
        float f = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f * f);
    }
    oColor = vec4(color, base.a);
}
)";

// Must transform positions as kLitVertex does for vShadowPos; a difference between the two would
// shift shadows away from their objects.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;

uniform mat4 uLightViewProj;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProj * model * vec4(aPosition, 1.0);
}
)";

// The depth comes from the rasterizer and the colour is a constant. Nothing is sampled or
// discarded, so a mesh casts its full shape whatever its alpha.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// Takes only the instance colour, not the vertex colours, so the whole mesh gets one even tint.
const char* const kSilhouetteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;

uniform mat4 uViewProj;

out vec4 vColor;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vColor = iColor;
    gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

// No light or fog is applied; alpha passes through for the blend state to use.
const char* const kSilhouetteFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor; }
)";

// The two axes carry size and rotation, so a quad needs no matrix of its own. With origin (10, 20,
// 0) and axes (4, 0, 0) and (0, 2, 0), corner (1, 1) lands on (14, 22, 0). vParams is flat because
// it holds a mode number that must reach the fragment shader without interpolation.
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iOrigin;
layout(location = 2) in vec3 iAxisX;
layout(location = 3) in vec3 iAxisY;
layout(location = 4) in vec4 iUV;      // u0, v0, u1, v1
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;  // mode, then per mode: fill or outline, ...

uniform mat4 uMatrix;

out vec2 vUV;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vParams;

void main() {
    vec3 p = iOrigin + aCorner.x * iAxisX + aCorner.y * iAxisY;
    vUV = mix(iUV.xy, iUV.zw, aCorner);
    vLocal = aCorner;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uMatrix * vec4(p, 1.0);
}
)";

// Adding 0.5 before the cast rounds the mode to the nearest integer; values other than 1, 2 and 3
// draw a plain textured quad. For glyphs, the floor of 0.01 keeps the smoothstep edges apart where
// the field is flat, and an outline of 0.1 moves the shape's edge from 0.5 to 0.4. In a radial
// fill starting at 0, a pixel straight right of the centre has turn 0.25: clockwise it shows from
// an amount of 0.25, counter-clockwise from 0.75. The alpha cutoff of 0.002 is below 1/255, so the
// faintest 8-bit alpha still draws.
const char* const kQuadFragment = R"(
in vec2 vUV;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vParams;

uniform sampler2D uTexture;

layout(location = 0) out vec4 oColor;

const float kPi = 3.14159265;

void main() {
    int mode = int(vParams.x + 0.5);
    if (mode == 3) {
        // Plain colour: no texture, so the quad can share any batch.
        if (vColor.a <= 0.002) discard;
        oColor = vColor;
        return;
    }
    if (mode == 1) {
        // A glyph from the distance-field atlas, with an optional dark outline.
        float d = texture(uTexture, vUV).r;
        float w = max(fwidth(d) * 0.75, 0.01);
        float outline = vParams.y;
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float shape = smoothstep(0.5 - outline - w, 0.5 - outline + w, d);
        vec3 rgb = mix(vColor.rgb * 0.18, vColor.rgb, fill);
        oColor = vec4(rgb, vColor.a * shape);
        return;
    }
    vec4 c = texture(uTexture, vUV) * vColor;
    if (mode == 2) {
        // Radial fill: y the amount, z where it starts (turns clockwise from the top), w the
        // direction (1 clockwise, -1 counter-clockwise); the part beyond the amount is cut.
        vec2 d = vLocal - vec2(0.5);
        float turn = atan(d.x, d.y) / (2.0 * kPi);  // clockwise from the top
        float swept = fract((turn - vParams.z) * vParams.w + 1.0);
        if (swept > vParams.y) discard;
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

}  // namespace engine::shaders

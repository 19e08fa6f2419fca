// GL: the one include for OpenGL in the renderer. Natively the functions come through libepoxy
// from an OpenGL 3.3 core context; on the web from emscripten's WebGL 2 library, an OpenGL ES
// 3.0 context. The renderer only calls what both have; the few differences sit here.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kEs = true;
inline constexpr int kRequiredVersion = 30;  // OpenGL ES 3.0 (WebGL 2)
inline constexpr const char* kApiName = "OpenGL ES";
inline constexpr const char* kContextName = "a WebGL 2 context";
inline constexpr const char* kContextAdvice = "The browser needs WebGL 2.";
// WebGL 2 has no call to ask; its context is ES 3.0 or it is not made at all.
inline int ContextVersion() {
    return 30;
}
inline void ClearDepth(double depth) {
    glClearDepthf(float(depth));
}
#else
inline constexpr bool kEs = false;
inline constexpr int kRequiredVersion = 33;  // OpenGL 3.3 core
inline constexpr const char* kApiName = "OpenGL";
inline constexpr const char* kContextName = "an OpenGL 3.3 core context";
inline constexpr const char* kContextAdvice =
    "The driver needs OpenGL 3.3; Mesa's llvmpipe provides it.";
inline int ContextVersion() {
    return epoxy_gl_version();
}
inline void ClearDepth(double depth) {
    glClearDepth(depth);
}
#endif

}  // namespace engine::gl

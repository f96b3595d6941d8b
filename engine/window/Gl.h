// OpenGL 3.3 core entry points, linked directly (Mesa exports them; no loader); in a browser, WebGL2 through
// emscripten's OpenGL ES 3.0 headers. GlslHeader is the first lines of every shader of ours for that
// context: the two dialects differ only there (ES needs its precisions stated).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace Engine::Gl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* GlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
// A WebGL context multisamples whenever it was made with samples; there is no switch for it.
inline void EnableMultisampling() {}
#else
inline constexpr const char* GlslHeader = "#version 330 core\n";
inline void EnableMultisampling() {
  glEnable(GL_MULTISAMPLE);
}
#endif

}  // namespace Engine::Gl

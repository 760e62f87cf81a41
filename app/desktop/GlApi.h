#pragma once
// OpenGL 3.3 core entry points. They come from libOpenGL, which dispatches to whichever context
// SDL made current (EGL or GLX alike), so no per-context loader table is needed.

#ifdef __EMSCRIPTEN__
// The browser build: WebGL 2, which is OpenGL ES 3.0.
#include <GLES3/gl3.h>
// Named by the desktop-only branches, which never run on WebGL.
#ifndef GL_CLAMP_TO_BORDER
#define GL_CLAMP_TO_BORDER 0x812D
#endif
#ifndef GL_TEXTURE_BORDER_COLOR
#define GL_TEXTURE_BORDER_COLOR 0x1004
#endif
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace hs {

// Which OpenGL the current context speaks: desktop 3.3 core, or OpenGL ES 3.0 as phones do. The
// renderers write their shaders once, in the desktop dialect, and the few calls that differ ask.
enum class GlFlavour { Core33, Es30 };
GlFlavour glFlavour();
void setGlFlavour(GlFlavour flavour);

}  // namespace hs

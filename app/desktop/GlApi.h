#pragma once
// OpenGL 3.3 core entry points. They come from libOpenGL, which dispatches to whichever context
// SDL made current (EGL or GLX alike), so no per-context loader table is needed.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

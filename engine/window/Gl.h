// OpenGL 3.3 core entry points, linked directly (Mesa exports them; no loader).
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

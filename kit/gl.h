#pragma once
// The raw OpenGL calls the game is allowed to make (immediate mode, depth test enable,
// texture parameters, mipmaps, separate blend factors) come from here.
#include <GL/glew.h>

#pragma once
// OpenGL's types and constants (GLenum, GL_QUADS, GL_RGBA...) for the kit calls that take them.
// Only the kit calls OpenGL itself: the game draws and sets state through kit calls.
#include <GL/glew.h>

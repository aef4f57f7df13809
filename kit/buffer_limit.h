#pragma once
// How large a frame buffer may be on this driver, for images that must match one.
#include "gl.h"

namespace kit {
// The longest side a frame buffer may have (0 before there is an OpenGL context): what
// ofFbo::allocate clamps to.
int largestBufferSide(GLenum textureTarget = GL_TEXTURE_2D);
namespace detail {
// A lower limit for tests, so a clamp shows at a small size (0: the driver's own).
void setBufferSideLimitForTest(int side);
}  // namespace detail
}  // namespace kit

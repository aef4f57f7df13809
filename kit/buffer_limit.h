#pragma once
// How large a frame buffer may be on this driver, and the one clamp every buffer and record
// sized from the window goes through.
#include "gl.h"

namespace kit {
// The longest side a frame buffer may have (0 before there is an OpenGL context).
int largestBufferSide(GLenum textureTarget = GL_TEXTURE_2D);

// The most pixels a buffer may hold: those of an 8K display (7680 x 4320), the largest a player
// has. A window system can report any size (a bogus event, a huge virtual screen); a screen holds
// several multisampled buffers of the window's size, and at this size they already take a few
// gigabytes together.
constexpr long long largestBufferPixels = 7680LL * 4320LL;

struct BufferSize {
    int width = 0, height = 0;
};

// What a buffer asked for at w x h gets: no side below 0 or above the driver's limit (before
// there is a context, above what any driver here takes), and no more than largestBufferPixels,
// the shape kept. The one clamp for everything sized from the window: the kit tells the game its
// window's size through it (a size report, full screen, the window opened), so the game's
// buffers, their records and whatever it lays out in the window's pixels stay bounded however
// absurd the report. ofFbo::allocate, kit::WindowPicture and the records of buffers (InkedTiles)
// clamp through it as well, and kit::sizedFor compares a buffer with a size through it, so that
// a record never outgrows its buffer and a clamped buffer is allocated once, not at every check.
BufferSize clampedBufferSize(int w, int h);

namespace detail {
// A lower limit for tests, so a clamp shows at a small size (0: the driver's own).
void setBufferSideLimitForTest(int side);
}  // namespace detail
}  // namespace kit
